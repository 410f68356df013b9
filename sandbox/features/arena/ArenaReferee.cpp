/*
 * Builds the arena's fights and friend duels from stored accounts and passes each finished Fight
 * to begin. A player who asks joins _waiting, and a fight starts as soon as enough players wait
 * for the same level. For one who has waited too long, tick picks lords near his level and records
 * them as an offer in his entry, which agree later turns into a fight. A duel skips the queue and
 * splits a given team in two. _heroOf keeps the hero each player last asked with, and an account
 * found in _fights is neither matched again nor admitted to a duel.
 */
#include "sandbox/features/arena/ArenaReferee.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "cscommon/battle/HeroAgent.h"
#include "sandbox/Feature.h"
#include "sandbox/Lords.h"
#include "sandbox/Records.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace sandbox::arena {
namespace {

using cscommon::MessageType;

// The stored hero records carry no battle attributes; the arena rates a fighter by its level.
constexpr float kBaseGong = 60, kGongPerLevel = 6;
constexpr float kBaseFang = 30, kFangPerLevel = 3;
constexpr float kMinJie = 10;
constexpr float kBaseXue = 800, kXuePerLevel = 60;
constexpr int kFullBlood = 100;

constexpr const char* kFeature = "arena";

} // namespace

// The arena's dice for one player: an account whose file sets "seed" under "arena" meets the same lord
// and fights in the same winds every time it is played from that file; any other rolls at random.
std::mt19937 diceOf(const Account* account, int purpose) {
    // A missing account, like a seed of 0, falls through to random dice. The purpose is mixed into
    // the seed so that separate uses of one account's seed draw separate sequences.
    const int seed = account ? account->getInt(kFeature, "seed") : 0;
    if (seed == 0) return std::mt19937{std::random_device{}()};
    std::seed_seq seq{seed, purpose};
    return std::mt19937(seq);
}

// Fills only attributes that are zero or below, so a positive value in the record wins over the
// level formula. A hero of level 10 without attributes gets gong 60 + 6 * 10 = 120, fang 60 and
// xue 1400. A level below 1 counts as 1, which also covers an empty default hero. The blood
// percentage is reset to full whatever the record says.
void rateHero(HeroMsg& hero) {
    const float level = static_cast<float>(std::max(1, hero.level()));
    if (hero.gong() <= 0) hero.set_gong(kBaseGong + kGongPerLevel * level);
    if (hero.fang() <= 0) hero.set_fang(kBaseFang + kFangPerLevel * level);
    if (hero.minjie() <= 0) hero.set_minjie(kMinJie);
    if (hero.xue() <= 0) hero.set_xue(kBaseXue + kXuePerLevel * level);
    hero.set_xuepercent(kFullBlood);
    if (hero.shape() <= 0) hero.set_shape(1); // a record without a shape wears the first
}

// Base and current receive the same value, so the agent starts with no bonus or penalty on these
// four attributes. The blood and its maximum come from the caller, apart from AttrBlood, which
// takes the hero's own xue.
void enterRules(cscommon::HeroAgent& agent, const HeroMsg& hero, int blood, int bloodMax, float x, float y) {
    const auto set = [&agent](cscommon::AttributeId id, float v) {
        agent.attribute(id).base = v;
        agent.attribute(id).current = v;
    };
    set(cscommon::AttrOffence, hero.gong());
    set(cscommon::AttrDefence, hero.fang());
    set(cscommon::AttrCrit, hero.minjie());
    set(cscommon::AttrBlood, hero.xue());
    agent.bloodMax = bloodMax;
    agent.setBloodCur(blood);
    agent.x = x;
    agent.y = y;
}

// A fighter with account id 0 has no player behind him, so a single one makes the whole fight
// virtual.
bool Fight::isVirtual() const {
    return std::any_of(fighters.begin(), fighters.end(), [](const Fighter& f) { return f.accountId == 0; });
}

// Account id 0 never matches, because several virtual fighters may share it and the first of them
// would be returned by mistake. Use indexOfRole to find those, since their role ids differ within
// a fight.
int Fight::indexOfAccount(int accountId) const {
    for (std::size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i].accountId == accountId && accountId != 0) return static_cast<int>(i);
    return -1;
}

