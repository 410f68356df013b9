/*
 * Puts the new-hero popup, the cache behind it and the recruit animation on the client runtime of
 * ClientFixture and checks what appears in the scene. Each fixture test begins with an empty scene
 * as the running one; NewHeroTipsWnd::show puts its popup directly under it, so the helpers look
 * at the scene's direct children only. Control goes the same way in the popup tests: call show,
 * step a few frames, then count or read the popups. NewHeroTipsCache and CardDataRecord are
 * reached through getInstance and so are shared between tests; the cache is destroyed after each
 * fixture test.
 */
#include "cardbattle/core/CardDataRecord.h"
#include "data/model/WuJiangInfo.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/newhero/NewHeroTipsWnd.h"
#include "features/heroes/newhero/SynHeroSuccAnmLayer.h"
#include "support/ClientFixture.h"

#include <string>
#include <vector>

namespace {

// The new-hero popup over a plain scene on the real runtime.
class NewHeroTips : public ClientFixture {
protected:
    NewHeroTips() : ClientFixture("newhero") {}
    void SetUp() override {
        ClientFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a runtime that may not be there.
        if (HasFatalFailure()) return;
        scene = eng::Scene::create();
        eng::Director::get().replaceScene(scene);
        runtime->step(2);
    }
    void TearDown() override {
        // The cache outlives a single test: caching may still be on or a hero held, and the next
        // test's show would then behave differently. The scene reference is dropped before the
        // base class takes its part down.
        NewHeroTipsCache::destroy();
        scene = nullptr;
        ClientFixture::TearDown();
    }
    static WuJiangInfo hero(int uid, const char* id, int star, int grade) {
        WuJiangInfo h;
        h.uid = uid;
        h.id = id;
        h.star = star;
        h.grade = grade;
        return h;
    }
    int popups() const {
        int n = 0;
        for (const auto& child : scene->getChildren())
            n += dynamic_cast<NewHeroTipsWnd*>(child.get()) != nullptr;
        return n;
    }
    // A missing node and a node that is no Text both give "(none)", so a wrong name shows up as a
    // readable mismatch.
    static std::string text(eng::Node* root, const std::string& name) {
        auto* label = dynamic_cast<eng::Text*>(root->findDescendant(name));
        return label ? label->getString() : "(none)";
    }
    NewHeroTipsWnd* popup() const {
        for (const auto& child : scene->getChildren())
            if (auto* p = dynamic_cast<NewHeroTipsWnd*>(child.get())) return p;
        return nullptr;
    }

