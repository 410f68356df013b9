// The blood bar over a hero, on the real client.
#include "ClientFixture.h"

#include "battle/control/Controller.h"
#include "battle/core/BattleNotification.h"
#include "battle/items/BloodBar.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

// Drives a single blood bar on the running scene and reads back its percentage, name labels and
// state pictures. SetUp creates the bar without a hero, so each test first calls setHeroInfo; the
// uid given there decides which later messages reach it. Blood and picture changes arrive through
// BattleNotification or SkillControl::onStatePic, while names, stars and some pictures are set on
// the bar directly. TearDown takes the bar off the scene before the shared notification object is
// destroyed.
struct BloodBarTest : ClientTest {
    eng::Ptr<BloodBar> bar;
    void SetUp() override {
        ClientTest::SetUp();
        runtime->step(40); // the login scene settles first
        bar = BloodBar::create();
        ASSERT_TRUE(bar);
        bar->setPosition({290, 600});
        bar->setScale(2);
        scene()->addChild(bar, 900000); // above the login window
    }
    void TearDown() override {
        bar->removeFromParent();
        bar = nullptr;
        BattleNotification::destory();
        ClientTest::TearDown();
    }
};

TEST_F(BloodBarTest, BloodFollowsItsUidAndNeverGoesBelowEmpty) {
    bar->setHeroInfo(1001, 80, 100);
    runtime->step(4); // the first blood shows a moment later
    EXPECT_FLOAT_EQ(bar->getLoadingBar()->getPercent(), 80);
    struct Case {
        int blood, max;
        float percent;
    };
    // Blood below zero is held at 0 percent, a maximum of 0 gives 0 rather than a division by
    // zero, and 50 of 200 gives 25.
    for (Case c : {Case{-30, 100, 0}, Case{5, 0, 0}, Case{50, 200, 25}}) {
        HpShow hp{c.blood, c.max};
        BattleNotification::getInstance()->notification(BattleNotificationType::HpChanged, 1001, &hp);
        // No frame is stepped here: unlike the first blood, a notified change must show as soon as
        // the call returns.
        EXPECT_FLOAT_EQ(bar->getLoadingBar()->getPercent(), c.percent) << c.blood << "/" << c.max;
    }
    HpShow other{10, 100}; // another element's blood does not reach this bar
    BattleNotification::getInstance()->notification(BattleNotificationType::HpChanged, 4001, &other);
    // The 25 is left from the last case above; had the message for 4001 got through, 10 of 100
    // would show 10.
    EXPECT_FLOAT_EQ(bar->getLoadingBar()->getPercent(), 25);
}

TEST_F(BloodBarTest, NameShowsLevelApartAndOneWordHidesIt) {
    bar->setHeroInfo(4001, 60, 100);
    bar->setStarNum(3);
    bar->setHeroName("12 Zhang Fei");
    runtime->step(4);
    // The name is split at its space: "12" goes to this label and "Zhang Fei" to the label's own
    // child.
    auto* label = dynamic_cast<eng::Text*>(bar->getRoot()->findDescendant("Label_1_1"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "12");
    auto* rest = dynamic_cast<eng::Text*>(label->getChildByName("Text_1"));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->getString(), "Zhang Fei");
    EXPECT_TRUE(bar->getRoot()->findDescendant("Image_17")->isVisible());
    EXPECT_FALSE(bar->getRoot()->findDescendant("Image_18")->isVisible());
    shot("bloodbar-enemy");
    // A name without a space has no level part, so the level label is hidden.
    bar->setHeroName("Nameless");
    EXPECT_FALSE(label->isVisible());
}

TEST_F(BloodBarTest, StatePicturesFillEightSlotsInNameOrder) {
    bar->setHeroInfo(1001, 100, 100);
    StatePicChange add{true, "ui/star.png"};
    BattleNotification::getInstance()->notification(BattleNotificationType::StatePicChanged, 1001, &add);
    BattleNotification::getInstance()->notification(BattleNotificationType::StatePicChanged, 1001, &add);
    StatePicChange remove{false, "ui/star.png"};
    BattleNotification::getInstance()->notification(BattleNotificationType::StatePicChanged, 1001, &remove);
    EXPECT_TRUE(bar->shownStates().empty()); // twice added, once removed: gone
    // Ten names compete for eight slots, and the order is by name, not by arrival. "ui/star.png"
    // is added first but sorts last, so it is left out whether or not the picture that does not
    // exist takes a slot.
    const char* pictures[] = {"ui/star.png",           "ui/red_point.png",   "ui/chip.png",
                              "ui/btn_red_n.png",      "ui/btn_jade_n.png",  "ui/btn_gold_n.png",
                              "ui/btn_ink_n.png",      "ui/btn_close_n.png", "ui/btn_d.png",
                              "ui/no_such_picture.png"};
    for (const char* picture : pictures)
        bar->addSkillStatePic(picture);
    const std::vector<std::string> shown = bar->shownStates();
    // Stops the test on a wrong count, since front() below needs a vector that is not empty.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.front(), "ui/btn_close_n.png");
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "ui/star.png"), 0); // past the eighth slot
    runtime->step(2);
    shot("bloodbar-states");
}

TEST_F(BloodBarTest, ABuffOfTheRulesShowsItsMarkOverItsHeroWhateverTheCaseOfItsId) {
    bar->setHeroInfo(1001, 100, 100);
    struct Case {
        const char* state;
        const char* picture;
    };
    // The rules name their buffs in mixed case; the state table keeps its ids lower-cased.
    for (Case c : {Case{"buff_liuXue", "state_bleed.png"}, Case{"buff_xuanYun", "state_stun.png"},
                   Case{"buff_erCiXingDong", "state_swift.png"}, Case{"stun", "state_stun.png"}}) {
        // "buff_xuanYun" and "stun" lead to the same picture, so several ids can share one mark.
        SkillControl::onStatePic(1001, true, c.state);
        EXPECT_EQ(bar->shownStates(), std::vector<std::string>{c.picture}) << c.state;
        // Each state is taken away again because the next pass expects exactly one picture.
        SkillControl::onStatePic(1001, false, c.state);
        EXPECT_TRUE(bar->shownStates().empty()) << c.state;
    }
    // One mark stands centred over the bar; two side by side about its middle.
    SkillControl::onStatePic(1001, true, "buff_liuXue");
    // Compares in world space, since the marks and the panel are different nodes under a bar
    // scaled by two and their local positions do not share an origin.
    auto centreOf = [](const eng::Node* n) {
        return n->convertToWorldSpace({n->getContentSize().width / 2, 0}).x;
    };
    const eng::Node* panel = bar->getRoot();
    const eng::Node* first = bar->getRoot()->findDescendant("Image_6");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(centreOf(first), centreOf(panel), 1.0f);
    SkillControl::onStatePic(1001, true, "buff_xuanYun");
    const eng::Node* second = bar->getRoot()->findDescendant("Image_7");
    // Neither mark is centred now, but their mean is: one 20 left of the middle and one 20 right
    // average to the middle.
    EXPECT_NEAR((centreOf(first) + centreOf(second)) / 2, centreOf(panel), 1.0f);
    SkillControl::onStatePic(1001, false, "buff_xuanYun");
    // Removing a mark must lay out the rest again, or the bleeding mark would stay off centre.
    EXPECT_NEAR(centreOf(first), centreOf(panel), 1.0f);
    runtime->step(2);
    shot("bloodbar-bleeding");
}

} // namespace