int Fight::indexOfRole(int roleId) const {
    for (std::size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i].roleId == roleId) return static_cast<int>(i);
    return -1;
}

// Creates the arena on first use and keeps it in the world's state slot, so each caller with the
// same world shares one instance. The cast from void is valid only while nothing else stores
// another type under this name; the shared_ptr remembers how to destroy an Arena.
Arena& Arena::of(World& world) {
    std::shared_ptr<void>& slot = world.featureState("arena");
    if (!slot) slot = std::make_shared<Arena>();
    return *static_cast<Arena*>(slot.get());
}

// The pointer is borrowed from the map's shared_ptr, so don't keep it beyond the life of the
// fight. Null means the account is in no fight.
const Fight* Arena::fightOf(int accountId) const {
    auto found = _fights.find(accountId);
    return found == _fights.end() ? nullptr : found->second.get();
}

// Counts both sides together, so each side gets half. A level other than the two named is a match
// of two.
int fightersOf(int level) {
    if (level == PvpListMsg::pvp4) return 4;
    if (level == PvpListMsg::pvp6) return 6;
    return 2;
}

// The first side takes the extra member of an odd team: five split into three and two. Order is
// kept, so the leader at index 0 is on the first side.
std::pair<std::vector<int>, std::vector<int>> splitTeam(const std::vector<int>& members) {
    const auto half = static_cast<long>((members.size() + 1) / 2);
    return {std::vector<int>(members.begin(), members.begin() + half),
            std::vector<int>(members.begin() + half, members.end())};
}

// Place of fighter k on a side of n. Two stand half of kPairSpacing to either side of the centre;
// of three, the first holds the centre and the others stand apart from him, shifted by
// kWedgeForward. For any other n each fighter gets the same central point.
std::pair<float, float> startOf(int k, int n) {
    if (n == 2) return {kFirstX + (k == 0 ? -kPairSpacing : kPairSpacing) / 2, kFirstY};
    if (n == 3 && k > 0)
        return {kFirstX + (k == 1 ? -kWedgeSpacing : kWedgeSpacing), kFirstY + kWedgeForward};
    return {kFirstX, kFirstY};
}

// A side stands while one fighter on it has blood left and has not given up. A side without
// fighters counts as fallen. Sides are 0 and 1 here, while serverTeam is 1 or 2.
bool Fight::sideFallen(int side) const {
    return std::none_of(fighters.begin(), fighters.end(),
                        [side](const Fighter& f) { return f.side == side && f.blood > 0 && !f.gaveUp; });
}

// Returns 2 when both sides are down at once, 0 or 1 for the one fallen side, and -1 while both
// still stand.
int Fight::fallenSide() const {
    const bool first = sideFallen(0), second = sideFallen(1);
    return first && second ? 2 : first ? 0 : second ? 1 : -1;
}

// ---------------------------------------------------------------- matching