    eng::Ptr<eng::Scene> scene;
};

TEST_F(NewHeroTips, AHeroIsAnnouncedWithNameStarsAndAConfirmThatCloses) {
    const WuJiangInfo guanYu = hero(7, "guanYu", 3, 5);
    NewHeroTipsWnd::show(&guanYu);
    runtime->step(2);
    ASSERT_EQ(popups(), 1);
    NewHeroTipsWnd* shown = popup();
    EXPECT_TRUE(shown->isOpened());
    EXPECT_EQ(text(shown, "Label_1_1_2"), "Guan Yu");
    EXPECT_FALSE(text(shown, "Text_1").empty());
    // Five star pictures, Image_1_1_7 to Image_1_1_11; each visible one adds 1.
    int lit = 0;
    for (int i = 7; i <= 11; ++i)
        lit += shown->findDescendant("Image_1_1_" + std::to_string(i))->isVisible();
    EXPECT_GT(lit, 0);
    // The hero stands on the red frame's glow, which the common hero glow has made shine through.
    eng::Node* picture = shown->findDescendant("Image_1_1_5");
    ASSERT_NE(picture, nullptr);
    const eng::ImageView* glow = nullptr;
    // The glow is looked up by its texture among the picture's siblings, and only between siblings
    // does the local z order decide what lies behind what.
    for (const auto& child : picture->getParent()->getChildren())
        if (auto* image = dynamic_cast<eng::ImageView*>(child.get());
            image && image->getTextureName() == "xuiWPK6.png")
            glow = image;
    ASSERT_NE(glow, nullptr);
    EXPECT_LT(glow->getLocalZOrder(), picture->getLocalZOrder());
    shot("glow");
    NewHeroTipsWnd::show(nullptr); // nothing at all
    runtime->step(2);
    EXPECT_EQ(popups(), 1);
}

TEST_F(NewHeroTips, HeroesThatComeTogetherAreGreetedOneAfterAnother) {
    std::vector<WuJiangInfo> heroes;
    // Odd uids are guanYu and even ones zhangFei, so the order of greeting can be read from the
    // names. Of the 30, one is shown and ten wait; the other 19 are dropped.
    for (int uid = 1; uid <= 30; ++uid)
        heroes.push_back(hero(uid, uid % 2 ? "guanYu" : "zhangFei", 1, 5));
    for (const WuJiangInfo& h : heroes)
        NewHeroTipsWnd::show(&h);
    runtime->step(2);
    ASSERT_EQ(popups(), 1);
    // Each close brings the next; a flood stops at the first hero and the ten that waited.
    std::vector<std::string> greeted;
    while (NewHeroTipsWnd* shown = popup()) {
        if (!shown->isOpened()) break;
        greeted.push_back(text(shown, "Label_1_1_2"));
        // Keeps the loop finite should the queue hand out more heroes than it may.
        ASSERT_LE(greeted.size(), 11u);
        shown->close(true);
        runtime->step(2);
    }
    ASSERT_EQ(greeted.size(), 11u);
    EXPECT_EQ(greeted[0], "Guan Yu");
    EXPECT_EQ(greeted[1], "Zhang Fei");
    EXPECT_EQ(popups(), 0);
}

TEST_F(NewHeroTips, TheTutorialHeroTakesTheFormationAloneWithoutAPopup) {
    // Two heroes stand in the formation beforehand, so the comparison below proves that they are
    // replaced and not joined by the tutorial hero.
    CardDataRecord::getInstance()->setFromatInfo({{1, "guanYu"}, {4, "zhangFei"}});
    const WuJiangInfo first = hero(3, NewHeroTipsWnd::kTutorialHero, 1, 3);
    NewHeroTipsWnd::show(&first);
    runtime->step(2);
    EXPECT_EQ(popups(), 0);
    const CardDataRecord::Formation only{{NewHeroTipsWnd::kTutorialHeroSlot, NewHeroTipsWnd::kTutorialHero}};
    EXPECT_EQ(CardDataRecord::getInstance()->getFromatInfo(), only);
}

TEST_F(NewHeroTips, WhileAnAdvanceRunsOnlyTheLastHeroIsHeld) {
    // With caching on, show opens nothing and notes the uid: 11 first, then 12 in its place.
    NewHeroTipsCache::getInstance()->caching = true;
    const WuJiangInfo a = hero(11, "guanYu", 1, 5), b = hero(12, "zhangFei", 1, 5);
    NewHeroTipsWnd::show(&a);
    NewHeroTipsWnd::show(&b);
    runtime->step(2);
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(NewHeroTipsCache::getInstance()->heldUid, 12);
}

TEST(NewHeroTipsStars, TheGradesShapesOrTheStarWithinItsRange) {
    struct Case {
        int star, maxShape, rangeTop, shown;
    } cases[] = {{1, 3, 5, 3}, {3, 3, 5, 3}, {4, 3, 5, 4}, {6, 5, 5, 0}, {6, 5, 6, 6}};
    // The larger of star and maxShape is shown, as 1 and 3 give 3 and 4 and 3 give 4. A star above
    // rangeTop gives 0: 6 fails against a top of 5 but shows as 6 when the top is 6.
    for (const Case& c : cases)
        EXPECT_EQ(NewHeroTipsWnd::starsShown(c.star, c.maxShape, c.rangeTop), c.shown)
            << c.star << " " << c.maxShape << " " << c.rangeTop;
}

// The tavern's recruit: the burst opens onto the ring behind the hero; a touch ends it all at once.
TEST_F(NewHeroTips, TheRecruitBurstGivesWayToTheRingAndATouchEndsIt) {
    eng::Ptr<SynHeroSuccAnmLayer> recruit = SynHeroSuccAnmLayer::create();
    ASSERT_NE(recruit, nullptr);
    scene->addChild(recruit);
    ASSERT_NE(recruit->burst(), nullptr);
    ASSERT_NE(recruit->ring(), nullptr);
    ASSERT_NE(recruit->sparks(), nullptr);
    EXPECT_FALSE(recruit->isVisible());
    recruit->setTargetImg("page/battle/heros/guanYu1.png", {0.5f, 0.3f});
    recruit->show();
    runtime->step(4);
    EXPECT_TRUE(recruit->burst()->isVisible());
    EXPECT_TRUE(recruit->sparks()->isVisible());
    EXPECT_FALSE(recruit->ring()->isVisible());
    runtime->step(60);
    EXPECT_FALSE(recruit->burst()->isVisible());
    EXPECT_TRUE(recruit->ring()->isVisible());
    shot("recruit");
    runtime->tap({360, 640});
    runtime->step(1);
    EXPECT_FALSE(recruit->isVisible());
    EXPECT_FALSE(recruit->ring()->isVisible());
    EXPECT_FALSE(recruit->sparks()->isVisible());

    // Touched while the burst still plays: the ring never comes.
    recruit->show();
    // Four frames leave the burst playing, as above. The 60 after the tap are the span in which
    // the ring came the first time, so its absence shows that the tap cancelled the change and did
    // not merely hide what was there.
    runtime->step(4);
    runtime->tap({360, 640});
    runtime->step(60);
    EXPECT_FALSE(recruit->ring()->isVisible());
    EXPECT_FALSE(recruit->burst()->isVisible());
}

} // namespace
