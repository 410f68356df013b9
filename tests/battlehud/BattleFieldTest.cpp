// The field and the HUD in a real battle: the frame driver and its pause, the camera, the walls, the
// battle range, the field gestures and the launch mode's switch.
#include "BattleHudFixture.h"

#include "battle/blow/SimpleRecordEngine.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "desktop/recorder/MicrophoneRecorder.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/Recorder.h"

TEST_F(BattleHudTest, TheFieldDrivesTheBattleAndPausesOnTheToggle) {
    ASSERT_TRUE(enter());
    ASSERT_NE(ground(), nullptr);
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(ground()->getFieldSize(), eng::Size(1440, 1440));
    // The walls: four edges ten points outside the field.
    auto* walls = dynamic_cast<RigidBody*>(ground()->getChildByName("boundBox"));
    ASSERT_NE(walls, nullptr);
    int edges = 0;
    for (b2Fixture* f = walls->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        ++edges;
        EXPECT_EQ(f->GetRestitution(), BattleGround::kWallRestitution);
        EXPECT_EQ(f->GetFilterData().categoryBits, BattleGround::kWallCategory);
    }
    EXPECT_EQ(edges, 4);

    // Let the battle start, then launch the own hero and pause in mid-flight.
    ASSERT_TRUE(untilOwnTurn());
    Controller* self = users()->getSelf();
    ASSERT_NE(self, nullptr);
    const eng::Vec2 from = self->getRigidCtrl()->getRigidPos();
    PowerInfo push{from, {9000, 4000}};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
    runtime->step(4);
    shot("field-mid-flight");
    DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
    EXPECT_FALSE(ground()->isActive());
    const eng::Vec2 paused = self->getRigidCtrl()->getRigidPos();
    runtime->step(20);
    EXPECT_EQ(self->getRigidCtrl()->getRigidPos(), paused);
    DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
    EXPECT_TRUE(ground()->isActive());
    runtime->step(4);
    EXPECT_NE(self->getRigidCtrl()->getRigidPos(), paused);
}

TEST_F(BattleHudTest, CameraFollowsTheOwnHeroOnlyOnItsTurnAndNotWhileTwoFingersMove) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(untilOwnTurn());
    ground()->movePos();
    const eng::Vec2 placed = ground()->getPosition();
    Controller* self = users()->getSelf();
    const eng::Vec2 hero = ground()->convertToViewPort(self->getRigidCtrl()->getRigidPos());
    const std::optional<eng::Vec2> foes = users()->getOpponentsFocus(self);
    ASSERT_TRUE(foes.has_value());
    const eng::Vec2 foesSeen = ground()->convertToViewPort(*foes);
    // Framed with his foes, or as close as the field's edge allows; here they stand near enough for both
    // to show.
    const eng::Vec2 wanted = fieldview::framePoint(hero, foesSeen, {720, 1280});
    EXPECT_EQ(placed, BattleGround::clampPosition(placed, ground()->getFieldSize(), {720, 1280}));
    EXPECT_TRUE(std::abs(hero.x - wanted.x) < 1 || placed.x == 0 || placed.x == -720) << hero.x;
    EXPECT_TRUE(std::abs(hero.y - wanted.y) < 1 || placed.y == 0 || placed.y == -160) << hero.y;
    EXPECT_TRUE(eng::Rect(0, 0, 720, 1280).contains(hero)) << hero.x << "," << hero.y;
    EXPECT_TRUE(eng::Rect(0, 0, 720, 1280).contains(foesSeen)) << foesSeen.x << "," << foesSeen.y;

    users()->setIsTwoFingerMove(true);
    ground()->setPosition({-500, -100});
    runtime->step(2);
    EXPECT_EQ(ground()->getPosition(), eng::Vec2(-500, -100));
    users()->setIsTwoFingerMove(false);
    runtime->step(2);
    EXPECT_NE(ground()->getPosition(), eng::Vec2(-500, -100));
}

TEST_F(BattleHudTest, BattleRangeFromMargins) {
    ASSERT_TRUE(enter());
    ground()->setRangeXYDelta(80, 40);
    EXPECT_EQ(ground()->getBattleRange(), eng::Rect(80, 40, 1280, 1360));
}

