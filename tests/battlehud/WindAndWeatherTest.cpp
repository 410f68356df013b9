// The wind's push of moving heroes and the weather layer: the push lasts the first second after the heroes
// stood still, fades over its last fifth and spares heroes that ignore the wind; every weather has its
// animation, which drifts in, fades and comes back the next time; the weather dialog closes itself.
#include "BattleHudFixture.h"

#include "battle/control/UserController.h"
#include "battle/elements/RigidBody.h"
#include "battle/hud/controls/WeatherControl.h"

#include <box2d/box2d.h>

namespace {
using cscommon::WeatherType;
constexpr float kFrame = 0.025f;
} // namespace

TEST(WindRules, ThePushFadesOverItsLastFifthOfASecond) {
    struct Case {
        eng::Vec2 wind;
        float timer;
        eng::Vec2 force;
    };
    // A body of mass 2 and damping 4 takes 2 x 4 x 20 / 32 = 5 times the wind.
    for (const Case c : {Case{{1, 0}, 0, {5, 0}}, Case{{1, 0}, 0.79f, {5, 0}}, Case{{1, 0}, 0.9f, {2.5f, 0}},
                         Case{{-1, 0}, 0.9f, {-2.5f, 0}}, Case{{0.6f, 0.8f}, 1.0f, {0, 0}},
                         // The second component is cut by the length left after the first was cut.
                         Case{{0.6f, 0.8f}, 0.9f, {0.5f, 1.98444f}}}) {
        const eng::Vec2 f = WindControl::windForce(c.wind, 2, 4, c.timer);
        EXPECT_NEAR(f.x, c.force.x, 1e-4f) << c.timer;
        EXPECT_NEAR(f.y, c.force.y, 1e-4f) << c.timer;
    }
}

TEST_F(BattleHudTest, TheWindPushesAMovingHeroForASecondUnlessItIgnoresTheWind) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(untilOwnTurn());
    WindControl* wind = hud()->getWindCtrl();
    ASSERT_NE(wind, nullptr);
    auto* own = dynamic_cast<UserController*>(users()->getSelf());
    ASSERT_NE(own, nullptr);
    b2Body* body = own->getRigidCtrl()->getRigid()->getBody();
    wind->setWindEffect({1.5f, 0});

    const auto moving = [this, body] {
        body->SetLinearVelocity({0, 4});
        runtime->step(1); // the hero finds itself moving
    };
    wind->onApplyForceToBody(kFrame); // every hero stands: no push
    EXPECT_FLOAT_EQ(wind->getWindTimer(), 0);
    moving();
    wind->onApplyForceToBody(kFrame);
    EXPECT_FLOAT_EQ(wind->getWindTimer(), kFrame);
    own->ignore_wind = true;
    wind->onApplyForceToBody(kFrame);
    EXPECT_FLOAT_EQ(wind->getWindTimer(), kFrame);
    own->ignore_wind = false;
    for (int i = 0; i < 60; ++i) {
        moving();
        wind->onApplyForceToBody(kFrame);
    }
    EXPECT_NEAR(wind->getWindTimer(), WindControl::kPushSeconds, kFrame); // and no further
}

TEST_F(HudTest, EveryWeatherHasItsLookAndOnlyThoseDo) {
    EXPECT_EQ(WeatherControl::lookOf(WeatherType::Random), nullptr);
    EXPECT_EQ(WeatherControl::lookOf(static_cast<WeatherType>(17)), nullptr);
    EXPECT_EQ(WeatherControl::lookOf(WeatherType::QingTian)->armature, "txZqingTian");
    EXPECT_EQ(WeatherControl::lookOf(WeatherType::YinTian)->armature, "txyin");
    EXPECT_EQ(WeatherControl::lookOf(WeatherType::HeiYe)->textKey, "tq_HeiYe");
    for (int id = 1; id <= WeatherControl::kWeatherCount; ++id)
        EXPECT_EQ(WeatherControl::lookOf(static_cast<WeatherType>(id))->clipGround, id == 16) << id;

    auto drawn = WeatherControl::create(WeatherType::Random);
    ASSERT_TRUE(drawn);
    for (int i = 0; i < 20; ++i) {
        const int id = static_cast<int>(drawn->getRandomWeather());
        EXPECT_GE(id, 1);
        EXPECT_LE(id, WeatherControl::kWeatherCount);
    }
    auto fixed = WeatherControl::create(WeatherType::Xue);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->getRandomWeather(), WeatherType::Xue);
}

TEST_F(HudTest, TheWeatherDriftsInFadesAndComesBackAndItsDialogClosesItself) {
    auto weather = WeatherControl::create(WeatherType::Random);
    ASSERT_TRUE(weather);
    scene()->addChild(weather, kAboveEverything);
    weather->setVisible(true);
    weather->setWeatherType(WeatherType::BaoYu);
    EXPECT_EQ(weather->getArmatureName(), "txbaoYu");
    weather->setWeatherType(static_cast<WeatherType>(99)); // unknown: nothing changes
    EXPECT_EQ(weather->getArmatureName(), "txbaoYu");
    const size_t before = weather->getChildren().size();
    for (int round = 0; round < 2; ++round) {
        weather->updateWeatherInfo();
        EXPECT_EQ(weather->getChildren().size(), before + 1) << round;
        runtime->step(60); // 1.5 s: in the middle, fully shown
        if (round == 0) shot("weather");
        runtime->step(64);
        EXPECT_EQ(weather->getChildren().size(), before) << round;
    }

    weather->toggleDialog();
    EXPECT_TRUE(weather->isDialogShown());
    shot("weather-dialog");
    runtime->step(40 * 4);
    EXPECT_TRUE(weather->isDialogShown());
    runtime->step(50);
    EXPECT_FALSE(weather->isDialogShown());
    weather->removeFromParent();
}
