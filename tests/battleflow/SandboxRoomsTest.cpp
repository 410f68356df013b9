#include <gtest/gtest.h>

#include "pve/SandboxFixture.h"
#include "sandbox/Records.h"
#include "sandbox/features/arena/RoomReferee.h"

namespace {

using cscommon::MessageType;
namespace fs = std::filesystem;
using sandboxtest::SentFrame;
namespace rooms = sandbox::rooms;
using Msg = QualiyingBattleMsg;

// The ranked rooms over the real damage rule, with the tester as creator and two more players on
// connections of their own: a second fighter and a watcher.
class SandboxRooms : public pvetest::SandboxFixture {
protected:
    void prepareAssets(const fs::path& assets) override {
        SandboxFixture::prepareAssets(assets);
        fs::create_directories(assets / "commonCfg");
        fs::copy(sourceRoot() / "content/battle/files/commonCfg", assets / "commonCfg",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    void SetUp() override {
        SandboxFixture::SetUp();
        if (HasFatalFailure()) return;
        world->bind(account->id, session.get());
        account->role.tieXueLing = 3;
        for (const char* name : {"fighter", "watcher"})
            addPlayer(name, name).account->role.tieXueLing = 3;
    }

    std::vector<Msg> callAs(int i, const Msg& msg) {
        return as(i, [&] { return rooms(call(MessageType::QualiyingBattle, msg)); });
    }
    std::vector<Msg> heardBy(int i) {
        return as(i, [&] { return rooms(drain()); });
    }

    static std::vector<Msg> rooms(const std::vector<SentFrame>& frames) {
        std::vector<Msg> out;
        for (const auto& f : ofType(frames, MessageType::QualiyingBattle))
            out.push_back(f.as<Msg>());
        return out;
    }
    static const Msg* first(const std::vector<Msg>& msgs, Msg::Type type) {
        for (const auto& m : msgs)
            if (m.type() == type) return &m;
        return nullptr;
    }
    static int countOf(const std::vector<Msg>& msgs, Msg::Type type) {
        return static_cast<int>(
            std::count_if(msgs.begin(), msgs.end(), [type](const Msg& m) { return m.type() == type; }));
    }

    static Msg ofType(Msg::Type type, int room = 0) {
        Msg msg;
        msg.set_type(type);
        msg.set_celluid(room);
        return msg;
    }
    using SandboxFixture::ofType;

    static int heroOf(const sandbox::Account* a) { return a->heroes.begin()->first; }

    Msg create() {
        Msg msg = ofType(Msg::CREATE_QUALIYINGCELL);
        msg.set_fightherouid(heroOf(account));
        msg.set_celllevel(Msg::q_Nomal);
        const auto got = rooms(call(MessageType::QualiyingBattle, msg));
        EXPECT_NE(first(got, Msg::BEGIN), nullptr);
        return first(got, Msg::BEGIN) ? *first(got, Msg::BEGIN) : Msg{};
    }

    // The room made by the tester, joined by the fighter and watched by the watcher; every frame read.
    int fullRoom() {
        const int room = create().celluid();
        Msg enter = ofType(Msg::ENTER_FIGHT, room);
        enter.set_fightherouid(heroOf(players[0].account));
        callAs(0, enter);
        callAs(1, ofType(Msg::WATCH_FIGHT, room));
        drain();
        heardBy(0);
        heardBy(1);
        return room;
    }

    Msg hit(int room, int attacker, int victim) const {
        Msg msg = ofType(Msg::ATTACK, room);
        auto* entry = msg.add_attackinfo();
        entry->set_attackid(attacker);
        entry->set_beattackid(victim);
        entry->add_attackpos(1);
        return msg;
    }
};

TEST_F(SandboxRooms, ACreatedRoomBeginsForItsCreatorAndEverybodyHearsTheWholeListNewRoomLast) {
    // Somebody else's room is there first.
    Msg other = ofType(Msg::CREATE_QUALIYINGCELL);
    other.set_fightherouid(heroOf(players[1].account));
    other.set_celllevel(Msg::q_Nomal);
    ASSERT_NE(first(callAs(1, other), Msg::BEGIN), nullptr);
    drain();
    heardBy(0);

    const Msg begin = create();
    ASSERT_EQ(begin.baseinfo_size(), 1);
    EXPECT_EQ(begin.baseinfo(0).roleid(), account->id);
    EXPECT_EQ(begin.curcontroler(), account->id);
    EXPECT_EQ(begin.pvpbg(), rooms::kBackground);
    ASSERT_EQ(begin.posinfo_size(), 1);
    EXPECT_GT(begin.posinfo(0).posx(), 100); // unscaled
    EXPECT_EQ(account->role.tieXueLing, 2);  // a token for the seat

    const auto heard = heardBy(0);
    const Msg* created = first(heard, Msg::CELLCFGINFO_CHANGED);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->cellchangedtype(), Msg::c_Create);
    ASSERT_EQ(created->allcellcfginfo_size(), 2);
    EXPECT_EQ(created->allcellcfginfo(1).celluid(), begin.celluid());
    EXPECT_EQ(created->allcellcfginfo(1).curfightnum(), 1);
    EXPECT_TRUE(created->allcellcfginfo(1).isfight());

    const auto list = rooms(call(MessageType::QualiyingBattle, ofType(Msg::GET_ALL_CELLCFGINFO)));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].allcellcfginfo_size(), 2);
    EXPECT_EQ(list[0].allcellcfginfo(0).celllevel(), Msg::q_Nomal);
}

