#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cmath>

#include "pve/SandboxFixture.h"
#include "sandbox/Lords.h"
#include "sandbox/Records.h"
#include "sandbox/features/arena/ArenaReferee.h"

namespace {

using cscommon::MessageType;
namespace fs = std::filesystem;
using sandboxtest::SentFrame;
namespace arena = sandbox::arena;

// The arena over the real tables it needs (the lords, the damage rule, the chests), with a second
// player on a connection of his own.
class SandboxArena : public pvetest::SandboxFixture {
protected:
    void prepareAssets(const fs::path& assets) override {
        SandboxFixture::prepareAssets(assets);
        fs::copy(sourceRoot() / "content/social/files/config", assets / "config",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(sourceRoot() / "content/pvp/files/config", assets / "config",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(sourceRoot() / "content/rewards/files/config", assets / "config",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(assets / "commonCfg");
        fs::copy(sourceRoot() / "content/battle/files/commonCfg", assets / "commonCfg",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    void SetUp() override {
        SandboxFixture::SetUp();
        if (HasFatalFailure()) return;
        sandbox::lords::populate(*world);
        world->bind(account->id, session.get());
        ASSERT_EQ(world->accounts().registerAccount("second", "secret12"), sandbox::RegisterResult::Created);
        other = world->accounts().findByUser("second");
        world->createRole(*other, "Second", 0);
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        otherSession = std::make_unique<sandbox::Session>(*world, fds[0]);
        otherSession->setAccountId(other->id);
        otherPeer = fds[1];
        world->bind(other->id, otherSession.get());
    }

    void TearDown() override {
        otherSession.reset();
        if (otherPeer >= 0) ::close(otherPeer);
        SandboxFixture::TearDown();
    }

    // More players, each on a connection of his own: seats 2 and up (the tester is seat 0, the second
    // player seat 1).
    void addPlayers(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "extra" + std::to_string(players.size());
            addPlayer(name, name);
        }
    }
    sandbox::Account* accountAt(int seat) {
        return seat == 0 ? account : seat == 1 ? other : players[static_cast<std::size_t>(seat - 2)].account;
    }
    int seatOf(int accountId) {
        for (int seat = 0; seat < 2 + static_cast<int>(players.size()); ++seat)
            if (accountAt(seat)->id == accountId) return seat;
        return -1;
    }
    template <class Fn> auto at(int seat, Fn fn) {
        if (seat == 0) return fn();
        if (seat >= 2) return as(seat - 2, fn);
        std::swap(session, otherSession);
        std::swap(peer, otherPeer);
        auto out = fn();
        std::swap(session, otherSession);
        std::swap(peer, otherPeer);
        return out;
    }
    std::vector<PvpBattleMsg> battleAt(int seat, const PvpBattleMsg& msg) {
        return at(seat, [&] { return battle(call(MessageType::PvpBattle, msg)); });
    }
    std::vector<SentFrame> drainAt(int seat) {
        return at(seat, [&] { return drain(); });
    }

    std::vector<SentFrame> callAsOther(MessageType type, const google::protobuf::Message& msg) {
        std::swap(session, otherSession);
        std::swap(peer, otherPeer);
        auto frames = call(type, msg);
        std::swap(session, otherSession);
        std::swap(peer, otherPeer);
        return frames;
    }
    std::vector<SentFrame> drainOther() {
        std::swap(peer, otherPeer);
        auto frames = drain();
        std::swap(peer, otherPeer);
        return frames;
    }

    std::vector<SentFrame> tick() {
        for (const auto& hook : world->registry().tickHooks())
            hook(*world);
        return drain();
    }

    static PvpListMsg ask(int heroUid, PvpListMsg::PvpLevel level = PvpListMsg::pvp2) {
        PvpListMsg msg;
        msg.set_type(PvpListMsg::STONE);
        msg.set_level(level);
        msg.set_pvpherouid(heroUid);
        return msg;
    }

    // Both players ask for the same stake and so meet each other; the fight they are put in.
    const arena::Fight* meetEachOther() {
        call(MessageType::PvpList, ask(account->heroes.begin()->first));
        callAsOther(MessageType::PvpList, ask(other->heroes.begin()->first));
        drain();
        drainOther();
        return arena::Arena::of(*world).fightOf(account->id);
    }

    static std::vector<PvpBattleMsg> battle(const std::vector<SentFrame>& frames) {
        std::vector<PvpBattleMsg> out;
        for (const auto& f : ofType(frames, MessageType::PvpBattle))
            out.push_back(f.as<PvpBattleMsg>());
        return out;
    }
    static const PvpBattleMsg* first(const std::vector<PvpBattleMsg>& msgs, PvpBattleMsg::Type type) {
        for (const auto& m : msgs)
            if (m.type() == type) return &m;
        return nullptr;
    }

    static PvpBattleMsg hit(int attacker, int victim, int category) {
        PvpBattleMsg msg;
        msg.set_type(PvpBattleMsg::ATTACK);
        auto* entry = msg.add_attackinfo();
        entry->set_attackid(attacker);
        entry->set_beattackid(victim);
        entry->add_attackpos(category);
        return msg;
    }

    // The player meets a virtual opponent after the lone wait and agrees; the BEGIN he gets.
    PvpBattleMsg virtualFight(PvpListMsg::PvpLevel level = PvpListMsg::pvp2) {
        call(MessageType::PvpList, ask(account->heroes.begin()->first, level));
        now += arena::kLoneWaitSeconds;
        tick();
        PvpRequestMsg agree;
        agree.set_type(PvpRequestMsg::AGREE);
        agree.set_requestroleid(account->id);
        const auto begun = battle(call(MessageType::PvpRequest, agree));
        EXPECT_FALSE(begun.empty());
        return begun.empty() ? PvpBattleMsg{} : begun[0];
    }

    // Four players ask for a match of four, the tester first; each one's waiting count as he hears it
    // after his own request, and the fight they meet in.
    const arena::Fight* matchOfFour(std::vector<int>* counts = nullptr) {
        addPlayers(2);
        for (int seat = 0; seat < 4; ++seat) {
            const auto frames = at(seat, [&] {
                return call(MessageType::PvpList,
                            ask(accountAt(seat)->heroes.begin()->first, PvpListMsg::pvp4));
            });
            const auto lists = ofType(frames, MessageType::PvpList);
            if (counts && lists.size() > 1) counts->push_back(lists.back().as<PvpListMsg>().waitpeople());
            if (seat == 3) lastAsked = frames; // the match is made on his request
        }
        return arena::Arena::of(*world).fightOf(account->id);
    }

    // Every seat's frames: what the call answered to the caller, and what the others heard meanwhile.
    std::vector<std::vector<PvpBattleMsg>> playAt(int seat, const PvpBattleMsg& msg) {
        std::vector<std::vector<PvpBattleMsg>> heard(2 + players.size());
        heard[static_cast<std::size_t>(seat)] = battleAt(seat, msg);
        for (int s = 0; s < static_cast<int>(heard.size()); ++s)
            if (s != seat) heard[static_cast<std::size_t>(s)] = battle(drainAt(s));
        return heard;
    }

    sandbox::Account* other = nullptr;
    std::unique_ptr<sandbox::Session> otherSession;
    int otherPeer = -1;
    std::vector<SentFrame> lastAsked;
};

TEST_F(SandboxArena, ALonePlayerMeetsALordAfterAShortWaitAndTheBattleBeginsOnHisAgreement) {
    ASSERT_FALSE(account->heroes.empty());
    const int heroUid = account->heroes.begin()->first;
    const auto frames = call(MessageType::PvpList, ask(heroUid));
    const auto lists = ofType(frames, MessageType::PvpList);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[0].as<PvpListMsg>().isaccess());
    EXPECT_EQ(lists[1].as<PvpListMsg>().type(), PvpListMsg::WAITENUM);
    EXPECT_EQ(lists[1].as<PvpListMsg>().waitpeople(), 0);
    EXPECT_TRUE(ofType(frames, MessageType::PvpRequest).empty()); // nobody yet

    now += arena::kLoneWaitSeconds - 1;
    EXPECT_TRUE(tick().empty());
    now += 1;
    const auto requests = ofType(tick(), MessageType::PvpRequest);
    ASSERT_EQ(requests.size(), 1u);
    const auto request = requests[0].as<PvpRequestMsg>();
    EXPECT_EQ(request.type(), PvpRequestMsg::REQUEST);
    EXPECT_EQ(request.requestroleid(), account->id); // virtual: the own id
    std::set<std::string> lordNames;
    for (sandbox::Account* lord : sandbox::lords::all(*world))
        lordNames.insert(lord->role.name);
    EXPECT_TRUE(lordNames.contains(request.requestrolename()));

    PvpRequestMsg agree;
    agree.set_type(PvpRequestMsg::AGREE);
    agree.set_requestroleid(account->id);
    const auto after = call(MessageType::PvpRequest, agree);
    ASSERT_EQ(ofType(after, MessageType::PvpRequest).size(), 1u);
    const auto begun = battle(after);
    ASSERT_EQ(begun.size(), 1u);
    const PvpBattleMsg& begin = begun[0];
    EXPECT_EQ(begin.type(), PvpBattleMsg::BEGIN);
    ASSERT_EQ(begin.baseinfo_size(), 2);
    EXPECT_EQ(begin.baseinfo(0).roleid(), account->id);
    EXPECT_EQ(begin.baseinfo(0).heroinfo(0).uid(), heroUid);
    EXPECT_EQ(begin.baseinfo(1).roleid(), arena::kVirtualRole);
    EXPECT_TRUE(begin.baseinfo(1).isvirtualrole());
    EXPECT_EQ(begin.baseinfo(1).name(), request.requestrolename());
    EXPECT_EQ(begin.baseinfo(1).heroinfo(0).id(), request.requestheroid());
    EXPECT_NE(begin.baseinfo(0).team(), begin.baseinfo(1).team());
    EXPECT_EQ(begin.curcontroler(), account->id);
    ASSERT_EQ(begin.posinfo_size(), 2);
    EXPECT_FLOAT_EQ(begin.posinfo(0).posy(), arena::kFirstY); // unscaled
    EXPECT_GT(begin.hpinfo(1).maxhp(), 0);
    // A second agreement begins nothing more.
    EXPECT_TRUE(battle(call(MessageType::PvpRequest, agree)).empty());
}

TEST_F(SandboxArena, HitsAreRuledTheTurnPassesWithWindAndAFallenHeroEndsTheFightWithItsChest) {
    const PvpBattleMsg begin = virtualFight();
    ASSERT_EQ(begin.hpinfo_size(), 2);
    const int opponentMax = begin.hpinfo(1).maxhp();

    // The own hero's blow on the opponent's body.
    const auto ruled = battle(call(MessageType::PvpBattle, hit(account->id, arena::kVirtualRole, 2)));
    ASSERT_NE(first(ruled, PvpBattleMsg::ATTACK), nullptr);
    const PvpBattleMsg* damage = first(ruled, PvpBattleMsg::DAMAGE);
    ASSERT_NE(damage, nullptr);
    ASSERT_EQ(damage->damageinfo_size(), 1);
    EXPECT_EQ(damage->damageinfo(0).roleid(), arena::kVirtualRole);
    EXPECT_LT(damage->damageinfo(0).hpoffset(), 0);
    const PvpBattleMsg* hp = first(ruled, PvpBattleMsg::HP);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->hpinfo(1).curhp(), opponentMax + damage->damageinfo(0).hpoffset());
    const PvpBattleMsg* swap = first(ruled, PvpBattleMsg::SWAP_CONTROL);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->curcontroler(), arena::kVirtualRole);
    EXPECT_EQ(swap->swaponetime(), arena::kRoundSeconds);
    EXPECT_GE(swap->windangle(), 0);
    EXPECT_LT(swap->windangle(), 360);

    // The virtual opponent's turn is played by the same client; a missed launch only passes the turn.
    PvpBattleMsg miss;
    miss.set_type(PvpBattleMsg::ATTACK);
    const auto missed = battle(call(MessageType::PvpBattle, miss));
    EXPECT_EQ(first(missed, PvpBattleMsg::DAMAGE), nullptr);
    ASSERT_NE(first(missed, PvpBattleMsg::SWAP_CONTROL), nullptr);
    EXPECT_EQ(first(missed, PvpBattleMsg::SWAP_CONTROL)->curcontroler(), account->id);

    // Blows until the opponent falls: the chest's kind comes before the end.
    std::vector<PvpBattleMsg> last;
    for (int turn = 0; turn < 200 && !first(last, PvpBattleMsg::END); ++turn) {
        last = battle(call(MessageType::PvpBattle, hit(account->id, arena::kVirtualRole, 1)));
        if (!first(last, PvpBattleMsg::END)) call(MessageType::PvpBattle, miss);
    }
    const PvpBattleMsg* end = first(last, PvpBattleMsg::END);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->result(), PvpBattleMsg::WIN);
    const PvpBattleMsg* box = first(last, PvpBattleMsg::BOXTYPE);
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box - last.data(), end - last.data());
    EXPECT_EQ(box->boxtype(), PvpBattleMsg::GOLD_BOX); // won without a blow taken
    EXPECT_GT(world->accounts().findById(account->id)->getInt("ranking", "arena"), 0);

