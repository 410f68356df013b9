// A ranked room's battle played from scripted server frames on the real client, once as a fighter and
// once as a watcher: the battle is built from BEGIN, the server names every turn, this client reports
// only the turns it speaks for (with the room and its round), and the server's launches, blood, buffs,
// attributes, newcomers, leavers and end are applied.
#include "FieldBattle.h"
#include "ServerFrames.h"

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleNotification.h"
#include "battle/elements/RigidBody.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/pvp/NetAllStateUserControlManager.h"
#include "battle/room/PWSKillTip.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "support/NetCapture.h"

#include <box2d/box2d.h>

namespace {

using cscommon::MessageType;
using Msg = QualiyingBattleMsg;
constexpr int kOwnRole = 77;
constexpr int kAiRole = 501;
constexpr int kRivalRole = 88;
constexpr int kOtherRole = 89;
constexpr int kRoom = 31;
constexpr int kFrames = 40; // a second

struct RankedRoomBattle : FieldBattleTest {
    std::unique_ptr<NetCapture> net;
    void SetUp() override {
        FieldBattleTest::SetUp();
        userInfo().id = kOwnRole;
        PWSBattleInteract::create();
        net = std::make_unique<NetCapture>();
    }
    void TearDown() override {
        net.reset();
        endBattle();
        PWSBattleInteract::destroy();
        PvpBattleStatistics::getInstance()->battleMode = 0;
        PvpBattleStatistics::getInstance()->roomCreator = false;
        FieldBattleTest::TearDown();
    }
    static Msg of(Msg::Type type) {
        Msg msg;
        msg.set_type(type);
        msg.set_celluid(kRoom);
        return msg;
    }
    static void addRole(Msg& msg, int roleId, int team, bool ai, const char* hero, float x, float y) {
        auto* role = msg.add_baseinfo();
        role->set_roleid(roleId);
        role->set_team(team);
        role->set_isai(ai);
        role->set_name(roleId == kOwnRole ? "Tester" : "Rival");
        role->set_score(10);
        role->set_killnum(1);
        describeHero(*role->mutable_pkheroinfo(), hero);
        addPlaceAndBlood(msg, roleId, x, y);
    }
    void deliver(const Msg& msg, int frames = 1) {
        net->deliver(MessageType::QualiyingBattle, msg);
        runtime->step(frames);
    }
    void turnTo(int roleId, int round) {
        Msg swap = of(Msg::SWAP_CONTROL);
        swap.set_curcontroler(roleId);
        swap.set_curroundnum(round);
        swap.set_swaponetime(20);
        deliver(swap, 3 * kFrames);
    }
    std::vector<Msg> sent(Msg::Type type) const {
        return sentOfKind<Msg>(*net, MessageType::QualiyingBattle, type);
    }
    static NetAllStateUserControlManager* room() {
        return dynamic_cast<NetAllStateUserControlManager*>(battleUsers());
    }
    static Controller* hero(int uid) {
        auto* controls = ElementsControlerManager::getInstance();
        return controls ? controls->getControler(uid) : nullptr;
    }
    // Whether the kill tips show the room score, the points and the exit button.
    static bool tipShowsScores() {
        BattleHudView* hud = BattleHudView::current();
        if (!hud) return false;
        PWSKillTip* tip = nullptr;
        for (const auto& child : hud->hudNode()->getChildren())
            if ((tip = dynamic_cast<PWSKillTip*>(child.get()))) break;
        if (!tip) return false;
        bool shown = true;
        for (const char* name : {"Image_1", "Image_2", "Button_1"}) {
            eng::Node* node = tip->getRoot()->findDescendant(name);
            shown = shown && node && node->isVisible();
        }
        return shown;
    }
    // Lets a launch get going, then waits until every body rests (bounded).
    void settle() {
        runtime->step(kFrames / 4);
        for (int i = 0; i < 30 * kFrames && !room()->isAllPlayerStopMove(); ++i)
            runtime->step(1);
        runtime->step(kFrames / 2);
    }
};

TEST_F(RankedRoomBattle, AFighterReportsOnlyTheTurnsHeSpeaksFor) {
    // The player made the room: its battle begins with him, and nobody is waited for.
    PvpBattleStatistics::getInstance()->battleMode = PvpBattleStatistics::kModeRankedFight;
    PvpBattleStatistics::getInstance()->roomCreator = true;
    EventCounter events({DataChange::RankedRoomBattleCreated, DataChange::RankedRoomFighterEntered,
                         DataChange::RankedRoomFightEnded, DataChange::RankedRoomFighterLeft});
    Msg begin = of(Msg::BEGIN);
    addRole(begin, kOwnRole, 1, false, "zhangFei", 360, 300);
    addRole(begin, kAiRole, 2, true, "guanYu", 200, 1000);
    addRole(begin, kRivalRole, 3, false, "zhangFei", 520, 1000);
    begin.set_curcontroler(kOwnRole);
    begin.set_curroundnum(1);
    begin.set_battletotaltime(300);
    begin.set_pvpbg("zc002");
    deliver(begin);
    ASSERT_NE(Battle::getInstance(), nullptr);
    EXPECT_EQ(Battle::getInstance()->getBattleType(), BattleType::RankedRoom);
    EXPECT_EQ(events.count(DataChange::RankedRoomBattleCreated), 1);
    ASSERT_NE(room(), nullptr);
    ASSERT_NE(room()->getSelf(), nullptr);
    EXPECT_EQ(room()->getSelf()->getHCtrl(), TeamSelf);
    EXPECT_EQ(PvpBattleStatistics::getInstance()->curRoomUid, kRoom);
    EXPECT_TRUE(tipShowsScores());
    runtime->step(4 * kFrames); // the battle's start after BEGIN, then its opening zoom
    EXPECT_TRUE(room()->getIsStartControllers());
    EXPECT_FALSE(room()->isAllAI());

    // The own turn: the aim's start goes out turned and scaled, with the room and the server's round.
    turnTo(kOwnRole, 2);
    EXPECT_EQ(room()->getCurRound_Pws(), 2);
    const auto aims = sent(Msg::MOVE);
    ASSERT_FALSE(aims.empty());
    EXPECT_EQ(aims.back().celluid(), kRoom);
    EXPECT_EQ(aims.back().curroundnum(), 2);
    const eng::Vec2 wire = PvpUtils::getInstance()->toWire(room()->getPushStartPos());
    EXPECT_FLOAT_EQ(aims.back().powerx(), wire.x);
    EXPECT_FLOAT_EQ(aims.back().powery(), wire.y);

    // The own launch goes out as aimed, turned and times 10000; the resting places follow, unturned.
    PowerInfo push{.pushPoint = room()->getPushStartPos(), .force = {30, 40}};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
    const auto launches = sent(Msg::START);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_FLOAT_EQ(launches[0].powerx(), -300000);
    EXPECT_FLOAT_EQ(launches[0].powery(), -400000);
    settle();
    const auto places = sent(Msg::POSITION);
    ASSERT_EQ(places.size(), 1u);
    ASSERT_EQ(places[0].posinfo_size(), 3);
    const b2Vec2 own = room()->getSelf()->getRigidCtrl()->getRigid()->getBody()->GetPosition();
    bool ownListed = false;
    for (const auto& place : places[0].posinfo())
        if (place.roleid() == kOwnRole) {
            ownListed = true;
            EXPECT_NEAR(place.posx(), own.x * kPointsPerMetre * 10000, 20000);
            EXPECT_NEAR(place.posy(), own.y * kPointsPerMetre * 10000, 20000);
        }
    EXPECT_TRUE(ownListed);

    // The computer's turn: a fighter's client decides the launch and sends it; the server relays it and
    // the hero goes after the delay that came with it.
    const int aiUid = 3001;
    turnTo(kAiRole, 3);
    const auto decided = sent(Msg::START);
    ASSERT_EQ(decided.size(), 2u);
    EXPECT_GE(decided[1].swaponetime(), 1);
    EXPECT_LE(decided[1].swaponetime(), 3);
    const b2Vec2 before = hero(aiUid)->getRigidCtrl()->getRigid()->getBody()->GetPosition();
    Msg relayed = of(Msg::START);
    relayed.set_powerx(decided[1].powerx());
    relayed.set_powery(decided[1].powery());
    relayed.set_aipowerx(decided[1].aipowerx());
    relayed.set_aipowery(decided[1].aipowery());
    relayed.set_swaponetime(decided[1].swaponetime());
    deliver(relayed, 4 * kFrames);
    const b2Vec2 after = hero(aiUid)->getRigidCtrl()->getRigid()->getBody()->GetPosition();
    EXPECT_GT((after - before).Length(), 0.01f);
    settle();
    EXPECT_EQ(sent(Msg::POSITION).size(), 2u); // the computer's turn is reported by a fighter

    // Another player's turn is reported by his own client, not here.
    turnTo(kRivalRole, 4);
    Msg theirs = of(Msg::START);
    theirs.set_powerx(-20000);
    theirs.set_powery(-10000);
    deliver(theirs);
    settle();
    EXPECT_EQ(sent(Msg::START).size(), 2u);
    EXPECT_EQ(sent(Msg::POSITION).size(), 2u);

    // The server's rulings: blood, a buff, an attribute; its snapshot applies on any turn.
    Msg hp = of(Msg::HP);
    auto* blood = hp.add_hpinfo();
    blood->set_roleid(kAiRole);
    blood->set_curhp(450);
    blood->set_maxhp(900);
    deliver(hp);
    EXPECT_FLOAT_EQ(hero(aiUid)->readReal(AttrXue), 450);
    Msg buff = of(Msg::BUFF);
    auto* b = buff.add_buffinfo();
    b->set_roleid(kRivalRole);
    b->set_buffid("buff_xuanYun");
    b->set_isadd(true);
    deliver(buff);
    EXPECT_TRUE(hero(3002)->getSkillCtrl()->getBuffs().contains("buff_xuanYun"));
    Msg attr = of(Msg::ATTRIBUTE);
    auto* a = attr.add_attrinfo();
    a->set_roleid(kRivalRole);
    a->set_attrid(cscommon::AttrForbidMove);
    a->set_val(1);
    deliver(attr);
    EXPECT_TRUE(dynamic_cast<UserController*>(hero(3002))->forbid_move);
    Msg snapshot = of(Msg::POSITION);
    auto* at = snapshot.add_posinfo();
    at->set_roleid(kOwnRole);
    at->set_posx(400 * 10000.0f);
    at->set_posy(500 * 10000.0f);
    deliver(snapshot);
    const b2Vec2 placed = room()->getSelf()->getRigidCtrl()->getRigid()->getBody()->GetPosition();
    EXPECT_NEAR(placed.x * kPointsPerMetre, 400, 1);
    EXPECT_NEAR(placed.y * kPointsPerMetre, 500, 1);

    // A newcomer enters with a controller of his own; a leaver's hero leaves the field.
    Msg enter = of(Msg::ENTER_FIGHT);
    addRole(enter, kOtherRole, 4, false, "guanYu", 600, 700);
    enter.set_curcontroler(kRivalRole);
    deliver(enter, kFrames);
    EXPECT_EQ(events.count(DataChange::RankedRoomFighterEntered), 1);
    EXPECT_EQ(room()->getControlers().size(), 4u);
    Msg leave = of(Msg::EXIT_FIGHT);
    addRole(leave, kRivalRole, 3, false, "zhangFei", 0, 0);
    deliver(leave, 2);
    EXPECT_EQ(events.count(DataChange::RankedRoomFighterLeft), 1);
    EXPECT_EQ(hero(3002), nullptr);
    EXPECT_NE(Battle::getInstance()->getBattleControl(), nullptr);
    EXPECT_TRUE(Battle::getInstance()->getBattleControl()->isStarted());

    shot("ranked-room");

    // The player's own exit ends his battle.
    Msg mine = of(Msg::EXIT_FIGHT);
    addRole(mine, kOwnRole, 1, false, "zhangFei", 0, 0);
    deliver(mine);
    EXPECT_EQ(events.count(DataChange::RankedRoomFightEnded), 1);
    EXPECT_FALSE(PvpBattleStatistics::getInstance()->isExcutedBattleBegin());
    EXPECT_FALSE(Battle::getInstance() && Battle::getInstance()->getBattleControl()->isStarted());
}

TEST_F(RankedRoomBattle, AWatcherReportsOnlyOnceNoPlayerIsLeft) {
    PvpBattleStatistics::getInstance()->battleMode = PvpBattleStatistics::kModeRankedWatch;
    EventCounter events({DataChange::RankedRoomWatchEnded});
    Msg join = of(Msg::GET_CELL_FIGHT_INFO);
    addRole(join, kRivalRole, 3, false, "zhangFei", 360, 300);
    addRole(join, kAiRole, 2, true, "guanYu", 360, 1000);
    join.set_curcontroler(kRivalRole);
    join.set_curroundnum(5);
    join.set_pvpbg("zc002");
    deliver(join);
    ASSERT_NE(Battle::getInstance(), nullptr);
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(room()->getSelf(), nullptr);
    EXPECT_FALSE(tipShowsScores());            // a watcher has no score and no exit of a fighter
    const auto hello = sent(Msg::WATCH_FIGHT); // the server learns that a watcher is here
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0].celluid(), kRoom);
    Msg welcome = of(Msg::WATCH_FIGHT); // the server adds the watcher, which ends his wait
    auto* watcher = welcome.add_watchinfo();
    watcher->set_roleid(kOwnRole);
    watcher->set_rolename("Tester");
    deliver(welcome);
    runtime->step(4 * kFrames);

    // A player's turn, watched: neither his launch nor his resting places go out from here.
    turnTo(kRivalRole, 6);
    Msg theirs = of(Msg::START);
    theirs.set_powerx(-20000);
    theirs.set_powery(-10000);
    deliver(theirs);
    settle();
    EXPECT_TRUE(sent(Msg::START).empty());
    EXPECT_TRUE(sent(Msg::POSITION).empty());

    // Once the player has left, the watcher speaks for the computer's heroes.
    Msg leave = of(Msg::EXIT_FIGHT);
    addRole(leave, kRivalRole, 3, false, "zhangFei", 0, 0);
    deliver(leave, 2);
    EXPECT_TRUE(room()->isAllAI());
    turnTo(kAiRole, 7);
    const auto decided = sent(Msg::START);
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0].curroundnum(), 7);
    const size_t reported = sent(Msg::POSITION).size();
    deliver(decided[0], 4 * kFrames); // the server relays the decided launch to everybody
    settle();
    EXPECT_EQ(sent(Msg::POSITION).size(), reported + 1);

    shot("ranked-room-watch");

    // The watcher's own exit ends his watch and leaves nothing behind that would block the next battle.
    Msg bye = of(Msg::EXIT_WATCH);
    auto* me = bye.add_watchinfo();
    me->set_roleid(kOwnRole);
    deliver(bye);
    EXPECT_EQ(events.count(DataChange::RankedRoomWatchEnded), 1);
    EXPECT_FALSE(PvpBattleStatistics::getInstance()->isExcutedBattleBegin());
}