TEST_F(SandboxRooms, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        int tokens;
        Msg::QUEALIYING_CELL_LEVEL level;
        int heroUid; // 0: the player's own
    } cases[] = {
        {"no token", 0, Msg::q_Nomal, 0},
        {"a low hero in an elite room", 3, Msg::q_Elite, 0},
        {"a hero not his own", 3, Msg::q_Nomal, 999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account->role.tieXueLing = c.tokens;
        Msg msg = ofType(Msg::CREATE_QUALIYINGCELL);
        msg.set_fightherouid(c.heroUid ? c.heroUid : heroOf(account));
        msg.set_celllevel(c.level);
        const auto frames = call(MessageType::QualiyingBattle, msg);
        EXPECT_EQ(ofType(frames, MessageType::Error).size(), 1u);
        EXPECT_TRUE(rooms(frames).empty());
        EXPECT_TRUE(rooms::Rooms::of(*world).rooms().empty());
        EXPECT_EQ(account->role.tieXueLing, c.tokens);
    }
}

TEST_F(SandboxRooms, AJoinerGetsTheRunningBattleThenEveryoneSeesHimEnterAndAWatcherArrive) {
    const int room = create().celluid();
    drain();
    heardBy(0);
    const auto info = callAs(0, ofType(Msg::GET_CELL_FIGHT_INFO, room));
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].type(), Msg::GET_CELL_FIGHT_INFO);
    ASSERT_EQ(info[0].baseinfo_size(), 1);
    EXPECT_EQ(info[0].baseinfo(0).roleid(), account->id);
    EXPECT_TRUE(info[0].baseinfo(0).has_pkheroinfo());

    Msg enter = ofType(Msg::ENTER_FIGHT, room);
    enter.set_fightherouid(heroOf(players[0].account));
    const auto entered = callAs(0, enter);
    const Msg* own = first(entered, Msg::ENTER_FIGHT);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->baseinfo_size(), 1);
    EXPECT_EQ(own->baseinfo(0).roleid(), players[0].account->id);
    EXPECT_NE(own->baseinfo(0).team(), info[0].baseinfo(0).team()); // each for himself
    EXPECT_EQ(own->curcontroler(), account->id);
    const auto seen = rooms(drain());
    ASSERT_NE(first(seen, Msg::ENTER_FIGHT), nullptr);
    ASSERT_NE(first(seen, Msg::CELLCFGINFO_CHANGED), nullptr);
    EXPECT_EQ(first(seen, Msg::CELLCFGINFO_CHANGED)->cellchangedtype(), Msg::c_NewFightRole);

    const auto watched = callAs(1, ofType(Msg::WATCH_FIGHT, room));
    ASSERT_NE(first(watched, Msg::WATCH_FIGHT), nullptr);
    EXPECT_EQ(first(watched, Msg::WATCH_FIGHT)->watchinfo(0).roleid(), players[1].account->id);
    EXPECT_NE(first(rooms(drain()), Msg::WATCH_FIGHT), nullptr);
    const auto list = rooms(call(MessageType::QualiyingBattle, ofType(Msg::GET_ALL_CELLCFGINFO)));
    EXPECT_EQ(list[0].allcellcfginfo(0).curfightnum(), 2);
    EXPECT_EQ(list[0].allcellcfginfo(0).curwatchnum(), 1);
    // The snapshot a later joiner gets holds the watcher too.
    heardBy(1);
    const auto again = callAs(1, ofType(Msg::GET_CELL_FIGHT_INFO, room));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].watchinfo_size(), 1);

    // The creator could not begin a turn alone: a moment after the second fighter came, the turn is his.
    heardBy(0);
    now += rooms::kCompanySeconds;
    for (const auto& hook : world->registry().tickHooks())
        hook(*world);
    const auto opened = heardBy(0);
    const Msg* swap = first(opened, Msg::SWAP_CONTROL);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->curcontroler(), players[0].account->id);
    EXPECT_EQ(swap->curroundnum(), 2);
}