    const int copper = account->role.copper;
    PvpBattleMsg open;
    open.set_type(PvpBattleMsg::BOXGOODS);
    open.set_boxtype(box->boxtype());
    const auto goods = battle(call(MessageType::PvpBattle, open));
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(goods[0].type(), PvpBattleMsg::BOXGOODS);
    EXPECT_GE(goods[0].boxgoods_size(), 2);
    EXPECT_GT(account->role.copper, copper);
    // The chest opens once.
    const auto again = call(MessageType::PvpBattle, open);
    EXPECT_TRUE(battle(again).empty());
    EXPECT_EQ(ofType(again, MessageType::Error).size(), 1u);
}

TEST_F(SandboxArena, TwoPlayersMeetWithoutAChallengeAndSeeEachOtherTurnedHalfRound) {
    call(MessageType::PvpList, ask(account->heroes.begin()->first));
    const auto frames = callAsOther(MessageType::PvpList, ask(other->heroes.begin()->first));
    // No challenge passes between real players: both are told it is agreed, then the battle begins.
    for (const auto& received : {drain(), frames}) {
        const auto requests = ofType(received, MessageType::PvpRequest);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].as<PvpRequestMsg>().type(), PvpRequestMsg::AGREE);
        ASSERT_EQ(battle(received).size(), 1u);
    }
    EXPECT_TRUE(arena::Arena::of(*world).waiting().empty());
    const arena::Fight* fight = arena::Arena::of(*world).fightOf(account->id);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight, arena::Arena::of(*world).fightOf(other->id));
    EXPECT_FALSE(fight->isVirtual());
    const int firstId = fight->fighters[0].accountId;
    const int secondId = fight->fighters[1].accountId;
    auto asFirst = [&](MessageType t, const google::protobuf::Message& m) {
        return firstId == account->id ? call(t, m) : callAsOther(t, m);
    };
    auto framesOfSecond = [&] { return secondId == account->id ? drain() : drainOther(); };

    // A launch, an aim and a resting place of the first side reach the second side turned.
    PvpBattleMsg start;
    start.set_type(PvpBattleMsg::START);
    start.set_powerx(30000);
    start.set_powery(-50000);
    asFirst(MessageType::PvpBattle, start);
    PvpBattleMsg move;
    move.set_type(PvpBattleMsg::MOVE);
    move.set_powerx(-1000000);
    move.set_powery(-500000);
    asFirst(MessageType::PvpBattle, move);
    PvpBattleMsg rest;
    rest.set_type(PvpBattleMsg::POSITION);
    auto* pos = rest.add_posinfo();
    pos->set_roleid(firstId);
    pos->set_posx(-1000000); // (100, 50) in the first side's view
    pos->set_posy(-500000);
    pos->set_angle(-1800000 + 300000);
    asFirst(MessageType::PvpBattle, rest);
    const auto seen = battle(framesOfSecond());
    const PvpBattleMsg* launched = first(seen, PvpBattleMsg::START);
    ASSERT_NE(launched, nullptr);
    EXPECT_FLOAT_EQ(launched->powerx(), -30000);
    EXPECT_FLOAT_EQ(launched->powery(), 50000);
    const PvpBattleMsg* aimed = first(seen, PvpBattleMsg::MOVE);
    ASSERT_NE(aimed, nullptr);
    // (100, 50) is (1340, 1390) for the second side, which the wire holds turned about the origin.
    EXPECT_FLOAT_EQ(aimed->powerx(), -13400000);
    EXPECT_FLOAT_EQ(aimed->powery(), -13900000);
    const PvpBattleMsg* rested = first(seen, PvpBattleMsg::POSITION);
    ASSERT_NE(rested, nullptr);
    EXPECT_FLOAT_EQ(rested->posinfo(0).posx(), -13400000);
    EXPECT_FLOAT_EQ(std::fmod(rested->posinfo(0).angle(), 3600000), 300000);
    EXPECT_FLOAT_EQ(fight->fighters[0].x, 100);
    EXPECT_FLOAT_EQ(fight->fighters[0].y, 50);

    // The second side may not play the first side's turn.
    PvpBattleMsg notHis = start;
    secondId == account->id ? call(MessageType::PvpBattle, notHis)
                            : callAsOther(MessageType::PvpBattle, notHis);
    EXPECT_TRUE(battle(firstId == account->id ? drain() : drainOther()).empty());

    // A skill is told to both sides with the one who used it.
    PvpBattleMsg skill;
    skill.set_type(PvpBattleMsg::SKILL);
    skill.set_skillid("jn_none");
    asFirst(MessageType::PvpBattle, skill);
    const auto told = battle(framesOfSecond());
    const PvpBattleMsg* used = first(told, PvpBattleMsg::SKILL);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->curcontroler(), firstId);
}