void Arena::ask(Context& ctx, const PvpListMsg& msg) {
    Account& account = *ctx.account();
    World& world = ctx.world();
    _heroOf[account.id] = msg.pvpherouid();
    PvpListMsg accepted;
    accepted.set_type(msg.type());
    accepted.set_level(msg.level());
    accepted.set_isaccess(true);
    ctx.send(MessageType::PvpList, accepted);
    // A player still in a fight (back after a drop) is not matched again: his fight goes on.
    if (_fights.contains(account.id)) return;
    // Dropping any earlier entry first keeps one entry per account, so nobody can be matched
    // against himself. Asking again therefore restarts the wait and discards a pending offer.
    leave(world, account.id);
    _waiting.push_back({account.id, msg.level(), world.now(), 0, {}});
    const int size = fightersOf(msg.level());
    std::vector<int> group; // who waits for this match and has no virtual offer, the longest waiting first
    for (const Waiting& w : _waiting)
        if (w.level == msg.level() && w.offeredLord == 0) group.push_back(w.accountId);
    if (static_cast<int>(group.size()) < size) {
        tellWaiting(world, msg.level());
        return;
    }
    // As many players as the match needs wait for it: they meet at once, with no challenge between them,
    // the longest waiting on the first side and the next on the second, by turns.
    group.resize(static_cast<std::size_t>(size));
    // Matched players must leave the queue before the fight begins, or a later ask or tick would
    // pick them again.
    std::erase_if(_waiting, [&group](const Waiting& w) {
        return std::find(group.begin(), group.end(), w.accountId) != group.end();
    });
    // With four waiting as A, B, C, D, side one becomes A and C and side two B and D, and the
    // fighters are stored side by side as A, C, B, D.
    auto fight = std::make_shared<Fight>();
    fight->level = msg.level();
    for (int side = 0; side < 2; ++side)
        for (int k = side; k < size; k += 2)
            fight->fighters.push_back(fighterOf(world, group[k], _heroOf[group[k]], side + 1));
    for (const Fighter& f : fight->fighters) {
        PvpRequestMsg agreed;
        agreed.set_type(PvpRequestMsg::AGREE);
        const auto opponent = std::find_if(fight->fighters.begin(), fight->fighters.end(),
                                           [&f](const Fighter& o) { return o.serverTeam != f.serverTeam; });
        if (opponent != fight->fighters.end()) agreed.set_requestroleid(opponent->roleId);
        // A matched player without a session is skipped here but still takes part in the fight.
        if (Session* session = world.sessionOf(f.accountId)) session->send(MessageType::PvpRequest, agreed);
    }
    begin(world, fight);
}

void Arena::leave(World& world, int accountId) {
    const auto waiting = std::find_if(_waiting.begin(), _waiting.end(),
                                      [accountId](const Waiting& w) { return w.accountId == accountId; });
    if (waiting == _waiting.end()) return;
    // The level is copied because erasing destroys the entry it comes from.
    const int level = waiting->level;
    _waiting.erase(waiting);
    tellWaiting(world, level);
}

// Players holding a virtual offer are neither counted nor told. One player alone in a match of two
// reads 0, while three waiting for a match of four read 3.
void Arena::tellWaiting(World& world, int level) {
    std::vector<int> here;
    for (const Waiting& w : _waiting)
        if (w.level == level && w.offeredLord == 0) here.push_back(w.accountId);
    // The lobby adds the player himself to the count of a match of two.
    const int ownself = fightersOf(level) == 2 ? 1 : 0;
    PvpListMsg count;
    count.set_type(PvpListMsg::WAITENUM);
    count.set_level(static_cast<PvpListMsg::PvpLevel>(level));
    count.set_waitpeople(std::max(0, static_cast<int>(here.size()) - ownself));
    for (const int id : here)
        if (Session* session = world.sessionOf(id)) session->send(MessageType::PvpList, count);
}

void Arena::agree(Context& ctx, const PvpRequestMsg& msg) {
    Account& account = *ctx.account();
    auto waiting = std::find_if(_waiting.begin(), _waiting.end(),
                                [&](const Waiting& w) { return w.accountId == account.id && w.offeredLord; });
    // Only the agreement to the virtual opponent's own challenge leads to a fight.
    if (waiting == _waiting.end() || msg.requestroleid() != account.id) return;
    // Copied before the erase, since the lords in the offer are still needed below.
    const Waiting offer = *waiting;
    _waiting.erase(waiting);
    PvpRequestMsg agreed;
    agreed.set_type(PvpRequestMsg::AGREE);
    agreed.set_requestroleid(account.id);
    ctx.send(MessageType::PvpRequest, agreed);
    // The player and the lords beside him on the first side, the other lords on the second; the virtual
    // fighters are told apart by role ids counting down from kVirtualRole.
    const int size = fightersOf(offer.level);
    auto fight = std::make_shared<Fight>();
    fight->level = offer.level;
    fight->fighters.push_back(fighterOf(ctx.world(), account.id, _heroOf[account.id], 1));
    for (std::size_t k = 0; k < offer.offeredLords.size(); ++k) {
        // For a match of four the three offered lords give one beside the player and two against
        // him; for a match of two the only lord is the opponent. This relies on the order in which
        // tick stored them.
        const int side = static_cast<int>(k) < size / 2 - 1 ? 1 : 2;
        Fighter lord = lordFighter(ctx.world(), offer.offeredLords[k], side, account.role.level);
        lord.roleId = kVirtualRole - static_cast<int>(k);
        fight->fighters.push_back(std::move(lord));
    }
    // Being stable, the sort leaves the player at index 0, ahead of the lords on his side.
    std::stable_sort(fight->fighters.begin(), fight->fighters.end(),
                     [](const Fighter& a, const Fighter& b) { return a.serverTeam < b.serverTeam; });
    begin(ctx.world(), fight);
}