// The server hands a newcomer his turn a moment after he is in the battle; on a slow machine that turn
// may arrive before the client has finished taking him in (the battle's start, or his entry, both follow
// their message a little later). The turn handed over meanwhile stands: his own turn begins.
struct RankedRoomJoiner : RankedRoomBattle {
    void turnComesAtOnce(bool watchedFirst) {
        PvpBattleStatistics::getInstance()->battleMode = PvpBattleStatistics::kModeRankedFight;
        Msg first = of(watchedFirst ? Msg::GET_CELL_FIGHT_INFO : Msg::BEGIN);
        addRole(first, kRivalRole, 3, false, "zhangFei", 360, 300);
        if (!watchedFirst) addRole(first, kOwnRole, 1, false, "guanYu", 560, 1000);
        first.set_curcontroler(kRivalRole);
        first.set_curroundnum(3);
        first.set_battletotaltime(300);
        first.set_pvpbg("zc002");
        deliver(first);
        ASSERT_NE(room(), nullptr);
        if (watchedFirst) {
            runtime->step(4 * kFrames);
            Msg enter = of(Msg::ENTER_FIGHT);
            addRole(enter, kOwnRole, 1, false, "guanYu", 560, 1000);
            enter.set_curcontroler(kRivalRole);
            enter.set_curroundnum(3);
            deliver(enter);
        }
        Msg swap = of(Msg::SWAP_CONTROL);
        swap.set_curcontroler(kOwnRole);
        swap.set_curroundnum(4);
        swap.set_swaponetime(20);
        deliver(swap, 4 * kFrames);
        ASSERT_NE(room()->getSelf(), nullptr);
        EXPECT_EQ(room()->getCur(), room()->getSelf());
        EXPECT_EQ(room()->getCurRound_Pws(), 4);
        const auto aims = sent(Msg::MOVE); // his turn began: the start of his aim goes out
        ASSERT_FALSE(aims.empty());
        EXPECT_EQ(aims.back().curroundnum(), 4);
    }
};

TEST_F(RankedRoomJoiner, HisTurnComingBeforeTheBattleHasStartedIsHis) {
    turnComesAtOnce(false);
}

TEST_F(RankedRoomJoiner, HisTurnComingBeforeHisEntryIsTakenInIsHis) {
    turnComesAtOnce(true);
}

} // namespace
