// The novice badge and its reward overlays, on the skill panel of the real client.
#include "HudFixture.h"

#include "battle/hud/novice/NoviceBadge.h"
#include "battle/skills/SkillControlLayer.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesMgr.h"
#include "support/NetCapture.h"

namespace {

// Tests start with the hit introduction unseen, no return from a duel, and a new badge on the
// running scene. A test then fills the role record through role() and calls
// initContact_hitState(); later changes to the record reach the badge when a frame is stepped.
class NoviceTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // These two states live in singletons that outlast a test, so a leftover value could
        // decide whether an overlay opens.
        GuidesMgr::getInstance()->resetGuidePlayed(Arm_TimesMeet::kHitIntroGuide);
        PveBattleStatistics::getInstance()->setIsBackFromDanTiao(false);
        panel = SkillControlLayer::create();
        ASSERT_TRUE(panel);
        panel->setVisible(true);
        scene()->addChild(panel, kAboveEverything);
        badge = NoviceBadge::create(panel.get());
        ASSERT_TRUE(badge);
        scene()->addChild(badge);
    }
    void TearDown() override {
        badge = nullptr;
        panel = nullptr;
        HudTest::TearDown();
    }
    // Searches only the scene's direct children and returns the first overlay, or null when none
    // is open. The scene owns it, so the pointer must not be used after the overlay has closed.
    Arm_TimesMeet* overlay() {
        for (const auto& child : scene()->getChildren())
            if (auto* o = dynamic_cast<Arm_TimesMeet*>(child.get())) return o;
        return nullptr;
    }
    void role(int level, int contacts, int hits) {
        userInfo().id = 1;
        userInfo().level = level;
        userInfo().pveContactTime = contacts;
        userInfo().pveHitTime = hits;
    }
    eng::Ptr<SkillControlLayer> panel;
    eng::Ptr<NoviceBadge> badge;
};

} // namespace

TEST_F(NoviceTest, NoBadgePastBothCounts) {
    struct Case {
        int level, contacts, hits;
    };
    // The first role has finished both counts; the second has not begun either, so there it is
    // level 12 that keeps the badge away.
    for (Case c : {Case{3, 15, 15}, Case{12, 0, 0}}) {
        role(c.level, c.contacts, c.hits);
        EXPECT_FALSE(badge->initContact_hitState());
        EXPECT_FALSE(badge->isShown());
    }
}

TEST_F(NoviceTest, ALevelSevenPlayerStartsWithHitsAndTheIntroPausesUntilTapped) {
    role(7, 0, 0);
    // The counter must exist before the badge starts, because starting it already sends the first
    // pause toggle.
    EventCounter pauses({DataChange::BattlePauseToggle});
    ASSERT_TRUE(badge->initContact_hitState());
    EXPECT_TRUE(badge->isHitMode());
    EXPECT_EQ(badge->getCountText()->getString(), "15");
    Arm_TimesMeet* intro = overlay();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 1);
    // A tap while the first part plays does nothing.
    runtime->tap({360, 640});
    runtime->step(1);
    EXPECT_EQ(overlay(), intro);
    runtime->step(40);
    EXPECT_EQ(intro->getState(), Arm_TimesMeet::HitIntroShown);
    EXPECT_TRUE(GuidesMgr::getInstance()->isGuidePlayed(Arm_TimesMeet::kHitIntroGuide));
    shot("novice-hit-intro");
    runtime->tap({360, 640});
    runtime->step(2);
    EXPECT_EQ(overlay(), nullptr);
    // One toggle for opening and one for closing; an odd total would leave the battle paused.
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 2);
}

TEST_F(NoviceTest, TheFifteenthBumpRewardsThenIntroducesHits) {
    role(3, 14, 0);
    // With the introduction marked as seen, nothing opens at the start, and the overlay found
    // later is the reward.
    GuidesMgr::getInstance()->addGuideIdxPlayed(Arm_TimesMeet::kHitIntroGuide);
    ASSERT_TRUE(badge->initContact_hitState());
    EXPECT_FALSE(badge->isHitMode());
    EXPECT_EQ(badge->getCountText()->getString(), "1");
    EXPECT_EQ(overlay(), nullptr);
    runtime->step(2);
    shot("novice-badge");
    // The battle counts the bump into the role record; the badge follows on the next frame.
    userInfo().pveContactTime = 15;
    runtime->step(1);
    Arm_TimesMeet* reward = overlay();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(badge->isHitMode());
    runtime->step(40);
    EXPECT_EQ(reward->getState(), Arm_TimesMeet::ContactShown);
    shot("novice-contact-reward");
    runtime->tap({360, 640});
    runtime->step(41);
    // The reward leads into the hit introduction even though that guide was marked as seen.
    EXPECT_EQ(reward->getState(), Arm_TimesMeet::HitIntroShown);
    runtime->tap({360, 640});
    runtime->step(2);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(NoviceTest, BackFromADuelTheBumpCountsWithoutAReward) {
    role(3, 14, 0);
    // With this flag set, the count still falls to 15 - 15 = 0, but the badge stays in bump mode.
    PveBattleStatistics::getInstance()->setIsBackFromDanTiao(true);
    ASSERT_TRUE(badge->initContact_hitState());
    userInfo().pveContactTime = 15;
    runtime->step(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(badge->isHitMode());
    EXPECT_EQ(badge->getCountText()->getString(), "0");
}

TEST_F(NoviceTest, TheLastHitRewardsAndHidesTheBadgeAndATapExplains) {
    // Two hits remain, 15 - 13, so the first only lowers the count and the second ends it.
    role(8, 15, 13);
    GuidesMgr::getInstance()->addGuideIdxPlayed(Arm_TimesMeet::kHitIntroGuide);
    ASSERT_TRUE(badge->initContact_hitState());
    runtime->step(2);
    tapNode(badge->getButton());
    EXPECT_TRUE(badge->getBubble()->isVisible());
    shot("novice-bubble");
    // At 0.025 s a frame, 81 frames are just over two seconds; the bubble goes without another
    // tap.
    runtime->step(81);
    EXPECT_FALSE(badge->getBubble()->isVisible());
    userInfo().pveHitTime = 14;
    runtime->step(1);
    EXPECT_EQ(badge->getCountText()->getString(), "1");
    userInfo().pveHitTime = 15;
    runtime->step(1);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_FALSE(badge->isShown());
}