TEST_F(SandboxArena, ATurnTimesOutAndADroppedPlayerComesBackIntoHisFight) {
    const arena::Fight* fight = meetEachOther();
    ASSERT_NE(fight, nullptr);
    const int turnOf = fight->fighters[fight->turn].roleId;
    now += arena::kRoundSeconds + arena::kRoundGraceSeconds + 1;
    const PvpBattleMsg* swap = nullptr;
    const auto swapped = battle(tick());
    swap = first(swapped, PvpBattleMsg::SWAP_CONTROL);
    ASSERT_NE(swap, nullptr);
    EXPECT_NE(swap->curcontroler(), turnOf);
    drainOther();

    // The other player drops: this side sees him go, and sees him back when he asks for his battle.
    world->unbind(otherSession.get());
    const auto gone = battle(drain());
    const PvpBattleMsg* away = first(gone, PvpBattleMsg::ROLEARP);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->arproleid(), other->id);
    EXPECT_TRUE(away->isarp());
    world->bind(other->id, otherSession.get());
    PvpBattleMsg again;
    again.set_type(PvpBattleMsg::BEGIN);
    const auto resumed = battle(callAsOther(MessageType::PvpBattle, again));
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].baseinfo(0).roleid(), other->id); // he comes first in his own
    EXPECT_EQ(resumed[0].curcontroler(), swap->curcontroler());
    const auto returned = battle(drain());
    const PvpBattleMsg* back = first(returned, PvpBattleMsg::ROLEARP);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isarp());

    // Giving up loses: both get the end, the one who stayed a win.
    PvpBattleMsg escape;
    escape.set_type(PvpBattleMsg::ESCAPE);
    const auto escaped = battle(callAsOther(MessageType::PvpBattle, escape));
    ASSERT_NE(first(escaped, PvpBattleMsg::END), nullptr);
    EXPECT_EQ(first(escaped, PvpBattleMsg::END)->result(), PvpBattleMsg::LOSE);
    const auto told = battle(drain());
    ASSERT_NE(first(told, PvpBattleMsg::ESCAPE), nullptr);
    ASSERT_NE(first(told, PvpBattleMsg::END), nullptr);
    EXPECT_EQ(first(told, PvpBattleMsg::END)->result(), PvpBattleMsg::WIN);
    EXPECT_EQ(arena::Arena::of(*world).fightOf(account->id), nullptr);
}

