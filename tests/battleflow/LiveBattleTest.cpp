// A live one-on-one battle played from scripted server frames on the real client: the battle is built
// from BEGIN, turns follow the server, the own aim and launch go out mirrored and scaled by 10000, the
// server's blood is applied, and the end is stored.
#include "FieldBattle.h"
#include "ServerFrames.h"

#include "battle/ai/AiController.h"
#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/Battle.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/controls/TimeControl.h"
#include "battle/hud/field/BattleGround.h"
#include "battle/net/PvpBattleInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/login/ReconnectManager.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "support/NetCapture.h"
#include "ui/MessageBoxKv.h"

#include <algorithm>

namespace {

using cscommon::MessageType;
constexpr int kOwnRole = 77;
constexpr int kOpponentRole = 88;

struct LiveBattle : FieldBattleTest {
    std::unique_ptr<NetCapture> net;
    void SetUp() override {
        FieldBattleTest::SetUp();
        userInfo().id = kOwnRole;
        PvpBattleInteract::create();
        net = std::make_unique<NetCapture>();
    }
    void TearDown() override {
        net.reset();
        endBattle();
        PvpBattleInteract::destroy();
        FieldBattleTest::TearDown();
    }
    static PvpBattleMsg message(PvpBattleMsg::Type type) {
        PvpBattleMsg msg;
        msg.set_type(type);
        msg.set_retcode(PvpBattleMsg::PvpRetCode_OK);
        return msg;
    }
    static void addRole(PvpBattleMsg& msg, int roleId, int team, const char* hero, float x, float y) {
        auto* role = msg.add_baseinfo();
        role->set_roleid(roleId);
        role->set_team(team);
        role->set_name(roleId == kOwnRole ? "Tester" : "Rival");
        describeHero(*role->add_heroinfo(), hero);
        addPlaceAndBlood(msg, roleId, x, y);
    }
    void deliver(const PvpBattleMsg& msg) {
        net->deliver(MessageType::PvpBattle, msg);
        runtime->step(1);
    }
    std::vector<PvpBattleMsg> sent(PvpBattleMsg::Type type) const {
        return sentOfKind<PvpBattleMsg>(*net, MessageType::PvpBattle, type);
    }
    static UserControlerManager* users() { return battleUsers(); }
};

TEST_F(LiveBattle, ServerFramesDriveTheBattleAndTheOwnActionsGoOutInItsView) {
    PvpBattleMsg begin = message(PvpBattleMsg::BEGIN);
    addRole(begin, kOwnRole, 1, "zhangFei", 540, 420);
    addRole(begin, kOpponentRole, 2, "guanYu", 540, 1500);
    begin.set_curcontroler(kOwnRole);
    begin.set_battletotaltime(300);
    deliver(begin);
    runtime->step(10);
    Battle* battle = Battle::getInstance();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getBattleType(), BattleType::LivePvp);
    EXPECT_EQ(ReconnectManager::getUserStateDuringGame(), UserStateDuringGame::PvpFighting);
    ASSERT_NE(users(), nullptr);
    ASSERT_NE(users()->getSelf(), nullptr);
    EXPECT_EQ(users()->getSelf()->getHCtrl(), 1001);

    // A second BEGIN while the battle runs changes nothing.
    deliver(begin);
    EXPECT_EQ(Battle::getInstance(), battle);
    runtime->step(160); // the opening zoom; then the battle runs

    // The server gives the own hero the turn: the aim's start goes out in the server's view.
    PvpBattleMsg turn = message(PvpBattleMsg::SWAP_CONTROL);
    turn.set_curcontroler(kOwnRole);
    deliver(turn);
    runtime->step(120);
    const auto aims = sent(PvpBattleMsg::MOVE);
    ASSERT_FALSE(aims.empty());
    const eng::Vec2 start = users()->getPushStartPos();
    const eng::Vec2 wire = PvpUtils::getInstance()->toWire(start);
    EXPECT_FLOAT_EQ(aims.back().powerx(), wire.x);
    EXPECT_FLOAT_EQ(aims.back().powery(), wire.y);

    // The own launch goes out unscaled by the hero's attributes, turned and times 10000.
    PowerInfo push{.pushPoint = start, .force = {3, 4}};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
    const auto launches = sent(PvpBattleMsg::START);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_FLOAT_EQ(launches[0].powerx(), -30000);
    EXPECT_FLOAT_EQ(launches[0].powery(), -40000);

