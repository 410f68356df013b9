// The HUD's small rules: the camera's reach, the spike grid, the wind's look, the sun's hop, the
// emoticon ids and the card arrows.
#include "battle/core/BattleGeometry.h"
#include "battle/hud/chat/ChatInBattle.h"
#include "battle/hud/chat/ChatInBattleMgr.h"
#include "battle/hud/controls/EnergyControl.h"
#include "battle/hud/controls/WindControl.h"
#include "battle/hud/field/BattleGround.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

// The field covers the whole screen at every scale: nothing beyond its edge shows. It scales about its
// centre, so a zoomed field may stand further out; one too small to cover the screen is centred.
TEST(HudRules, CameraKeepsTheFieldCoveringTheScreenAtEveryScale) {
    const eng::Size field{1280, 1280}, screen{720, 1280};
    struct Case {
        eng::Vec2 asked;
        float scale;
        eng::Vec2 got;
    };
    for (Case c : {Case{{0, 0}, 1, {0, 0}}, Case{{-2000, -2000}, 1, {-560, 0}}, Case{{900, 900}, 1, {0, 0}},
                   Case{{-300, 0}, 1, {-300, 0}}, Case{{-2000, -2000}, 1.25f, {-720, -160}},
                   Case{{900, 900}, 1.25f, {160, 160}}, Case{{0, 0}, 0.5f, {-280, 0}}})
        EXPECT_EQ(BattleGround::clampPosition(c.asked, field, screen, c.scale), c.got)
            << c.asked.x << "," << c.asked.y << " at " << c.scale;
    EXPECT_FLOAT_EQ(fieldview::fillScale({1440, 1440}, screen), 1280.f / 1440);
    EXPECT_FLOAT_EQ(fieldview::clampScale(0.5f, {1440, 1440}, screen), 1280.f / 1440);
    EXPECT_FLOAT_EQ(fieldview::clampScale(9, {1440, 1440}, screen), fieldview::kMaxScale);
}

// The hero whose turn it is stands so that the middle between him and the other side is the centre of
// the band clear of the HUD's top row, the skill bar and the sides, and he never leaves that band.
TEST(HudRules, CameraFramesTheHeroWithTheOtherSideInsideTheBand) {
    const eng::Size screen{720, 1280};
    struct Case {
        eng::Vec2 hero;
        std::optional<eng::Vec2> others;
        eng::Vec2 at;
    };
    // The band runs from 150 to 570 across and from 330 to 800 up; its centre is (360, 565).
    for (Case c : {Case{{100, 100}, std::nullopt, {360, 565}},         // alone: the band's centre
                   Case{{360, 300}, eng::Vec2{360, 700}, {360, 365}},  // a foe 400 above: both show
                   Case{{360, 300}, eng::Vec2{360, 1800}, {360, 330}}, // too far above: the band's foot
                   Case{{360, 900}, eng::Vec2{360, 100}, {360, 800}},  // far below: the band's top
                   Case{{500, 640}, eng::Vec2{100, 640}, {560, 565}},  // 400 to the left
                   Case{{0, 0}, eng::Vec2{2000, -500}, {150, 800}}})   // far to the lower right: a corner
        EXPECT_EQ(fieldview::framePoint(c.hero, c.others, screen), c.at) << c.hero.x << "," << c.hero.y;
}

TEST(HudRules, SpikesGrowAroundTheNearestGridCorner) {
    std::set<std::pair<float, float>> got;
    for (eng::Vec2 p : BattleGround::spikePoints({119, 60}))
        got.insert({p.x, p.y});
    std::set<std::pair<float, float>> want;
    for (float x : {80.f, 120.f, 160.f})
        for (float y : {40.f, 80.f, 120.f})
            want.insert({x, y});
    EXPECT_EQ(got, want);

    // A ring keeps an inner column's spikes in the outer rows: ring 1 in the bottom or top row, ring 2 in
    // the outer two; outer columns take any row.
    EXPECT_EQ(BattleGround::spikePosition(1, 5, 1), eng::Vec2(220, 20));
    EXPECT_EQ(BattleGround::spikePosition(1, 5, 2), eng::Vec2(220, 1260));
    EXPECT_EQ(BattleGround::spikePosition(2, 5, 3), eng::Vec2(220, 1220));
    EXPECT_EQ(BattleGround::spikePosition(2, 0, 17), eng::Vec2(20, 660));
}

TEST(HudRules, WindLooks) {
    struct Case {
        eng::Vec2 wind;
        float fan, speed, rotation;
    };
    for (Case c : {Case{{1, 0}, 150, 1.5f, 0}, Case{{0, -1}, 150, 1.5f, 90}, Case{{0, 1}, 150, 1.5f, -90},
                   Case{{0.5f, 0}, 75, 0.75f, 0}}) {
        EXPECT_NEAR(WindControl::fanDegreesPerSecond(c.wind), c.fan, 1e-4);
        EXPECT_NEAR(WindControl::armatureSpeed(c.wind), c.speed, 1e-5);
        EXPECT_NEAR(WindControl::armatureRotation(c.wind), c.rotation, 1e-3);
    }
}

TEST(HudRules, SunHopsTowardTheMiddle) {
    EXPECT_EQ(EnergyControl::hopFor(300, 720), 60);
    EXPECT_EQ(EnergyControl::hopFor(360, 720), 60);
    EXPECT_EQ(EnergyControl::hopFor(500, 720), -60);
}

TEST(HudRules, EmoticonIdsAndArrows) {
    for (int i = 0; i < 50; ++i) {
        const int id = ChatInBattleMgr::getMessageIdx(ChatInBattleType::Group3); // the third button
        EXPECT_GE(id, 301);
        EXPECT_LE(id, 306);
    }
    EXPECT_EQ(ChatInBattleMgr::getMessageIdx(static_cast<ChatInBattleType>(9)) / 100, 1);
    std::string file, clip;
    EXPECT_TRUE(ChatInBattleMgr::emoticonFiles(406, file, clip));
    EXPECT_EQ(file, "tx_biaoQingLiaoTian4.csb");
    EXPECT_EQ(clip, "animation_biaoQingLiaoTian6");
    for (int bad : {0, 107, 700, 400, -101})
        EXPECT_FALSE(ChatInBattleMgr::emoticonFiles(bad, file, clip)) << bad;

    struct Case {
        eng::Vec2 toHero;
        float degrees;
    };
    for (Case c :
         {Case{{0, 10}, 0}, Case{{10, 0}, 90}, Case{{0, -10}, 180}, Case{{-10, 0}, 270}, Case{{-5, 5}, 315}})
        EXPECT_NEAR(ChatInBattle::arrowRotation(c.toHero), c.degrees, 1e-3);
}