TEST_F(SandboxRooms, TurnsGoRoundWithTheirRoundAndAFallAndTheLastOneStandingCloseTheRoom) {
    const int room = fullRoom();
    const int me = account->id, him = players[0].account->id;

    // Not his turn: ignored.
    EXPECT_TRUE(callAs(0, hit(room, him, me)).empty());
    EXPECT_TRUE(rooms(drain()).empty());

    // A hit: everyone sees it ruled, and the turn passes with the next round.
    const auto ruled = rooms(call(MessageType::QualiyingBattle, hit(room, me, him)));
    const Msg* damage = first(ruled, Msg::DAMAGE);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->damageinfo(0).roleid(), him);
    EXPECT_LT(damage->damageinfo(0).hpoffset(), 0);
    const Msg* swap = first(ruled, Msg::SWAP_CONTROL);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->curcontroler(), him);
    EXPECT_EQ(swap->curroundnum(), 2);
    EXPECT_EQ(first(ruled, Msg::ROLE_BASEINFO_CHANGED), nullptr); // a hit is no kill to announce
    EXPECT_NE(first(heardBy(1), Msg::HP), nullptr);               // the watcher sees it too

    // A POSITION comes back to its sender as well, unconverted.
    Msg rest = ofType(Msg::POSITION, room);
    rest.set_curroundnum(2);
    auto* pos = rest.add_posinfo();
    pos->set_roleid(him);
    pos->set_posx(1000000);
    pos->set_posy(500000);
    const auto rested = callAs(0, rest);
    ASSERT_NE(first(rested, Msg::POSITION), nullptr);
    EXPECT_FLOAT_EQ(first(rested, Msg::POSITION)->posinfo(0).posx(), 1000000);
    // A skill of the one whose turn it is goes to everyone in the room, naming him.
    Msg skill = ofType(Msg::SKILL, room);
    skill.set_skillid("jn_none");
    callAs(0, skill);
    const auto toldSkill = heardBy(1);
    const Msg* used = first(toldSkill, Msg::SKILL);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->curcontroler(), him);
    EXPECT_EQ(used->curroundnum(), 2);
    drain();
    // An action of a round gone by is ignored.
    Msg stale = hit(room, him, me);
    stale.set_curroundnum(1);
    EXPECT_TRUE(callAs(0, stale).empty());

    // Blows until he falls.
    std::vector<Msg> mine, his, watcher;
    Msg pass = ofType(Msg::ATTACK, room);
    for (int turn = 0; turn < 300 && !first(his, Msg::ROLE_DIE); ++turn) {
        heardBy(0);
        callAs(0, pass);
        mine = rooms(call(MessageType::QualiyingBattle, hit(room, me, him)));
        his = heardBy(0);
    }
    // He: his own entry first, so his battle ends, with his gains and the players to follow.
    const Msg* fell = first(his, Msg::ROLE_DIE);
    ASSERT_NE(fell, nullptr);
    ASSERT_EQ(fell->baseinfo_size(), 1);
    EXPECT_EQ(fell->baseinfo(0).roleid(), him);
    EXPECT_EQ(fell->baseinfo(0).roleexp(), rooms::kBaseRoleExp);
    ASSERT_GE(fell->recommendfollow_size(), 1);
    EXPECT_EQ(fell->recommendfollow(0).roleid(), me);
    // I: his fall and exit with my kill, then my own end as the last one standing.
    const Msg* exit = first(mine, Msg::EXIT_FIGHT);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->baseinfo(0).roleid(), him);
    EXPECT_EQ(exit->lastattackroleuid(), me);
    EXPECT_EQ(exit->lastattackrolecurscore(), rooms::kKillScore);
    const Msg* kill = first(mine, Msg::ROLE_BASEINFO_CHANGED);
    ASSERT_NE(kill, nullptr);
    ASSERT_EQ(kill->baseinfo_size(), 1);
    EXPECT_EQ(kill->baseinfo(0).roleid(), me);
    EXPECT_EQ(kill->baseinfo(0).curbekillusername(), players[0].account->role.name);
    EXPECT_GT(kill->baseinfo(0).score(), rooms::kKillScore); // with his hits
    ASSERT_EQ(countOf(mine, Msg::ROLE_DIE), 2);
    const Msg& won =
        *std::find_if(mine.rbegin(), mine.rend(), [](const Msg& m) { return m.type() == Msg::ROLE_DIE; });
    ASSERT_EQ(won.baseinfo_size(), 1);
    EXPECT_EQ(won.baseinfo(0).roleid(), me);
    EXPECT_EQ(won.baseinfo(0).killnum(), 1);
    EXPECT_EQ(won.baseinfo(0).roleexp(), rooms::kBaseRoleExp + rooms::kRoleExpPerKill);
    // The watcher's battle ends with an empty ROLE_DIE; everybody hears the room go.
    watcher = heardBy(1);
    const Msg* over = nullptr;
    for (const Msg& m : watcher)
        if (m.type() == Msg::ROLE_DIE && m.baseinfo_size() == 0) over = &m;
    EXPECT_NE(over, nullptr);
    const Msg* gone = nullptr;
    for (const Msg& m : watcher)
        if (m.type() == Msg::CELLCFGINFO_CHANGED && m.cellchangedtype() == Msg::c_DelCell) gone = &m;
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->celluid(), room);
    EXPECT_TRUE(rooms::Rooms::of(*world).rooms().empty());
}

