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
    const int seed = account ? account->getInt(kFeature, "seed") : 0;
    if (seed == 0) return std::mt19937{std::random_device{}()};
    std::seed_seq seq{seed, purpose};
    return std::mt19937(seq);
}

void rateHero(HeroMsg& hero) {
    const float level = static_cast<float>(std::max(1, hero.level()));
    if (hero.gong() <= 0) hero.set_gong(kBaseGong + kGongPerLevel * level);
    if (hero.fang() <= 0) hero.set_fang(kBaseFang + kFangPerLevel * level);
    if (hero.minjie() <= 0) hero.set_minjie(kMinJie);
    if (hero.xue() <= 0) hero.set_xue(kBaseXue + kXuePerLevel * level);
    hero.set_xuepercent(kFullBlood);
    if (hero.shape() <= 0) hero.set_shape(1); // a record without a shape wears the first
}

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

bool Fight::isVirtual() const {
    return std::any_of(fighters.begin(), fighters.end(), [](const Fighter& f) { return f.accountId == 0; });
}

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

Arena& Arena::of(World& world) {
    std::shared_ptr<void>& slot = world.featureState("arena");
    if (!slot) slot = std::make_shared<Arena>();
    return *static_cast<Arena*>(slot.get());
}

const Fight* Arena::fightOf(int accountId) const {
    auto found = _fights.find(accountId);
    return found == _fights.end() ? nullptr : found->second.get();
}

// ---------------------------------------------------------------- matching

void Arena::ask(Context& ctx, const PvpListMsg& msg) {
    Account& account = *ctx.account();
    _heroOf[account.id] = msg.pvpherouid();
    PvpListMsg accepted;
    accepted.set_type(msg.type());
    accepted.set_level(msg.level());
    accepted.set_isaccess(true);
    ctx.send(MessageType::PvpList, accepted);
    // A player still in a fight (back after a drop) is not matched again: his fight goes on.
    if (_fights.contains(account.id)) return;
    leave(account.id);
    auto other = std::find_if(_waiting.begin(), _waiting.end(),
                              [&](const Waiting& w) { return w.level == msg.level() && w.offeredLord == 0; });
    PvpListMsg count;
    count.set_type(PvpListMsg::WAITENUM);
    count.set_waitpeople(other == _waiting.end() ? 0 : 1);
    ctx.send(MessageType::PvpList, count);
    if (other == _waiting.end()) {
        _waiting.push_back({account.id, msg.level(), ctx.world().now(), 0});
        return;
    }
    // Two players wait for the same match: they meet at once, with no challenge between them.
    const int first = other->accountId;
    _waiting.erase(other);
    auto fight = std::make_shared<Fight>();
    fight->level = msg.level();
    fight->fighters.push_back(fighterOf(ctx.world(), first, _heroOf[first], 1));
    fight->fighters.push_back(fighterOf(ctx.world(), account.id, msg.pvpherouid(), 2));
    for (const Fighter& f : fight->fighters) {
        PvpRequestMsg agreed;
        agreed.set_type(PvpRequestMsg::AGREE);
        agreed.set_requestroleid(f.roleId == first ? account.id : first);
        if (Session* session = ctx.world().sessionOf(f.accountId))
            session->send(MessageType::PvpRequest, agreed);
    }
    begin(ctx.world(), fight);
}

void Arena::leave(int accountId) {
    std::erase_if(_waiting, [accountId](const Waiting& w) { return w.accountId == accountId; });
}

void Arena::agree(Context& ctx, const PvpRequestMsg& msg) {
    Account& account = *ctx.account();
    auto waiting = std::find_if(_waiting.begin(), _waiting.end(),
                                [&](const Waiting& w) { return w.accountId == account.id && w.offeredLord; });
    // Only the agreement to the virtual opponent's own challenge leads to a fight.
    if (waiting == _waiting.end() || msg.requestroleid() != account.id) return;
    const Waiting offer = *waiting;
    _waiting.erase(waiting);
    PvpRequestMsg agreed;
    agreed.set_type(PvpRequestMsg::AGREE);
    agreed.set_requestroleid(account.id);
    ctx.send(MessageType::PvpRequest, agreed);
    auto fight = std::make_shared<Fight>();
    fight->level = offer.level;
    fight->fighters.push_back(fighterOf(ctx.world(), account.id, _heroOf[account.id], 1));
    fight->fighters.push_back(lordFighter(ctx.world(), offer.offeredLord, 2, account.role.level));
    begin(ctx.world(), fight);
}

// ---------------------------------------------------------------- friend duels

bool Arena::duel(World& world, int leaderId, int opponentId, bool practice) {
    const Account* other = world.accounts().findById(opponentId);
    if (!other || _fights.contains(leaderId) || _fights.contains(opponentId)) return false;
    leave(leaderId);
    leave(opponentId);
    auto fight = std::make_shared<Fight>();
    fight->friendly = true;
    fight->practice = practice;
    fight->fighters.push_back(fighterOf(world, leaderId, duelHeroOf(world, leaderId), 1));
    if (lords::isLord(*other))
        fight->fighters.push_back(lordFighter(world, opponentId, 2, 0));
    else
        fight->fighters.push_back(fighterOf(world, opponentId, duelHeroOf(world, opponentId), 2));
    begin(world, fight);
    return true;
}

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
    if (hero == account->heroes.end()) hero = account->heroes.begin();
    if (hero != account->heroes.end()) f.hero = decodeRecord<HeroMsg>(hero->second);
    rateHero(f.hero);
    return f;
}

// The lord nearest the player's level, among those with a hero; the first of several as near.
int Arena::lordFor(World& world, int accountId) const {
    const Account* player = world.accounts().findById(accountId);
    const int level = player ? player->role.level : 1;
    int best = 0, bestGap = 0;
    std::vector<int> nearest;
    for (Account* lord : lords::all(world)) {
        if (lord->heroes.empty()) continue;
        const int gap = std::abs(lord->role.level - level);
        if (!best || gap < bestGap) {
            best = lord->id;
            bestGap = gap;
            nearest.clear();
        }
        if (gap == bestGap) nearest.push_back(lord->id);
    }
    if (nearest.empty()) return 0;
    std::mt19937 dice = diceOf(player, kLordRolls);
    return nearest[std::uniform_int_distribution<std::size_t>(0, nearest.size() - 1)(dice)];
}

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
        if (w.offeredLord || now - w.since < kLoneWaitSeconds) continue;
        Session* session = world.sessionOf(w.accountId);
        const int lordId = lordFor(world, w.accountId);
        const Account* lord = world.accounts().findById(lordId);
        if (!session || !lord) continue;
        // The virtual opponent's challenge names the player himself; his client agrees for it.
        w.offeredLord = lordId;
        PvpRequestMsg request;
        request.set_type(PvpRequestMsg::REQUEST);
        request.set_requestroleid(w.accountId);
        request.set_requestrolename(lord->role.name);
        request.set_requestheroid(lordFighter(world, lordId, 2, 0).hero.id());
        session->send(MessageType::PvpRequest, request);
    }
    tickFights(world);
}

} // namespace sandbox::arena