// ---------------------------------------------------------------- friend duels

std::string Arena::duelRefusal(World& world, const std::vector<int>& team) const {
    if (team.size() < 2) return "A duel needs a friend in the team.";
    if (static_cast<int>(team.size()) > kMaxFighters) return "A duel team holds six at most.";
    int lordsIn = 0;
    for (std::size_t i = 0; i < team.size(); ++i) {
        const Account* member = world.accounts().findById(team[i]);
        if (!member) return "A member of the team has gone.";
        if (_fights.contains(team[i]))
            return member->role.name + " is still in a fight: the duel cannot begin.";
        if (i > 0 && lords::isLord(*member)) ++lordsIn;
    }
    // The lords' heroes are played by the leader's client, which plays no other player's hero beside them.
    if (lordsIn > 0 && lordsIn + 1 != static_cast<int>(team.size()))
        return "Lords and players cannot share one duel: invite only lords, or only players.";
    return {};
}

bool Arena::duel(World& world, const std::vector<int>& team, bool practice) {
    // Checked before anyone leaves the queue, so a refused duel costs nobody his place.
    if (!duelRefusal(world, team).empty()) return false;
    for (const int id : team)
        leave(world, id);
    auto fight = std::make_shared<Fight>();
    fight->friendly = true;
    fight->practice = practice;
    const auto [first, second] = splitTeam(team);
    int virtualCount = 0;
    for (int side = 0; side < 2; ++side) {
        for (const int id : side == 0 ? first : second) {
            const Account* member = world.accounts().findById(id);
            if (member && lords::isLord(*member)) {
                Fighter lord = lordFighter(world, id, side + 1, 0);
                // lordFighter gives every lord the same role id, so each is renumbered here. The
                // counter runs across both sides to keep the ids distinct.
                lord.roleId = kVirtualRole - virtualCount++;
                fight->fighters.push_back(std::move(lord));
            } else {
                fight->fighters.push_back(fighterOf(world, id, duelHeroOf(world, id), side + 1));
            }
        }
    }
    begin(world, fight);
    return true;
}

// The hero last asked with wins if the account still has it. Otherwise the last hero in iteration
// order with more than one star is taken, or the first hero if none has. An account without heroes
// yields 0, which fighterOf copes with.
int Arena::duelHeroOf(World& world, int accountId) const {
    const Account* account = world.accounts().findById(accountId);
    if (!account || account->heroes.empty()) return 0;
    if (auto asked = _heroOf.find(accountId);
        asked != _heroOf.end() && account->heroes.contains(asked->second))
        return asked->second;
    int chosen = account->heroes.begin()->first;
    for (const auto& [uid, bytes] : account->heroes)
        if (decodeRecord<HeroMsg>(bytes).star() > 1) chosen = uid;
    return chosen;
}

Fighter Arena::fighterOf(World& world, int accountId, int heroUid, int team) const {
    Fighter f;
    f.roleId = accountId;
    f.accountId = accountId;
    f.serverTeam = team;
    const Account* account = world.accounts().findById(accountId);
    if (!account) return f;
    f.name = account->role.name;
    f.headIcon = account->role.headIcon;
    auto hero = account->heroes.find(heroUid);
    // An unknown uid falls back to the first hero. With no heroes at all, the default one stays
    // and is rated as level 1.
    if (hero == account->heroes.end()) hero = account->heroes.begin();
    if (hero != account->heroes.end()) f.hero = decodeRecord<HeroMsg>(hero->second);
    rateHero(f.hero);
    return f;
}