TEST_F(SandboxRooms, LeavingEndsOnesOwnBattleAndPassesTheTurnOnAndADropLeavesToo) {
    const int room = fullRoom();
    const int me = account->id, him = players[0].account->id;
    // Three fighters: the watcher joins the fight and stops watching first.
    Msg join = ofType(Msg::ENTER_FIGHT, room);
    join.set_fightherouid(heroOf(players[1].account));
    const auto joined = callAs(1, join);
    ASSERT_NE(first(joined, Msg::EXIT_WATCH), nullptr);
    ASSERT_NE(first(joined, Msg::ENTER_FIGHT), nullptr);
    EXPECT_LT(first(joined, Msg::EXIT_WATCH) - joined.data(),
              first(joined, Msg::ENTER_FIGHT) - joined.data());
    heardBy(0);
    drain();

    // I leave during my turn: my battle ends, the turn goes to the next, the others see me go.
    const auto left = rooms(call(MessageType::QualiyingBattle, ofType(Msg::EXIT_FIGHT, room)));
    ASSERT_NE(first(left, Msg::EXIT_FIGHT), nullptr);
    EXPECT_EQ(first(left, Msg::EXIT_FIGHT)->baseinfo(0).roleid(), me);
    const auto seen = heardBy(0);
    ASSERT_NE(first(seen, Msg::EXIT_FIGHT), nullptr);
    EXPECT_EQ(first(seen, Msg::EXIT_FIGHT)->baseinfo(0).roleid(), me);
    ASSERT_NE(first(seen, Msg::SWAP_CONTROL), nullptr);
    EXPECT_EQ(first(seen, Msg::SWAP_CONTROL)->curcontroler(), him);
    ASSERT_NE(rooms::Rooms::of(*world).roomOf(him), nullptr);

    // The fighter drops: the one left has won and the room closes.
    heardBy(1);
    world->unbind(players[0].session.get());
    for (const auto& hook : world->registry().disconnectHooks())
        hook(*world, him);
    const auto last = heardBy(1);
    const Msg* won = first(last, Msg::ROLE_DIE);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->baseinfo(0).roleid(), players[1].account->id);
    EXPECT_TRUE(rooms::Rooms::of(*world).rooms().empty());
}