    // The opponent's turn and launch come from the server; this client sends no launch of his. The turn's
    // wind is its power turned clockwise by its angle, then seen from this side of the field.
    std::vector<eng::Vec2> winds;
    int listener = 0;
    BattleNotification::getInstance()->registeEvent(
        BattleEventType::Wind, &listener,
        [&winds](void*, void*, void* wind) { winds.push_back(*static_cast<eng::Vec2*>(wind)); });
    PvpBattleMsg other = message(PvpBattleMsg::SWAP_CONTROL);
    other.set_curcontroler(kOpponentRole);
    other.set_windpower(2);
    other.set_windangle(90);
    other.set_swaponetime(17);
    deliver(other);
    BattleNotification::getInstance()->unregisteAll(&listener);
    // The round clock counts the new turn's seconds.
    auto* hud = dynamic_cast<BattleControlLayer*>(BattleHudView::current());
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->getTimeCtrl(), nullptr);
    EXPECT_EQ(hud->getTimeCtrl()->getRoundLeftTime(), 17);
    ASSERT_EQ(winds.size(), 1u);
    eng::Vec2 expected{2, 0};
    PvpUtils::getInstance()->vectorS2C(expected);
    EXPECT_NEAR(winds[0].x, expected.x, 1e-4f);
    EXPECT_NEAR(winds[0].y, expected.y, 1e-4f);
    runtime->step(120);
    PvpBattleMsg theirs = message(PvpBattleMsg::START);
    theirs.set_powerx(-20000);
    theirs.set_powery(-10000);
    deliver(theirs);
    EXPECT_EQ(sent(PvpBattleMsg::START).size(), 1u);

    // The server's blood is the battle's.
    PvpBattleMsg hp = message(PvpBattleMsg::HP);
    auto* info = hp.add_hpinfo();
    info->set_roleid(kOpponentRole);
    info->set_curhp(450);
    info->set_maxhp(900);
    deliver(hp);
    Controller* rival = ElementsControlerManager::getInstance()->getControler(3001);
    ASSERT_NE(rival, nullptr);
    EXPECT_FLOAT_EQ(rival->readReal(AttrXue), 450);

    // A blow of the danger area's spikes bursts them at the server's point, nine cells about it.
    auto* field = dynamic_cast<BattleGround*>(BattleGroundView::current());
    ASSERT_NE(field, nullptr);
    const auto spikes = [field] {
        return std::count_if(field->getChildren().begin(), field->getChildren().end(),
                             [](const auto& c) { return c->getLocalZOrder() == BattleGround::kSpikeZ; });
    };
    for (const int type : {0, 3}) {
        PvpBattleMsg blow = message(PvpBattleMsg::DAMAGE);
        auto* damage = blow.add_damageinfo();
        damage->set_roleid(kOpponentRole);
        damage->set_hpoffset(-20);
        damage->set_damagetype(type);
        damage->set_posx(540);
        damage->set_posy(1500);
        deliver(blow);
        EXPECT_EQ(spikes(), type == 3 ? 9 : 0) << type;
    }

    // The opponent's connection comes and goes: his offline mark follows.
    HeroRigidBody* rivalBody =
        ElementsManager::getInstance()->getPlayersManager()->getHero(3001)->getHeroRigid();
    eng::Node* offline = rivalBody->getChildByTag(PlayersManager::kOfflineTag);
    ASSERT_NE(offline, nullptr);
    for (const bool away : {true, false}) {
        PvpBattleMsg arp = message(PvpBattleMsg::ROLEARP);
        arp.set_arproleid(kOpponentRole);
        arp.set_isarp(away);
        deliver(arp);
        EXPECT_EQ(offline->isVisible(), away);
    }

    shot("live-battle");

    PvpBattleMsg end = message(PvpBattleMsg::END);
    end.set_result(PvpBattleMsg::LOSE);
    deliver(end);
    EXPECT_EQ(PvpBattleStatistics::getInstance()->getBattleEndType(), BattleEndType::Lose);
    // The battle is over, its result comes next: a lost connection resumes nothing.
    EXPECT_EQ(ReconnectManager::getUserStateDuringGame(), UserStateDuringGame::PvpOver);
    EXPECT_FALSE(PvpBattleStatistics::getInstance()->isExcutedBattleBegin());
}

// The player gives up a fight he did not take up again: his END, then the server's.
TEST_F(LiveBattle, AnEndWithoutABattleStillLeavesTheFight) {
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpFighting);
    net->sent.clear();
    PvpBattleInteract::getInstance()->sendGiveUpBattle();
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].type, MessageType::PvpBattle);
    EXPECT_EQ(net->sent[0].as<PvpBattleMsg>().type(), PvpBattleMsg::END);
    EXPECT_EQ(net->sent[0].payload.size(), 2u); // the type alone
    PvpBattleMsg end = message(PvpBattleMsg::END);
    end.set_result(PvpBattleMsg::WIN);
    end.set_pktype(1);
    deliver(end);
    EXPECT_EQ(ReconnectManager::getUserStateDuringGame(), UserStateDuringGame::PvpOver);
    EXPECT_EQ(PvpBattleStatistics::getInstance()->pvpMode, 1);
}