// Returns up to count distinct lords, nearest level first, and fewer if not enough own a hero, so
// callers must check the size. For a player of level 10 and lords of 8, 12 and 15, the dice choose
// between the first two, the other follows, and 15 comes last.
std::vector<int> Arena::lordsFor(World& world, int accountId, int count) const {
    const Account* player = world.accounts().findById(accountId);
    const int level = player ? player->role.level : 1;
    std::mt19937 dice = diceOf(player, kLordRolls);
    std::vector<const Account*> left;
    for (Account* lord : lords::all(world))
        if (!lord->heroes.empty()) left.push_back(lord);
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < count && !left.empty()) {
        // One of the nearest left, drawn by the dice.
        int bestGap = -1;
        std::vector<std::size_t> nearest;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const int gap = std::abs(left[i]->role.level - level);
            if (bestGap < 0 || gap < bestGap) {
                bestGap = gap;
                nearest.clear();
            }
            if (gap == bestGap) nearest.push_back(i);
        }
        const std::size_t pick =
            nearest[std::uniform_int_distribution<std::size_t>(0, nearest.size() - 1)(dice)];
        chosen.push_back(left[pick]->id);
        // Removing the pick prevents a lord from being drawn twice and guarantees that the loop
        // ends.
        left.erase(left.begin() + static_cast<long>(pick));
    }
    return chosen;
}

// The last parameter is unnamed and has no effect. The account id is not assigned, which is how
// the fighter differs from a player's, and the caller must replace the role id when a fight holds
// several lords.
Fighter Arena::lordFighter(World& world, int lordId, int team, int) const {
    Fighter f;
    f.roleId = kVirtualRole;
    f.lordId = lordId;
    f.serverTeam = team;
    if (const Account* lord = world.accounts().findById(lordId)) {
        f.name = lord->role.name;
        f.headIcon = lord->role.headIcon;
        // His best hero: the highest level.
        int bestLevel = -1;
        for (const auto& [uid, bytes] : lord->heroes) {
            HeroMsg hero = decodeRecord<HeroMsg>(bytes);
            // Starting from -1 lets a hero of level 0 be chosen; on equal levels the first one met
            // is kept.
            if (hero.level() > bestLevel) {
                bestLevel = hero.level();
                f.hero = hero;
            }
        }
    }
    f.hero.set_uid(0);
    rateHero(f.hero);
    return f;
}

void Arena::tick(World& world) {
    const std::int64_t now = world.now();
    for (Waiting& w : _waiting) {
        // An entry that already holds an offer is passed over, so the challenge is sent once and
        // the offer stays until the player agrees, leaves, asks again or joins a duel.
        if (w.offeredLord || now - w.since < kLoneWaitSeconds) continue;
        Session* session = world.sessionOf(w.accountId);
        const int size = fightersOf(w.level);
        const std::vector<int> lords = lordsFor(world, w.accountId, size - 1);
        // The entry is left untouched and tried again on the next tick. The size check also keeps
        // the iterator arithmetic below within the list.
        if (!session || static_cast<int>(lords.size()) < size - 1) continue;
        // The lords nearest his level: the nearest stand on the other side, the next beside him.
        std::vector<int> offered(lords.begin() + size / 2, lords.end());
        offered.insert(offered.end(), lords.begin(), lords.begin() + size / 2);
        // For a match of four, lords a, b, c by nearness are reordered to c, a, b. Index 1 is then
        // a, the nearest lord and the first opponent, and he is named as the challenger.
        const Account* lord = world.accounts().findById(offered[static_cast<std::size_t>(size / 2 - 1)]);
        if (!lord) continue;
        // The virtual opponent's challenge names the player himself; his client agrees for it.
        w.offeredLord = lord->id;
        w.offeredLords = std::move(offered);
        PvpRequestMsg request;
        request.set_type(PvpRequestMsg::REQUEST);
        request.set_requestroleid(w.accountId);
        request.set_requestrolename(lord->role.name);
        request.set_requestheroid(lordFighter(world, lord->id, 2, 0).hero.id());
        session->send(MessageType::PvpRequest, request);
    }
    tickFights(world);
}

} // namespace sandbox::arena