TEST_F(SandboxArena, ACorrectionAfterADropTellsWhereEveryHeroStandsInHisViewAndEndsHisLostTurn) {
    const arena::Fight* fight = meetEachOther();
    ASSERT_NE(fight, nullptr);
    // The second side's turn; he drops during it and comes back with his battle still on his screen.
    const int secondId = fight->fighters[1].accountId;
    const bool secondIsOther = secondId == other->id;
    auto asSecond = [&](const PvpBattleMsg& m) {
        return secondIsOther ? callAsOther(MessageType::PvpBattle, m) : call(MessageType::PvpBattle, m);
    };
    auto framesOfFirst = [&] { return secondIsOther ? drain() : drainOther(); };
    now += arena::kRoundSeconds + arena::kRoundGraceSeconds + 1;
    tick();
    drainOther();
    ASSERT_EQ(fight->turn, 1);
    sandbox::Session* secondSession = secondIsOther ? otherSession.get() : session.get();
    world->unbind(secondSession);
    framesOfFirst();
    world->bind(secondId, secondSession);
    PvpBattleMsg correct;
    correct.set_type(PvpBattleMsg::UPDATE_PLAYERS);
    const auto answer = battle(asSecond(correct));

    // His lapsed turn is over, and then the places as his client reads them: his view (the field turned
    // half round), turned about the origin and scaled; the angles less a half turn.
    ASSERT_GE(answer.size(), 3u);
    EXPECT_EQ(answer[0].type(), PvpBattleMsg::SWAP_CONTROL);
    EXPECT_EQ(answer[0].curcontroler(), fight->fighters[0].roleId);
    EXPECT_EQ(answer[1].type(), PvpBattleMsg::POSITION);
    ASSERT_EQ(answer[1].posinfo_size(), 2);
    for (const auto& pos : answer[1].posinfo()) {
        const bool own = pos.roleid() == secondId;
        EXPECT_FLOAT_EQ(pos.posx(), -arena::kFirstX * 10000);
        EXPECT_FLOAT_EQ(pos.posy(), -(own ? arena::kFirstY : arena::kSecondY) * 10000) << own;
        EXPECT_FLOAT_EQ(pos.angle(), own ? 1800000 : 0) << own;
    }
    EXPECT_EQ(answer[2].type(), PvpBattleMsg::HP);
    EXPECT_EQ(answer[2].hpinfo_size(), 2);
    const auto seen = battle(framesOfFirst());
    ASSERT_NE(first(seen, PvpBattleMsg::ROLEARP), nullptr);
    EXPECT_FALSE(first(seen, PvpBattleMsg::ROLEARP)->isarp());
    EXPECT_NE(first(seen, PvpBattleMsg::SWAP_CONTROL), nullptr);
    EXPECT_EQ(first(seen, PvpBattleMsg::POSITION), nullptr);

    // In a turn not his own nothing passes: only the places and the blood.
    const auto again = battle(asSecond(correct));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].type(), PvpBattleMsg::POSITION);
    EXPECT_EQ(fight->turn, 0);

    // Once the fight is over, a correction is told so.
    PvpBattleMsg escape;
    escape.set_type(PvpBattleMsg::ESCAPE);
    asSecond(escape);
    framesOfFirst();
    const auto over = battle(asSecond(correct));
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].retcode(), PvpBattleMsg::PvpRetCode_ERR_PVP_OVER);
}

