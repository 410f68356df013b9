/*
 * Checks two hero pages against player data built by hand: the star page's conditions for the next
 * star, and the seats of the fetters page. Heroes go into the hero manager and stones into the
 * backpack, then a page is given a hero's uid and asked what it makes of that data. Both stores
 * and FettersMgr are shared, so a test clears or changes them itself between checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "features/heroes/fetters/FettersWnd.h"
#include "features/heroes/star/HeroStarPage.h"
#include "home/HomeFixture.h"

namespace {

class HeroPagesTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        dismissAnnouncement();
    }
    // Returns the uid rather than the hero, since the manager takes over the object; the uid is
    // read before the move.
    int own(const char* id, int star, int level) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = nextUid++;
        hero->id = id;
        hero->star = star;
        hero->level = level;
        const int uid = hero->uid;
        wuJiangManager().addWuJiang(std::move(hero));
        return uid;
    }
    // Adds a separate item with a fresh uid on each call; it does not raise the count of one
    // already held.
    void hold(const char* id, int count) {
        auto item = std::make_unique<GoodsInfo>();
        item->uid = nextGoods++;
        item->id = id;
        item->count = count;
        item->gdsType = cscommon::GoodsSoulStone;
        backPack().addItem(std::move(item));
    }
    // The uid is set before the page becomes visible. The checks are EXPECT with a null return
    // because gtest's ASSERT macros only work in functions returning void, so callers test the
    // result.
    template <class Page> Page* show(eng::Ptr<Page> page, int uid) {
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        eng::Director::get().getRunningScene()->addChild(page, WndBase::_zOrder);
        page->setHeroUid(uid);
        page->setVisible(true);
        runtime->step(8);
        pages.push_back(page);
        return page.get();
    }
    int nextUid = 100;
    int nextGoods = 500;
    // Holds a reference to each shown page, so the raw pointers from show() stay valid for the
    // whole test.
    std::vector<eng::Ptr<WndBase>> pages;
};

TEST_F(HeroPagesTest, TheNextStarTakesOwnStonesFirstThenGeneralOnes) {
    // Star 2 to 3 takes 20 stones (40 - 20 of the advance rows), level 20 and 45000 copper.
    struct Case {
        int own, general;
        bool met;
        int ownUsed, generalUsed;
    };
    // With 17 own and 5 general stones, all 17 go first and 3 general ones fill up to 20, leaving
    // 2. With 2 and 1 the need is unmet, yet the split still reports what is there.
    const Case cases[] = {
        {25, 0, true, 20, 0}, {17, 5, true, 17, 3}, {2, 1, false, 2, 1}, {0, 0, false, 0, 0}};
    userInfo().gameMoney = 50000;
    for (const Case& c : cases) {
        // Without this, stones of the earlier cases would add up and spoil the counts.
        backPack().cleanup();
        const int uid = own("guanYu", 2, 25);
        if (c.own) hold("hs_guanYu", c.own);
        if (c.general) hold("hs_tongYong5", c.general);
        HeroStarPage* page = show(HeroStarPage::create(), uid);
        ASSERT_NE(page, nullptr);
        const auto check = page->isSoulStoneMeet();
        EXPECT_EQ(check.need, 20);
        EXPECT_EQ(check.met, c.met) << c.own << "+" << c.general;
        EXPECT_EQ(check.own, c.ownUsed) << c.own << "+" << c.general;
        EXPECT_EQ(check.general, c.generalUsed) << c.own << "+" << c.general;
        // Level 25 and 50000 copper are enough in each case, so the stones alone decide the
        // result.
        EXPECT_EQ(page->isConditionMeet(), c.met);
        wuJiangManager().removeWuJiang(uid);
    }
    // A level or copper short is unmet as well.
    backPack().cleanup();
    // 30 stones and the copper from above suffice, which leaves level 5 as the only unmet
    // condition.
    hold("hs_guanYu", 30);
    const int young = own("guanYu", 2, 5);
    HeroStarPage* page = show(HeroStarPage::create(), young);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isLevelMeet());
    EXPECT_FALSE(page->isConditionMeet());
    userInfo().gameMoney = 100;
    EXPECT_FALSE(page->isCopperMeet());
}

TEST_F(HeroPagesTest, AnEmptySeatShowsItsPartnerGreyAndHeadsDropOnTheSeatTheyReach) {
    const int zhaoYun = own("zhaoYun", 1, 10);
    own("guanYu", 1, 10);
    own("zhangFei", 1, 10);
    // Group 1 of Zhao Yun: Guan Yu, Zhang Fei, Ma Chao. The seats hold "" and Zhang Fei.
    FettersMgr::getInstance()->updateHeroGroupInfos("zhaoYun", 1,
                                                    FettersMgr::Seats{{1, ""}, {2, "zhangFei"}});
    eng::Ptr<FettersWnd> created = FettersWnd::create();
    ASSERT_NE(created, nullptr);
    eng::Director::get().getRunningScene()->addChild(created, WndBase::_zOrder);
    // The update works on the hero set here, so the uid has to come first.
    created->setHeroUid(zhaoYun);
    created->onUpdateData();
    FettersWnd* page = created.get();
    // The automatic seating puts the owned Guan Yu into the empty seat 1.
    EXPECT_EQ(page->seatShows(1), "guanYu");
    EXPECT_TRUE(page->seatLit(1));
    FettersMgr::getInstance()->updateHeroGroupInfos("zhaoYun", 1, 1, "");
    // While Guan Yu is owned, the next update would seat him again; removing him is what keeps
    // seat 1 empty.
    wuJiangManager().removeWuJiang(wuJiangManager().getWuJiangById("guanYu")->uid);
    page->onUpdateData();
    // Seat 1 holds "": drawn like a seat without an entry, its partner greyed.
    EXPECT_EQ(page->seatShows(1), "guanYu");
    EXPECT_FALSE(page->seatLit(1));
    EXPECT_EQ(page->seatShows(2), "zhangFei");
    EXPECT_TRUE(page->seatLit(2));
    // Seat 3 has no entry and Ma Chao was never owned, so he appears only as the grey partner.
    EXPECT_EQ(page->seatShows(3), "maChao");
    EXPECT_FALSE(page->seatLit(3));
    EXPECT_FALSE(page->bonusPanelShown());
    EXPECT_EQ(page->groupItems(), 1u);

    // A head dropped at another seat's head goes there; one dropped near its own home stays.
    const eng::Vec2 home1 = page->seatHead(1)->getPosition();
    // The distance between neighbouring seats, used to place a dropped head exactly one or two
    // seats further on.
    const float step = page->seatFrame(2)->getPositionX() - page->seatFrame(1)->getPositionX();
    EXPECT_EQ(page->dropTarget(1, home1 + eng::Vec2{step, 0}), 2);
    // A few units off still counts as reaching seat 3, so the drop need not be exact.
    EXPECT_EQ(page->dropTarget(1, home1 + eng::Vec2{2 * step + 5, 3}), 3);
    EXPECT_EQ(page->dropTarget(1, home1 + eng::Vec2{10, 0}), 1);
    // Far above the row no seat is reached, and the head falls back to its own.
    EXPECT_EQ(page->dropTarget(1, home1 + eng::Vec2{0, 400}), 1);
}

} // namespace
