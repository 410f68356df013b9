// The blood battle's and bandit suppression's flows on a real field: a battle that stands on its own ends
// and reports by its own rules, and the bandits' drops appear where they fell, in order.
#include "BattleFixture.h"

#include "battle/flow/BloodBattleControls.h"
#include "battle/flow/JFDiaoLuoControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "features/pve/JFDataInteract.h"
#include "features/pve/PveXZDataInteract.h"
#include "support/NetCapture.h"
#include "ui/WaitingFor.h"

using namespace battletest;

namespace {
constexpr int kEnemy = 4001;

class ModeFlows : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        PveBattleStatistics::create();
    }
    void TearDown() override {
        mode.reset();
        JFDiaoLuoControl::destroy();
        PveBattleStatistics::destroy();
        PveXZDataInteract::destroy();
        JFDataInteract::destroy();
        backPack().cleanup();
        FieldFixture::TearDown();
    }
    // Two heroes, the own one with the blood given, and the mode's flow started over them.
    template <class Flow> void fight(float ownBlood) {
        build({player(TeamSelf, "guanYu", 400, 720, ownBlood), player(TeamCapturable, "caoCao1", 1000, 720)});
        mode = Flow::create();
        ASSERT_TRUE(mode->init());
        ASSERT_TRUE(mode->startBattle());
    }
    // A hero leaves the field as a fallen one does: out of the turns, then the death is heard.
    void fall(int uid) {
        const eng::Vec2 at = position(uid);
        users()->removeControler(uid);
        ElemDieInfo info{uid, at.x, at.y, {}, ElementsUidMaker::teamOfUid(uid), -1};
        BattleNotification::getInstance()->notificationEvent(BattleEventType::ElemDie, nullptr, nullptr,
                                                             &info);
    }
    std::vector<NetCapture::Frame> sent(cscommon::MessageType type) const {
        std::vector<NetCapture::Frame> out;
        for (const auto& frame : net.sent)
            if (frame.type == type) out.push_back(frame);
        return out;
    }
    std::unique_ptr<HRDBattleControl> mode;
    NetCapture net;
};

TEST_F(ModeFlows, ABloodBattleWonReportsTheBloodLeftOfTheMaximumBeforeIt) {
    cscommon::WuJiangAttribute before;
    before.data.xue = {120, 120, -1};
    PveBattleStatistics::getInstance()->initPreHeroInfo(10, before);
    fight<HRDBattleControl>(120);
    hero(TeamSelf)->setAttribute(ClientAttributeType::Data, AttrXue, common::Value::ofReal(45));
    // Its maximum grew during the fight; the fraction still counts against the maximum before it.
    hero(TeamSelf)->setAttribute(ClientAttributeType::Data, AttrXueMax, common::Value::ofReal(200));
    fall(kEnemy);
    const auto reports = sent(cscommon::MessageType::Xuezhan);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].as<XuezhanMsg>().type(), XuezhanMsg::WIN);
    EXPECT_FLOAT_EQ(reports[0].as<XuezhanMsg>().lefthppercent(), 37.5f);
    EXPECT_EQ(PveBattleStatistics::getInstance()->getBattleEndType(), BattleEndType::Win);
    // Both sides falling later in the same fight reports nothing more.
    fall(TeamSelf);
    EXPECT_EQ(sent(cscommon::MessageType::Xuezhan).size(), 1u);
}

TEST_F(ModeFlows, LosingOrATieReportsALoss) {
    for (const bool tie : {false, true}) {
        SCOPED_TRACE(tie ? "tie" : "loss");
        fight<JFBattleControl>(2000);
        if (tie) users()->removeControler(kEnemy);
        fall(TeamSelf);
        const auto reports = sent(cscommon::MessageType::Jiaofei);
        ASSERT_FALSE(reports.empty());
        const auto end = reports.back().as<JiaofeiMsg>();
        EXPECT_EQ(end.type(), JiaofeiMsg::END);
        EXPECT_EQ(end.fight_rslt(), JiaofeiMsg::LOSE);
        EXPECT_EQ(PveBattleStatistics::getInstance()->getBattleEndType(), BattleEndType::Lose);
        mode.reset();
        JFDiaoLuoControl::destroy();
        ElementsManager::destroy();
        ElementsControlerManager::destroy();
        net.sent.clear();
    }
}

