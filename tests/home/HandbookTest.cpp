#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/handbook/HeroCollectionWnd.h"
#include "features/heroes/handbook/HeroRotateCollection.h"
#include "features/heroes/strengthen/EquipStrengthenWndNew.h"
#include "home/HomeFixture.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class CarouselTest : public HomeSceneTest {
protected:
    HeroRotateCollection* ringOf(int items) {
        ring = HeroRotateCollection::create();
        eng::Director::get().getRunningScene()->addChild(ring);
        for (int i = 0; i < items; ++i) {
            eng::Ptr<eng::ImageView> item = eng::ImageView::create();
            item->setTag(i);
            ring->addMenuItem(item.get());
        }
        return ring.get();
    }
    eng::Ptr<HeroRotateCollection> ring;
};

TEST_F(CarouselTest, PlacesItemsOnTheRing) {
    HeroRotateCollection* r = ringOf(5);
    const eng::Size size = r->getContentSize();
    const auto front = r->placementOf(0);
    EXPECT_FLOAT_EQ(front.position.x, size.width / 2);
    EXPECT_FLOAT_EQ(front.position.y, size.height / 4);
    EXPECT_FLOAT_EQ(front.scale, 1.0f);
    EXPECT_EQ(front.opacity, 255);
    const auto back = r->placementOf(kPi);
    EXPECT_NEAR(back.position.y, size.height * 3 / 4, 0.01);
    EXPECT_NEAR(back.scale, 0.5f, 1e-5);
    EXPECT_EQ(back.opacity, 129);
    // Item 1 stands to the right and behind, item 3 to the left.
    EXPECT_GT(r->placementOf(r->getUnitAngle()).position.x, size.width / 2);
    EXPECT_LT(r->placementOf(3 * r->getUnitAngle()).position.x, size.width / 2);
    EXPECT_EQ(r->getCurrentItem()->getTag(), 0);
}

TEST_F(CarouselTest, SnapsTowardsTheDrag) {
    struct Case {
        float steps; // how far the ring was turned, in items (right is positive)
        bool positive;
        int front; // the item in front after the snap
    };
    const Case cases[] = {
        {0.4f, true, 4}, {0.3f, true, 0}, {-0.4f, false, 1}, {-0.3f, false, 0}, {0, false, 0}};
    HeroRotateCollection* r = ringOf(5);
    for (const Case& c : cases) {
        r->setAngle(c.steps * r->getUnitAngle());
        r->rectify(c.positive);
        EXPECT_EQ(r->getCurrentItem()->getTag(), c.front) << c.steps;
        const float whole = r->getAngle() / r->getUnitAngle();
        EXPECT_NEAR(whole, std::round(whole), 1e-4) << c.steps;
    }
}

TEST_F(CarouselTest, ReportsTheFrontItemOnceSettled) {
    HeroRotateCollection* r = ringOf(3);
    int reports = 0;
    int front = -1;
    r->actionCallBackFunc([&](eng::ImageView* item) {
        ++reports;
        front = item->getTag();
    });
    runtime->step(20); // 0.5 s: past the 0.4 s settle
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(front, 0);
    // One item is always in front.
    HeroRotateCollection* single = ringOf(1);
    single->setAngle(1.0f);
    single->rectify(true);
    EXPECT_EQ(single->getCurrentItem()->getTag(), 0);
}

TEST(StrengthenCost, ChargesTheShareOfTheLevelThatIsFilled) {
    // (current exp, chosen exp, level exp, level price) -> copper
    EXPECT_EQ(EquipStrengthenWndNew::costOf(80, 50, 100, 1000), 200); // only 20 of the 50 are used
    EXPECT_EQ(EquipStrengthenWndNew::costOf(0, 50, 100, 1000), 500);
    EXPECT_EQ(EquipStrengthenWndNew::costOf(0, 0, 100, 1000), 0);
    EXPECT_EQ(EquipStrengthenWndNew::costOf(0, 100, 100, 333), 333);
}

class HandbookTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        dismissAnnouncement();
    }
    void TearDown() override {
        HeroCollectionWnd::destroy();
        HomeSceneTest::TearDown();
    }
    WuJiangInfo* own(const char* id, int star = 1, int shape = 1) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = nextUid++;
        hero->id = id;
        hero->star = star;
        hero->shape = shape;
        hero->grade = 5;
        WuJiangInfo* raw = hero.get();
        wuJiangManager().addWuJiang(std::move(hero));
        return raw;
    }
    HeroCollectionWnd* open(int uid = HeroCollectionWnd::kNoHero) {
        HeroCollectionWnd* wnd = HeroCollectionWnd::getInstance();
        EXPECT_NE(wnd, nullptr);
        if (!wnd) return nullptr;
        EXPECT_TRUE(wnd->show(eng::Director::get().getRunningScene(), uid));
        runtime->step(40);
        return wnd;
    }
    int nextUid = 100;
};

TEST_F(HandbookTest, ListsOwnedHeroesFirstAndMissingOnesGrey) {
    own("guanYu", 3, 3);
    HeroCollectionWnd* wnd = open();
    ASSERT_NE(wnd, nullptr);
    const auto* all = wnd->pageEntries(HeroCollectionWnd::kAllGrades);
    ASSERT_NE(all, nullptr);
    ASSERT_GT(all->size(), 9u);
    EXPECT_EQ(all->front()->id, "guanYu");
    EXPECT_TRUE(all->front()->isOwned);
    EXPECT_FALSE((*all)[1]->isOwned);
    EXPECT_EQ((*all)[1]->uid, -1);
    // Missing heroes by grade, highest first; no plain hero is listed.
    for (std::size_t i = 2; i < all->size(); ++i) {
        EXPECT_GE((*all)[i - 1]->grade, (*all)[i]->grade);
        EXPECT_GT((*all)[i]->grade, 1);
    }
    EXPECT_EQ(wnd->rowCount(), (all->size() + 3) / 4);
    auto* head = dynamic_cast<eng::ImageView*>(wnd->cells()[1]->getChildByName("Image_12_6"));
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->isGrey());
    EXPECT_FALSE(dynamic_cast<eng::ImageView*>(wnd->cells()[0]->getChildByName("Image_12_6"))->isGrey());
    // The carousel of a star-3 hero wearing his third look: looks 3, 1, 2.
    EXPECT_EQ(wnd->curHero()->id, "guanYu");
    EXPECT_EQ(wnd->carouselShapes(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(wnd->selectedShape(), 3);
}

TEST_F(HandbookTest, ThePageChangeCarriesTheButtonToTheNewHero) {
    own("guanYu", 2);
    HeroCollectionWnd* wnd = open();
    ASSERT_NE(wnd, nullptr);
    // A missing hero puts the button in summoning mode; without stones it stays off.
    eng::Button* missing = wnd->cells()[1];
    wnd->tapHero(missing);
    EXPECT_TRUE(wnd->synthesisMode());
    EXPECT_FALSE(wnd->shapeButton()->isEnabled());
    // The page of orange heroes opens on the owned Guan Yu: the button follows him.
    wnd->tapPage(5);
    runtime->step(40);
    ASSERT_NE(wnd->curHero(), nullptr);
    EXPECT_EQ(wnd->curHero()->id, "guanYu");
    EXPECT_FALSE(wnd->synthesisMode());
    EXPECT_TRUE(wnd->shapeButton()->isEnabled());
    // A rebuild deletes the placeholders: the current missing hero is found again by his id.
    wnd->tapPage(HeroCollectionWnd::kAllGrades);
    runtime->step(40);
    wnd->tapHero(wnd->cells()[1]);
    wnd->setVisible(false);
    wnd->tapPage(6); // hidden: only the page is kept
    wnd->setVisible(true);
    runtime->step(40);
    ASSERT_NE(wnd->curHero(), nullptr);
    const auto* red = wnd->pageEntries(6);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(wnd->curHero(), red->front());
}

} // namespace