// Giving up after a lost connection (ESCAPE) and giving up a fight instead of taking it up again (END)
// both lose it: the one who gave up gets his end, the other side the escape and a win.
TEST_F(SandboxArena, GivingUpByEscapeOrByEndLosesTheFight) {
    for (const PvpBattleMsg::Type giveUp : {PvpBattleMsg::ESCAPE, PvpBattleMsg::END}) {
        ASSERT_NE(meetEachOther(), nullptr) << giveUp;
        PvpBattleMsg msg;
        msg.set_type(giveUp);
        const auto own = battle(callAsOther(MessageType::PvpBattle, msg));
        ASSERT_NE(first(own, PvpBattleMsg::END), nullptr) << giveUp;
        EXPECT_EQ(first(own, PvpBattleMsg::END)->result(), PvpBattleMsg::LOSE);
        const auto told = battle(drain());
        EXPECT_NE(first(told, PvpBattleMsg::ESCAPE), nullptr) << giveUp;
        ASSERT_NE(first(told, PvpBattleMsg::END), nullptr) << giveUp;
        EXPECT_EQ(first(told, PvpBattleMsg::END)->result(), PvpBattleMsg::WIN);
        EXPECT_EQ(arena::Arena::of(*world).fightOf(other->id), nullptr) << giveUp;
    }
}

// A quick message goes to both sides with its sender's role, back to the sender too: his client shows it
// over his hero only then. Outside a fight, or naming no emoticon, it goes nowhere.
TEST_F(SandboxArena, QuickMessagesReachEverySideOfTheFightWithTheSendersRole) {
    PvpChatMsg chat;
    chat.set_type(PvpChatMsg::Msg);
    chat.set_msgid(305);
    EXPECT_TRUE(call(MessageType::PvpChat, chat).empty());

    ASSERT_NE(meetEachOther(), nullptr);
    const auto own = ofType(call(MessageType::PvpChat, chat), MessageType::PvpChat);
    const auto theirs = ofType(drainOther(), MessageType::PvpChat);
    for (const auto* frames : {&own, &theirs}) {
        ASSERT_EQ(frames->size(), 1u);
        EXPECT_EQ(frames->front().as<PvpChatMsg>().msgid(), 305);
        EXPECT_EQ(frames->front().as<PvpChatMsg>().sendmsgroleid(), account->id);
    }
    for (int id : {0, 107, 705, 99}) {
        chat.set_msgid(id);
        EXPECT_TRUE(callAsOther(MessageType::PvpChat, chat).empty()) << id;
        EXPECT_TRUE(drain().empty()) << id;
    }
}

