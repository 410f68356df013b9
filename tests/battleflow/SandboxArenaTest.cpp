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

    static PvpListMsg ask(int heroUid) {
        PvpListMsg msg;
        msg.set_type(PvpListMsg::STONE);
        msg.set_level(PvpListMsg::pvp2);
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
    PvpBattleMsg virtualFight() {
        call(MessageType::PvpList, ask(account->heroes.begin()->first));
        now += arena::kLoneWaitSeconds;
        tick();
        PvpRequestMsg agree;
        agree.set_type(PvpRequestMsg::AGREE);
        agree.set_requestroleid(account->id);
        const auto begun = battle(call(MessageType::PvpRequest, agree));
        EXPECT_FALSE(begun.empty());
        return begun.empty() ? PvpBattleMsg{} : begun[0];
    }

    sandbox::Account* other = nullptr;
    std::unique_ptr<sandbox::Session> otherSession;
    int otherPeer = -1;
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

} // namespace

// A friend duel's team goes into a fight on the arena's grounds when its leader begins: both hear that it
// begins and get the battle; the fight is ruled as the arena's, but its end brings no chest, no gains
// and no arena score. A team of more than two is refused and stays as it was.
TEST_F(SandboxArena, AFriendDuelIsFoughtOnTheArenasGroundsAndWinsNothing) {
    account->setText("friend", "list", std::to_string(other->id));
    other->setText("friend", "list", std::to_string(account->id));
    const auto friendMsg = [](FriendMsg::Type type, int friendId = 0) {
        FriendMsg msg;
        msg.set_type(type);
        msg.set_friendid(friendId);
        return msg;
    };
    FriendMsg invite = friendMsg(FriendMsg::sponsorFight);
    invite.set_pktype(FriendMsg::pk);
    invite.add_fightlist()->set_id(other->id);
    call(MessageType::Friend, invite);
    callAsOther(MessageType::Friend, friendMsg(FriendMsg::agreeFight, account->id));
    call(MessageType::Friend, friendMsg(FriendMsg::fightReady));
    callAsOther(MessageType::Friend, friendMsg(FriendMsg::fightReady));
    drain();
    drainOther();
    const int scoreBefore = account->getInt("ranking", "arena");

    const auto begun = call(MessageType::Friend, friendMsg(FriendMsg::fightBegin));
    const auto friendFrames = ofType(begun, MessageType::Friend);
    ASSERT_FALSE(friendFrames.empty());
    EXPECT_EQ(friendFrames.front().as<FriendMsg>().type(), FriendMsg::fightBegin);
    const auto begunBattle = battle(begun);
    const PvpBattleMsg* begin = first(begunBattle, PvpBattleMsg::BEGIN);
    ASSERT_NE(begin, nullptr);
    ASSERT_EQ(begin->baseinfo_size(), 2);
    EXPECT_EQ(begin->baseinfo(0).roleid(), account->id);
    EXPECT_EQ(begin->baseinfo(1).roleid(), other->id);
    const auto hisSide = drainOther();
    EXPECT_EQ(ofType(hisSide, MessageType::Friend).front().as<FriendMsg>().type(), FriendMsg::fightBegin);
    ASSERT_NE(first(battle(hisSide), PvpBattleMsg::BEGIN), nullptr);

    // The leader's blows until his friend falls; the friend's turns pass without a hit.
    PvpBattleMsg miss;
    miss.set_type(PvpBattleMsg::ATTACK);
    std::vector<PvpBattleMsg> last;
    for (int turn = 0; turn < 200 && !first(last, PvpBattleMsg::END); ++turn) {
        last = battle(call(MessageType::PvpBattle, hit(account->id, other->id, 1)));
        if (!first(last, PvpBattleMsg::END)) callAsOther(MessageType::PvpBattle, miss);
    }
    const PvpBattleMsg* end = first(last, PvpBattleMsg::END);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->result(), PvpBattleMsg::WIN);
    EXPECT_EQ(end->pktype(), 0);
    EXPECT_EQ(end->giftinfo_size(), 0);
    EXPECT_EQ(first(last, PvpBattleMsg::BOXTYPE), nullptr);
    EXPECT_EQ(account->getInt("ranking", "arena"), scoreBefore);
    const auto his = battle(drainOther());
    ASSERT_NE(first(his, PvpBattleMsg::END), nullptr);
    EXPECT_EQ(first(his, PvpBattleMsg::END)->result(), PvpBattleMsg::LOSE);

    // Two friends in one team (the other and a lord who answers duels): the duel is one against one, so
    // the begin is refused and nobody goes into a fight.
    sandbox::Account* lord = nullptr;
    for (sandbox::Account* candidate : sandbox::lords::all(*world))
        if (sandbox::lords::traitsOf(*candidate).answersDuel) lord = candidate;
    ASSERT_NE(lord, nullptr);
    account->setText("friend", "list", std::to_string(other->id) + "," + std::to_string(lord->id));
    invite.add_fightlist()->set_id(lord->id);
    call(MessageType::Friend, invite);
    callAsOther(MessageType::Friend, friendMsg(FriendMsg::agreeFight, account->id));
    call(MessageType::Friend, friendMsg(FriendMsg::fightReady));
    callAsOther(MessageType::Friend, friendMsg(FriendMsg::fightReady));
    drain();
    const auto refused = call(MessageType::Friend, friendMsg(FriendMsg::fightBegin));
    EXPECT_EQ(ofType(refused, MessageType::Error).size(), 1u);
    EXPECT_TRUE(battle(refused).empty());
    EXPECT_EQ(arena::Arena::of(*world).fightOf(account->id), nullptr);
}