TEST_F(SandboxRooms, FollowingAPlayerAsksHimToBeFriendsUnderItsOwnAnswer) {
    FriendMsg follow;
    follow.set_type(FriendMsg_Type_QUA_ADD_RECOMMEND);
    follow.set_friendid(players[0].account->id);
    const auto frames = ofType(call(MessageType::Friend, follow), MessageType::Friend);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].as<FriendMsg>().type(), FriendMsg_Type_QUA_ADD_RECOMMEND);
    // Oneself cannot be followed: refused, so the card stays unmarked.
    follow.set_friendid(account->id);
    const auto refused = call(MessageType::Friend, follow);
    EXPECT_TRUE(ofType(refused, MessageType::Friend).empty());
    EXPECT_EQ(ofType(refused, MessageType::Error).size(), 1u);
}

// A line on the ranked room's page goes to the room it names, fighters and watchers alike, and to nobody
// outside; a lord may speak only in the room he is in.
TEST_F(SandboxRooms, ARoomLineReachesTheRoomAndNobodyElse) {
    const int room = fullRoom();
    addPlayer("outsider", "outsider");
    auto say = [this](int roomUid) {
        ChatMsg msg;
        msg.set_type(ChatMsg::PushMsg);
        auto* line = msg.add_chatinfo();
        line->set_chattype(ChatMsg::Qualifying);
        line->set_sendmsg("Strike the east flank!");
        line->set_accepterid(roomUid);
        return call(MessageType::Chat, msg);
    };
    auto chatOf = [this](int i) { return ofType(as(i, [this] { return drain(); }), MessageType::Chat); };
    EXPECT_EQ(ofType(say(room), MessageType::Chat).size(), 1u); // the speaker hears himself
    for (int i : {0, 1}) {
        const auto heard = chatOf(i);
        ASSERT_EQ(heard.size(), 1u) << i;
        EXPECT_EQ(heard[0].as<ChatMsg>().chatinfo(0).sendmsg(), "Strike the east flank!");
        EXPECT_EQ(heard[0].as<ChatMsg>().chatinfo(0).accepterid(), room);
    }
    EXPECT_TRUE(chatOf(2).empty());

    EXPECT_EQ(ofType(say(room + 1), MessageType::Error).size(), 1u);
    EXPECT_EQ(ofType(as(2, [&] { return say(room); }), MessageType::Error).size(), 1u);
    for (int i : {0, 1, 2})
        EXPECT_TRUE(chatOf(i).empty()) << i;
}

} // namespace