TEST_F(SandboxArena, TheEndPaysHeroExperienceAndCountsForTheArenaTaskAlsoForOneWhoWasAway) {
    for (sandbox::Account* a : {account, other})
        a->role.level = 20; // the arena task is offered from level 15
    const int ownHero = account->heroes.begin()->first, otherHero = other->heroes.begin()->first;
    // The hero's record as stored: exp and level.
    const auto recordOf = [](sandbox::Account* a, int uid) { return a->heroes.at(uid); };
    const auto ownRecord = recordOf(account, ownHero), otherRecord = recordOf(other, otherHero);
    const auto heroTold = [](const std::vector<SentFrame>& frames, int uid) {
        for (const auto& f : ofType(frames, MessageType::Hero))
            if (f.as<HeroMsg>().uid() == uid) return true;
        return false;
    };
    call(MessageType::PvpList, ask(ownHero));
    callAsOther(MessageType::PvpList, ask(otherHero));
    drain();
    drainOther();

    // The other player drops, then this one gives up: the winner is away when the fight ends.
    world->unbind(otherSession.get());
    drain();
    PvpBattleMsg escape;
    escape.set_type(PvpBattleMsg::ESCAPE);
    const auto frames = call(MessageType::PvpBattle, escape);
    const auto told = battle(frames);
    const PvpBattleMsg* end = first(told, PvpBattleMsg::END);
    ASSERT_NE(end, nullptr);
    const auto giftOf = [](const PvpBattleMsg& msg, const std::string& id) {
        for (const auto& gift : msg.giftinfo())
            if (gift.giftid() == id) return gift.giftnum();
        return 0;
    };
    const int lostHeroExp = giftOf(*end, "heroExp");
    EXPECT_GT(lostHeroExp, 0);
    EXPECT_NE(recordOf(account, ownHero), ownRecord);
    EXPECT_TRUE(heroTold(frames, ownHero));
    const auto tasks = ofType(frames, MessageType::Task);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].as<TaskMsg>().taskinfo(0).target(), "pvp");
    EXPECT_EQ(recordOf(other, otherHero), otherRecord); // nothing paid to one who is not there

    // Back, he gets the end he missed with its gains, and his task moves on too.
    world->bind(other->id, otherSession.get());
    PvpBattleMsg again;
    again.set_type(PvpBattleMsg::BEGIN);
    const auto missed = callAsOther(MessageType::PvpBattle, again);
    const auto toldMissed = battle(missed);
    const PvpBattleMsg* won = first(toldMissed, PvpBattleMsg::END);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->result(), PvpBattleMsg::WIN);
    EXPECT_GT(giftOf(*won, "heroExp"), lostHeroExp);
    EXPECT_NE(recordOf(other, otherHero), otherRecord);
    EXPECT_TRUE(heroTold(missed, otherHero));
    EXPECT_EQ(ofType(missed, MessageType::Task).size(), 1u);
    // and only once
    EXPECT_TRUE(battle(callAsOther(MessageType::PvpBattle, again))[0].retcode() ==
                PvpBattleMsg::PvpRetCode_ERR_PVP_OVER);
}

TEST_F(SandboxArena, RefreshTimeCountsToTheNextHour) {
    now = 7200 + 600;
    JJCMsg ask;
    ask.set_type(JJCMsg::TXL_REFRESH_TIME);
    const auto frames = ofType(call(MessageType::Jjc, ask), MessageType::Jjc);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as<JJCMsg>().txlrefreshtime(), 3000);
}