TEST_F(LiveBattle, AnOpponentsEscapeIsToldForAMoment) {
    deliver(message(PvpBattleMsg::ESCAPE));
    ASSERT_NE(scene()->getChildByName(MessageBoxKv::kNodeName), nullptr);
    runtime->step(20);
    shot("escape");
    runtime->step(70); // a little over two seconds in all
    EXPECT_EQ(scene()->getChildByName(MessageBoxKv::kNodeName), nullptr);
}

TEST_F(LiveBattle, EscapeNoticesReplaceEachOtherAndLeaveOtherBoxesStanding) {
    const auto boxes = [this] {
        int n = 0;
        for (const auto& child : scene()->getChildren())
            n += child->getName() == MessageBoxKv::kNodeName;
        return n;
    };
    ASSERT_TRUE(MessageBoxKv::show("Leave the arena?", BtnType::EnsureCancel));
    for (int escape = 0; escape < 3; ++escape) {
        deliver(message(PvpBattleMsg::ESCAPE));
        runtime->step(10);
    }
    EXPECT_EQ(boxes(), 2); // the question and one escape notice
    runtime->step(90);
    EXPECT_EQ(boxes(), 1);
    EXPECT_NE(dynamic_cast<MessageBoxKv*>(scene()->getChildByName(MessageBoxKv::kNodeName)), nullptr);
}

// A team fight against virtual fighters: the BEGIN of four gives each his team's code, the player's
// client plays the three others, and each of them goes for the other side: those against the player for
// his own hero while it stands, then for his friend; the friend for the nearest of them.
TEST_F(LiveBattle, TheVirtualFightersOfATeamFightGoForTheOtherSide) {
    constexpr int kFriend = -2, kNear = -1, kFar = -3;
    PvpBattleMsg begin = message(PvpBattleMsg::BEGIN);
    addRole(begin, kOwnRole, 1, "zhangFei", 400, 420);
    addRole(begin, kFriend, 1, "guanYu", 800, 420);
    addRole(begin, kNear, 2, "zhangFei", 800, 1000);
    addRole(begin, kFar, 2, "guanYu", 400, 1600);
    for (int i = 1; i < 4; ++i)
        begin.mutable_baseinfo(i)->set_isvirtualrole(true);
    begin.set_curcontroler(kOwnRole);
    deliver(begin);
    runtime->step(10);
    ASSERT_NE(Battle::getInstance(), nullptr);
    EXPECT_EQ(Battle::getInstance()->getBattleType(), BattleType::VirtualPvp);
    ASSERT_NE(users(), nullptr);
    const auto controllerOf = [](int roleId) -> Controller* {
        int uid = 0;
        if (!ElementsUidMaker::getInstance()->getElemUid(roleId, uid)) return nullptr;
        return ElementsControlerManager::getInstance()->getControler(uid);
    };
    Controller* own = controllerOf(kOwnRole);
    auto* ally = dynamic_cast<NetAiController*>(controllerOf(kFriend));
    auto* nearer = dynamic_cast<NetAiController*>(controllerOf(kNear));
    auto* farther = dynamic_cast<NetAiController*>(controllerOf(kFar));
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(ally && nearer && farther);
    EXPECT_EQ(own->getTeam(), TeamSelf);
    EXPECT_EQ(ally->getTeam(), TeamFriend);
    EXPECT_EQ(nearer->getTeam(), TeamEnemy);
    EXPECT_EQ(farther->getTeam(), TeamEnemy);
    EXPECT_EQ(ally->opponent(), nearer);
    EXPECT_EQ(nearer->opponent(), own);
    EXPECT_EQ(farther->opponent(), own);

    // The player's hero falls (the server tells a fallen hero's blood below zero): the other side goes
    // for his friend.
    PvpBattleMsg blood = message(PvpBattleMsg::HP);
    auto* hp = blood.add_hpinfo();
    hp->set_roleid(kOwnRole);
    hp->set_curhp(-1);
    hp->set_maxhp(1000);
    runtime->step(160); // the opening zoom; then the battle runs
    deliver(blood);
    runtime->step(10);
    EXPECT_EQ(users()->getSelf(), nullptr);
    EXPECT_EQ(nearer->opponent(), ally);
    EXPECT_EQ(farther->opponent(), ally);
}

TEST(LiveBattleNames, NamesFromTheWireStayInsideTheSearchPaths) {
    for (const char* bad : {"", "/etc/passwd", "../secret", "a/../../b", "a\\b"})
        EXPECT_FALSE(PvpBattleInteract::isSafeName(bad)) << bad;
    EXPECT_TRUE(PvpBattleInteract::isSafeName("zhangFei"));
}

} // namespace