TEST_F(BattleHudTest, TwoFingersPinchAndDragTheFieldAndLettingGoSpringsBack) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(untilOwnTurn());
    hud()->enableTouchListener(true);
    users()->setIsTwoFingerMove(false);
    // Fingers 200 apart spread to 280 along their line: scale 1 + 0.75 x 80 / 200 = 1.3.
    runtime->touchDown({260, 640}, 1);
    runtime->touchDown({460, 640}, 2);
    runtime->step(1);
    runtime->touchMove({220, 640}, 1);
    runtime->touchMove({500, 640}, 2);
    runtime->step(1);
    EXPECT_NEAR(ground()->getScale(), 1.3f, 1e-4);
    EXPECT_TRUE(users()->getIsTwoFingerMove());
    shot("field-pinched");
    runtime->touchUp({220, 640}, 1);
    runtime->touchUp({500, 640}, 2);
    runtime->step(24);
    EXPECT_NEAR(ground()->getScale(), 1.0f, 1e-4);
    EXPECT_FALSE(users()->getIsTwoFingerMove());

    // A spread of 50 is inside the dead zone: no scale. Two fingers whose middle travels 150 move the field
    // by 50 towards the side with room, as far as its edges allow (it always covers the screen).
    const eng::Vec2 start = ground()->getPosition();
    const float travel = start.y > -80 ? -150 : 150;
    runtime->touchDown({260, 640}, 1);
    runtime->touchDown({460, 640}, 2);
    runtime->step(1);
    runtime->touchMove({260, 640 + travel}, 1);
    runtime->touchMove({460, 640 + travel}, 2);
    runtime->step(1);
    EXPECT_NEAR(ground()->getScale(), 1.0f, 1e-4);
    EXPECT_NEAR(ground()->getPosition().y - start.y, travel / 3, 1e-3);
    EXPECT_NEAR(ground()->getPosition().x, start.x, 1e-3);
    runtime->touchUp({260, 640 + travel}, 1);
    runtime->touchUp({460, 640 + travel}, 2);
    runtime->step(2);

    // Fingers that start closer than 100 apart do nothing.
    const eng::Vec2 before = ground()->getPosition();
    runtime->touchDown({340, 640}, 1);
    runtime->touchDown({400, 640}, 2);
    runtime->step(1);
    runtime->touchMove({340, 900}, 1);
    runtime->touchMove({400, 900}, 2);
    runtime->step(1);
    EXPECT_EQ(ground()->getPosition(), before);
    runtime->touchUp({340, 900}, 1);
    runtime->touchUp({400, 900}, 2);
}

TEST_F(BattleHudTest, WithoutAMicrophoneBlowModeFallsBackToTouch) {
    // The desktop's audio is the dummy driver here: a microphone that cannot be used.
    MyUserDefault::getInstance()->setIntegerForKey("pendulumType", 1);
    ASSERT_TRUE(enter());
    ASSERT_NE(hud()->getPendulumCtrl(), nullptr);
    EXPECT_EQ(hud()->getPendulumCtrl()->getPendulumType(), PendulumType::Touch);
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey("pendulumType"), 2);
    ASSERT_TRUE(untilOwnTurn());
    // And the mode switch swaps the control and the stored mode both ways.
    hud()->switchPendulumType(2);
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey("pendulumType"), 2);
    EXPECT_FALSE(hud()->getIsSwitchPendulum());
    EXPECT_EQ(hud()->getChildByTag(BattleControlLayer::kAimTag), hud()->getPendulumCtrl());
}

TEST_F(BattleHudTest, SwitchingFromBlowToTouchTakesTheGuideArrowOffTheHero) {
    // A microphone that may be used, fed by nobody: blow mode holds.
    eng::Recorder::install(std::make_shared<desktop::MicrophoneRecorder>(true));
    MyUserDefault::getInstance()->setIntegerForKey("pendulumType", 1);
    ASSERT_TRUE(enter());
    ASSERT_EQ(hud()->getPendulumCtrl()->getPendulumType(), PendulumType::Blow);
    ASSERT_TRUE(untilOwnTurn());
    runtime->step(2);
    eng::Ptr<eng::Node> guide(hud()->getPendulumCtrl()->getArmAuxiliary());
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->getParent(), nullptr); // on the own hero while he aims
    EXPECT_TRUE(guide->isVisible());

    hud()->switchPendulumType(2);
    EXPECT_EQ(hud()->getPendulumCtrl()->getPendulumType(), PendulumType::Touch);
    EXPECT_EQ(guide->getParent(), nullptr);
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey("pendulumType"), 2);
    // The blow detection's worker ends with the battle's layers, before the microphone goes.
    Battle::destroy();
    runtime->step(2);
    eng::Recorder::install(nullptr);
    SimpleRecordEngine::destroy();
}

TEST_F(BattleHudTest, TheAimingFigureTakesTheRolesSexBeforeAnyTurn) {
    // Another side's aim (a watched room) plays the appear effect of the role's sex before any own turn.
    const cscommon::GameSexType before = userInfo().sex;
    userInfo().sex = cscommon::SexFemale;
    ASSERT_TRUE(enter());
    EXPECT_EQ(hud()->getPendulumCtrl()->getRoleSex(), cscommon::SexFemale);
    userInfo().sex = before;
}