// Four players who ask for a match of four meet at once, the longest waiting on the first side, the next
// on the second, by turns. Each is told his own side first; the turns pass from side to side, each side's
// through its heroes, a blow between friends counts for nothing, a fallen hero's turns go to the one of
// his side still standing, and the fight ends, for each with his result and chest, when one side has
// fallen.
TEST_F(SandboxArena, FourWhoAskForAMatchOfFourFightTwoAgainstTwoUntilOneSideHasFallen) {
    std::vector<int> counts;
    const arena::Fight* fight = matchOfFour(&counts);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3})); // how many wait, the asker among them
    ASSERT_EQ(fight->fighters.size(), 4u);
    EXPECT_FALSE(fight->isVirtual());
    const int s0 = account->id, s1 = other->id, s2 = accountAt(2)->id, s3 = accountAt(3)->id;
    std::map<int, int> sideOf;
    for (const arena::Fighter& f : fight->fighters)
        sideOf[f.roleId] = f.side;
    EXPECT_EQ(sideOf, (std::map<int, int>{{s0, 0}, {s1, 1}, {s2, 0}, {s3, 1}}));

    // Each one's BEGIN: himself, his friend, then the other side; his own hero at the bottom, on the left.
    const std::vector<int> beginOrder[4] = {
        {s0, s2, s1, s3}, {s1, s3, s0, s2}, {s2, s0, s1, s3}, {s3, s1, s0, s2}};
    for (int seat = 0; seat < 4; ++seat) {
        const auto heard = battle(seat == 3 ? lastAsked : drainAt(seat));
        const PvpBattleMsg* begin = first(heard, PvpBattleMsg::BEGIN);
        ASSERT_NE(begin, nullptr) << seat;
        ASSERT_EQ(begin->baseinfo_size(), 4) << seat;
        std::vector<int> roles;
        for (const auto& role : begin->baseinfo())
            roles.push_back(role.roleid());
        EXPECT_EQ(roles, beginOrder[seat]) << seat;
        EXPECT_EQ(begin->baseinfo(0).team(), begin->baseinfo(1).team()) << seat;
        EXPECT_NE(begin->baseinfo(0).team(), begin->baseinfo(2).team()) << seat;
        EXPECT_EQ(begin->baseinfo(2).team(), begin->baseinfo(3).team()) << seat;
        EXPECT_EQ(begin->curcontroler(), s0) << seat;
        const bool left = seat < 2;
        EXPECT_FLOAT_EQ(begin->posinfo(0).posy(), arena::kFirstY) << seat;
        EXPECT_EQ(begin->posinfo(0).posx() < arena::kFieldCentreX, left) << seat;
        EXPECT_FLOAT_EQ(begin->posinfo(2).posy(), arena::kSecondY) << seat;
    }

    // A launch reaches the sender's friend as sent and the other side turned.
    PvpBattleMsg start;
    start.set_type(PvpBattleMsg::START);
    start.set_powerx(30000);
    start.set_powery(-50000);
    const auto launched = playAt(0, start);
    EXPECT_FLOAT_EQ(first(launched[2], PvpBattleMsg::START)->powerx(), 30000);
    EXPECT_FLOAT_EQ(first(launched[1], PvpBattleMsg::START)->powerx(), -30000);
    EXPECT_FLOAT_EQ(first(launched[3], PvpBattleMsg::START)->powerx(), -30000);

    // A blow on his own friend rules nothing; the turn passes to the other side.
    const auto friendly = playAt(0, hit(s0, s2, 1));
    EXPECT_EQ(first(friendly[0], PvpBattleMsg::DAMAGE), nullptr);
    ASSERT_NE(first(friendly[1], PvpBattleMsg::SWAP_CONTROL), nullptr);
    EXPECT_EQ(first(friendly[1], PvpBattleMsg::SWAP_CONTROL)->curcontroler(), s1);

    // The first side strikes the second side's first hero until he falls, then the other; the second
    // side's blows go wide. Every turn is named to all four.
    PvpBattleMsg miss;
    miss.set_type(PvpBattleMsg::ATTACK);
    std::vector<int> turns{s0, s1};
    std::vector<std::vector<PvpBattleMsg>> last;
    int fallenAt = -1;
    for (int turn = 0; turn < 400; ++turn) {
        const int mover = fight->fighters[static_cast<std::size_t>(fight->turn)].roleId;
        const bool striker = sideOf[mover] == 0;
        const int victim =
            fight->fighters[static_cast<std::size_t>(fight->indexOfRole(s1))].blood > 0 ? s1 : s3;
        // The turn named after the blow that felled him is the first after the fall.
        if (fallenAt < 0 && victim == s3) fallenAt = static_cast<int>(turns.size()) - 1;
        last = playAt(seatOf(mover), striker ? hit(mover, victim, 1) : miss);
        if (first(last[0], PvpBattleMsg::END)) break;
        const PvpBattleMsg* swap = first(last[3], PvpBattleMsg::SWAP_CONTROL);
        ASSERT_NE(swap, nullptr) << turn;
        turns.push_back(swap->curcontroler());
        fight = arena::Arena::of(*world).fightOf(s0);
    }
    ASSERT_GT(fallenAt, 0);
    // Before the fall: s0 s1 s2 s3 by turns.
    for (std::size_t k = 0; k < static_cast<std::size_t>(fallenAt); ++k)
        EXPECT_EQ(turns[k], (std::vector<int>{s0, s1, s2, s3})[k % 4]) << k;
    // After it the second side's every turn is s3's, and the first side's still go by turns.
    for (std::size_t k = static_cast<std::size_t>(fallenAt); k < turns.size(); ++k) {
        if ((k - static_cast<std::size_t>(fallenAt)) % 2 == 0) {
            EXPECT_EQ(turns[k], s3) << k;
        } else {
            EXPECT_TRUE(turns[k] == s0 || turns[k] == s2) << k;
            EXPECT_NE(turns[k], turns[k - 2]) << k;
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        const PvpBattleMsg* end = first(last[static_cast<std::size_t>(seat)], PvpBattleMsg::END);
        ASSERT_NE(end, nullptr) << seat;
        EXPECT_EQ(end->result(), seat % 2 == 0 ? PvpBattleMsg::WIN : PvpBattleMsg::LOSE) << seat;
        const PvpBattleMsg* box = first(last[static_cast<std::size_t>(seat)], PvpBattleMsg::BOXTYPE);
        ASSERT_NE(box, nullptr) << seat;
        EXPECT_EQ(box->boxtype(), seat % 2 == 0 ? PvpBattleMsg::GOLD_BOX : PvpBattleMsg::BRONZE_BOX) << seat;
        EXPECT_EQ(arena::Arena::of(*world).fightOf(accountAt(seat)->id), nullptr) << seat;
    }
}

// One who gives up a fight of four loses it at once; his friend fights on alone, and when he too gives
// up the other side has won.
TEST_F(SandboxArena, OneWhoGivesUpAFightOfFourLosesAloneAndHisFriendFightsOn) {
    const arena::Fight* fight = matchOfFour();
    ASSERT_NE(fight, nullptr);
    for (int seat = 0; seat < 4; ++seat)
        drainAt(seat);
    PvpBattleMsg escape;
    escape.set_type(PvpBattleMsg::ESCAPE);
    const auto gone = playAt(1, escape);
    ASSERT_NE(first(gone[1], PvpBattleMsg::END), nullptr);
    EXPECT_EQ(first(gone[1], PvpBattleMsg::END)->result(), PvpBattleMsg::LOSE);
    EXPECT_EQ(arena::Arena::of(*world).fightOf(other->id), nullptr);
    for (int seat : {0, 2, 3}) {
        EXPECT_NE(first(gone[static_cast<std::size_t>(seat)], PvpBattleMsg::ESCAPE), nullptr) << seat;
        EXPECT_EQ(first(gone[static_cast<std::size_t>(seat)], PvpBattleMsg::END), nullptr) << seat;
        const PvpBattleMsg* hp = first(gone[static_cast<std::size_t>(seat)], PvpBattleMsg::HP);
        ASSERT_NE(hp, nullptr) << seat;
        EXPECT_EQ(hp->hpinfo(0).roleid(), other->id);
        EXPECT_LT(hp->hpinfo(0).curhp(), 0); // fallen: off the field
    }
    ASSERT_EQ(arena::Arena::of(*world).fightOf(account->id), fight);
    // The first side's turn ends; the next of the other side is his friend, not he.
    PvpBattleMsg miss;
    miss.set_type(PvpBattleMsg::ATTACK);
    const auto passed = playAt(0, miss);
    ASSERT_NE(first(passed[3], PvpBattleMsg::SWAP_CONTROL), nullptr);
    EXPECT_EQ(first(passed[3], PvpBattleMsg::SWAP_CONTROL)->curcontroler(), accountAt(3)->id);
    const auto over = playAt(3, escape);
    for (int seat : {0, 2}) {
        const PvpBattleMsg* end = first(over[static_cast<std::size_t>(seat)], PvpBattleMsg::END);
        ASSERT_NE(end, nullptr) << seat;
        EXPECT_EQ(end->result(), PvpBattleMsg::WIN) << seat;
    }
    EXPECT_EQ(first(over[1], PvpBattleMsg::END), nullptr); // told his end already
}