TEST_F(ModeFlows, ABanditResultWaitsVisiblyForTheServersGains) {
    withGround();
    fight<JFBattleControl>(2000);
    auto waiting = [this] { return scene->getChildByName(WaitingFor::kNodeName) != nullptr; };
    EXPECT_FALSE(waiting());
    fall(kEnemy);
    ASSERT_EQ(sent(cscommon::MessageType::Jiaofei).back().as<JiaofeiMsg>().type(), JiaofeiMsg::END);
    // The field stands still until the answer: the overlay says so and goes when the gains come.
    EXPECT_TRUE(waiting());
    DataChangeNotification::getInstance()->notification(DataChange::BanditGainsReceived);
    eng::Director::get().runFrame(0.025f);
    EXPECT_FALSE(waiting());
}

TEST_F(ModeFlows, RoundEndsCountTheModesOwnRounds) {
    fight<HRDBattleControl>(2000);
    for (int i = 0; i < 3; ++i)
        BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundEnd, uidArg(TeamSelf));
    EXPECT_EQ(mode->getPreRound(), 2);
}

TEST_F(ModeFlows, DropsAppearInOrderWhereTheBanditsFellAndArePickedUpOnce) {
    withGround();
    build({player(TeamSelf, "guanYu", 400, 720), player(TeamCapturable, "caoCao1", 1000, 720)});
    ASSERT_NE(JFDiaoLuoControl::create(), nullptr);
    auto purse = std::make_unique<GoodsInfo>();
    purse->uid = 42;
    purse->id = "dj_qianDaiM";
    purse->gdsType = cscommon::GoodsProp;
    backPack().addItem(std::move(purse));
    auto* bus = BattleNotification::getInstance();
    // Two kills before the first reply; a friend's fall drops nothing.
    for (auto [x, y] : {std::pair{100.f, 200.f}, std::pair{300.f, 400.f}}) {
        ElemDieInfo info{kEnemy, x, y, {}, TeamCapturable, -1};
        bus->notificationEvent(BattleEventType::ElemDie, nullptr, nullptr, &info);
    }
    ElemDieInfo ally{2001, 5, 5, {}, TeamFriend, 3};
    bus->notificationEvent(BattleEventType::ElemDie, nullptr, nullptr, &ally);
    EXPECT_EQ(sent(cscommon::MessageType::Jiaofei).size(), 2u); // each kill told to the server
    JFDiaoLuoControl* drops = JFDiaoLuoControl::getInstance();
    ASSERT_EQ(drops->pendingDrops(), 2u);

    auto icons = [this] {
        std::vector<eng::Button*> out;
        for (eng::Node* child : ground->getChildren())
            if (auto* b = dynamic_cast<eng::Button*>(child)) out.push_back(b);
        return out;
    };
    int unknown = 7;
    DataChangeNotification::getInstance()->notificationParam(DataChange::BanditKillDrop, &unknown);
    EXPECT_TRUE(icons().empty()); // goods the backpack does not hold show nothing and keep the place
    EXPECT_EQ(drops->pendingDrops(), 2u);
    int known = 42;
    DataChangeNotification::getInstance()->notificationParam(DataChange::BanditKillDrop, &known);
    DataChangeNotification::getInstance()->notificationParam(DataChange::BanditKillDrop, &known);
    ASSERT_EQ(icons().size(), 2u);
    EXPECT_EQ(icons()[0]->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(icons()[1]->getPosition(), eng::Vec2(300, 400));
    // A third reply has no place left to show at.
    DataChangeNotification::getInstance()->notificationParam(DataChange::BanditKillDrop, &known);
    EXPECT_EQ(icons().size(), 2u);

    eng::Ptr<eng::Button> first(icons()[0]);
    auto tap = [](eng::Node* node) {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        eng::Director::get().getEventDispatcher().touchBegan(0, at);
        eng::Director::get().getEventDispatcher().touchEnded(0, at);
    };
    tap(first.get());
    EXPECT_FALSE(first->isTouchEnabled()); // picked up once: a second tap finds nothing to pick
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(first->getParent(), nullptr); // blinked away
    EXPECT_EQ(icons().size(), 1u);
    EXPECT_EQ(JFDiaoLuoControl::vanishAnimation("dj_kouLiangS"), "tx_liangCaoXiaoShi6");
    EXPECT_EQ(JFDiaoLuoControl::vanishAnimation("dj_other"), "tx_qianDaiXiaoShi200");
}

} // namespace
