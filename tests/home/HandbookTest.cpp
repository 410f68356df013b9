#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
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
#include "support/NetCapture.h"
#include "ui/WaitingFor.h"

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

TEST_F(HandbookTest, AReloadBetweenPagesFindsTheShownHeroAgain) {
    own("guanYu", 2);
    HeroCollectionWnd* wnd = open();
    ASSERT_NE(wnd, nullptr);
    // Grade 4 fills one cell a frame after the ninth; a second page change waits for that chain.
    wnd->tapPage(4);
    ASSERT_FALSE(wnd->loadFinished());
    wnd->tapPage(3);
    EXPECT_EQ(wnd->curPage(), HeroCollectionWnd::kNoPage);
    EXPECT_EQ(wnd->pendingPage(), 3);
    ASSERT_NE(wnd->curHero(), nullptr);
    ASSERT_FALSE(wnd->curHero()->isOwned); // a placeholder, which the reload deletes
    // The reload ends the waiting chain: the pending page loads and shows its first hero, a live entry.
    DataChangeNotification::getInstance()->notification(DataChange::HeroListChanged);
    ASSERT_NE(wnd->curHero(), nullptr);
    const auto* all = wnd->pageEntries(HeroCollectionWnd::kAllGrades);
    const auto* blue = wnd->pageEntries(3);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(std::find(all->begin(), all->end(), wnd->curHero()), all->end());
    EXPECT_EQ(wnd->curHero(), blue->front());
    EXPECT_EQ(wnd->curPage(), 3);
    runtime->step(60);
    EXPECT_TRUE(wnd->loadFinished());
    EXPECT_EQ(wnd->frameParent(), wnd->cells()[0]); // the new page's first hero carries the frame
}

} // namespace

namespace {

class StrengthenWndTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        dismissAnnouncement();
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = 100;
        hero->id = "guanYu";
        hero->star = 2;
        auto spear = std::make_unique<ZhuangBeiInfo>();
        spear->uid = 11000;
        spear->id = "zb_changQiang";
        spear->slot = cscommon::EquipWeapon;
        spear->power = 3;
        spear->curPowerExp = 150;
        spear->effect.equipType = 2;
        hero->equipment.addEquiment(std::move(spear));
        wuJiangManager().addWuJiang(std::move(hero));
        for (int uid : {1, 2}) {
            auto food = std::make_unique<ZhuangBeiInfo>();
            food->uid = uid;
            food->id = uid == 1 ? "zb_tieJian" : "zb_zhanPao";
            food->gdsType = cscommon::GoodsEquipment;
            food->effect.equipType = uid;
            backPack().addItem(std::move(food));
        }
        userInfo().gameMoney = 100000;
    }
    eng::Ptr<EquipStrengthenWndNew> opened() {
        eng::Ptr<EquipStrengthenWndNew> wnd = EquipStrengthenWndNew::create();
        EXPECT_NE(wnd, nullptr);
        if (!wnd) return nullptr;
        eng::Director::get().getRunningScene()->addChild(wnd, WndBase::_zOrder);
        return wnd;
    }
};

TEST_F(StrengthenWndTest, NothingWornOrARefusalClosesTheWindowAndSaysSo) {
    eng::Ptr<EquipStrengthenWndNew> none = opened();
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->setOperateEquip(100, cscommon::EquipHelmet)); // nothing worn there: closed
    EXPECT_TRUE(none->isClosing());
    EXPECT_FALSE(opened()->setOperateEquip(999, cscommon::EquipWeapon)); // not the player's hero

    NetCapture net;
    eng::Ptr<EquipStrengthenWndNew> wnd = opened();
    ASSERT_TRUE(wnd->setOperateEquip(100, cscommon::EquipWeapon));
    runtime->step(2);
    EXPECT_EQ(wnd->levelExp(), 200);
    ASSERT_EQ(wnd->cells().size(), 4u); // one row of four, two of them filled
    EXPECT_FALSE(wnd->strengthenButton()->isEnabled());
    wnd->tapCell(wnd->cells()[0]);
    EXPECT_EQ(wnd->selectedExp(), wnd->cellInfo(wnd->cells()[0])->exp);
    EXPECT_TRUE(wnd->strengthenButton()->isEnabled());
    EXPECT_EQ(wnd->cost(), EquipStrengthenWndNew::costOf(150, wnd->selectedExp(), 200, wnd->levelMoney()));
    wnd->tapStrengthen();
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::EquipPower);
    // The server refuses: the wait ends at once and the window closes, without the 20 s of the time-out.
    EquipPowerMsg refused;
    refused.set_isok(false);
    net.deliver(cscommon::MessageType::EquipPower, refused);
    runtime->step(2);
    EXPECT_TRUE(wnd->isClosing());
    EXPECT_EQ(eng::Director::get().getRunningScene()->getChildByName(WaitingFor::kNodeName), nullptr);
}

} // namespace