// A player alone in a match of six meets five lords, all different, after the lone wait: two beside him,
// three against him, each a virtual fighter of a role id of his own. His client plays them all; when his
// own hero falls his side fights on, and the fight is lost when the lords beside him have fallen too.
TEST_F(SandboxArena, ALonePlayerInAMatchOfSixFightsBesideTwoLordsAgainstThree) {
    const PvpBattleMsg begin = virtualFight(PvpListMsg::pvp6);
    ASSERT_EQ(begin.baseinfo_size(), 6);
    const arena::Fight* fight = arena::Arena::of(*world).fightOf(account->id);
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->isVirtual());
    EXPECT_EQ(begin.baseinfo(0).roleid(), account->id);
    std::set<int> roles;
    std::set<std::string> names;
    int ownTeam = 0;
    for (int i = 0; i < 6; ++i) {
        const auto& role = begin.baseinfo(i);
        roles.insert(role.roleid());
        names.insert(role.name());
        if (i == 0) ownTeam = role.team();
        EXPECT_EQ(role.team() == ownTeam, i < 3) << i;
        EXPECT_EQ(role.isvirtualrole(), i > 0) << i;
        EXPECT_TRUE(i == 0 || role.roleid() < 0) << i;
        EXPECT_FALSE(role.heroinfo(0).id().empty()) << i;
    }
    EXPECT_EQ(roles.size(), 6u);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_TRUE(roles.contains(arena::kVirtualRole));

    // The other side strikes him first, then the lords beside him; his side's blows go wide.
    PvpBattleMsg miss;
    miss.set_type(PvpBattleMsg::ATTACK);
    std::vector<PvpBattleMsg> last;
    bool fellFirst = false;
    for (int turn = 0; turn < 800 && !first(last, PvpBattleMsg::END); ++turn) {
        fight = arena::Arena::of(*world).fightOf(account->id);
        ASSERT_NE(fight, nullptr);
        const arena::Fighter& mover = fight->fighters[static_cast<std::size_t>(fight->turn)];
        int victim = 0;
        for (const arena::Fighter& f : fight->fighters)
            if (!victim && f.side == 0 && f.blood > 0) victim = f.roleId;
        if (victim != account->id && !fellFirst) {
            fellFirst = true;
            EXPECT_TRUE(first(last, PvpBattleMsg::END) == nullptr);
        }
        EXPECT_TRUE(!fellFirst || mover.roleId != account->id);
        last = battle(call(MessageType::PvpBattle, mover.side == 1 ? hit(mover.roleId, victim, 1) : miss));
    }
    EXPECT_TRUE(fellFirst);
    const PvpBattleMsg* end = first(last, PvpBattleMsg::END);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->result(), PvpBattleMsg::LOSE);
    ASSERT_NE(first(last, PvpBattleMsg::BOXTYPE), nullptr);
    EXPECT_EQ(first(last, PvpBattleMsg::BOXTYPE)->boxtype(), PvpBattleMsg::BRONZE_BOX);
}

// A friend team of four (the leader and three lords who answer duels) splits into its first half, the
// leader's side, and its second half.
TEST_F(SandboxArena, AFriendTeamOfFourSplitsIntoItsFirstAndSecondHalf) {
    std::vector<sandbox::Account*> lords;
    for (sandbox::Account* candidate : sandbox::lords::all(*world))
        if (sandbox::lords::traitsOf(*candidate).answersDuel && lords.size() < 3) lords.push_back(candidate);
    ASSERT_EQ(lords.size(), 3u);
    std::string list;
    FriendMsg invite;
    invite.set_type(FriendMsg::sponsorFight);
    invite.set_pktype(FriendMsg::practice);
    for (sandbox::Account* lord : lords) {
        list += (list.empty() ? "" : ",") + std::to_string(lord->id);
        invite.add_fightlist()->set_id(lord->id);
    }
    account->setText("friend", "list", list);
    call(MessageType::Friend, invite);
    FriendMsg ready;
    ready.set_type(FriendMsg::fightReady);
    call(MessageType::Friend, ready);
    FriendMsg begin;
    begin.set_type(FriendMsg::fightBegin);
    const auto begun = battle(call(MessageType::Friend, begin));
    const PvpBattleMsg* fightBegin = first(begun, PvpBattleMsg::BEGIN);
    ASSERT_NE(fightBegin, nullptr);
    ASSERT_EQ(fightBegin->baseinfo_size(), 4);
    const auto& roles = fightBegin->baseinfo();
    EXPECT_EQ(roles[0].roleid(), account->id);
    EXPECT_EQ(roles[1].name(), lords[0]->role.name);
    EXPECT_EQ(roles[1].team(), roles[0].team());
    EXPECT_EQ(roles[2].name(), lords[1]->role.name);
    EXPECT_EQ(roles[3].name(), lords[2]->role.name);
    EXPECT_NE(roles[2].team(), roles[0].team());
    EXPECT_EQ(roles[3].team(), roles[2].team());
    const arena::Fight* fight = arena::Arena::of(*world).fightOf(account->id);
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->friendly);
    EXPECT_TRUE(fight->practice);
    EXPECT_TRUE(fight->isVirtual());
}

} // namespace
