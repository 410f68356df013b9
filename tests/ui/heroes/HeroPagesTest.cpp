// The hero pages on the real client: the quality caption of the equipment list, the pill hold of the
// attribute page (counting, previewing, sending, and a cancelled hold that sends nothing), a list of a
// hundred heroes that fills ten cells at once and then one a frame, and the detail window's pages.
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroEquipPage.h"
#include "features/heroes/wnd/HeroInfoPage.h"
#include "features/heroes/wnd/HeroListWnd.h"
#include "support/ClientFixture.h"
#include "support/NetCapture.h"
#include "support/StarterTables.h"

namespace {

TEST(HeroEquipCaption, TakesTheSecondAndSecondToLastCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"‹★3›", "★3"},       // the game's own names
        {"【精良】", "精良"}, // three-byte characters
        {"[Rare]", "Re"},     // one-byte characters
        {"«Épique»", "Ée"},   // mixed lengths: no character is split
        {"x", "x"},           // fewer than two characters: as it stands
        {"", ""},
        {"é", "é"},
    };
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(HeroEquipPage::qualityCaption(name), caption) << name;
}

class HeroPagesTest : public ClientFixture {
protected:
    HeroPagesTest() : ClientFixture("heroes") {}
    void SetUp() override {
        ClientFixture::SetUp();
        ASSERT_TRUE(startertables::load());
    }
    void TearDown() override {
        wuJiangManager().cleanup();
        backPack().cleanup();
        startertables::unload();
        ClientFixture::TearDown();
    }
    WuJiangInfo* addHero(int uid, const char* id, int level) {
        HeroMsg msg;
        msg.set_uid(uid);
        msg.set_id(id);
        msg.set_level(level);
        msg.set_star(1);
        msg.set_shape(1);
        wuJiangManager().addWuJiang(msg);
        return wuJiangManager().getWuJiangById(uid);
    }
    void addPills(int uid, const char* id, int count) {
        GoodsMsg msg;
        msg.set_uid(uid);
        msg.set_id(id);
        msg.set_num(count);
        msg.set_gdstype(2);
        backPack().addItem(msg);
    }
    eng::Vec2 middleOf(eng::Node* node) {
        const auto size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    NetCapture net;
};

TEST_F(HeroPagesTest, AHeldPillCountsFromOneSecondOnAndACancelledHoldSendsNothing) {
    addHero(7, "guanYu", 5);
    addPills(31, "dj_jingYanM", 3);
    eng::Ptr<HeroInfoPage> page = HeroInfoPage::create();
    ASSERT_NE(page, nullptr);
    scene()->addChild(page);
    page->setHeroUid(7);
    page->setVisible(true);
    runtime->step(10);
    auto* pill = dynamic_cast<eng::Button*>(page->getRoot()->findDescendant("Button_4_2"));
    ASSERT_NE(pill, nullptr);
    ASSERT_EQ(page->pillCount(1), 3);
    const std::string level = page->levelText();

    // Held: nothing in the first second, then one pill a quarter second, up to the three owned.
    runtime->touchDown(middleOf(pill));
    runtime->step(38); // 0.95 s
    EXPECT_EQ(page->pillsCounted(), 0);
    runtime->step(20); // 1.45 s
    EXPECT_GE(page->pillsCounted(), 1);
    runtime->step(60);
    EXPECT_EQ(page->pillsCounted(), 3);
    EXPECT_NE(page->levelText(), level) << "the preview shows the level three pills reach";
    // The finger leaves the pill: the hold ends without a request and the preview goes.
    runtime->touchUp(middleOf(pill) + eng::Vec2{300, 0});
    runtime->step(2);
    EXPECT_FALSE(page->holding());
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(page->levelText(), level);

    // A tap uses one pill.
    tapNode(pill);
    ASSERT_EQ(net.sent.size(), 1u);
    const GoodsMsg use = net.sent[0].as<GoodsMsg>();
    EXPECT_EQ(use.type(), GoodsMsg::USE);
    EXPECT_EQ(use.num(), 1);
    EXPECT_EQ(use.herouid(), 7);
    EXPECT_EQ(use.uid(), 31);
}

TEST_F(HeroPagesTest, AHoldEndsWhenThePageGoes) {
    addHero(7, "guanYu", 5);
    addPills(31, "dj_jingYanM", 3);
    eng::Ptr<HeroInfoPage> page = HeroInfoPage::create();
    ASSERT_NE(page, nullptr);
    scene()->addChild(page);
    page->setHeroUid(7);
    page->setVisible(true);
    runtime->step(10);
    auto* pill = page->getRoot()->findDescendant("Button_4_2");
    runtime->touchDown(middleOf(pill));
    runtime->step(60);
    ASSERT_GE(page->pillsCounted(), 1);
    page->setVisible(false);
    EXPECT_FALSE(page->holding());
    runtime->step(20);
    runtime->touchUp(middleOf(pill));
    runtime->step(2);
    EXPECT_TRUE(net.sent.empty());
}

TEST_F(HeroPagesTest, AHundredHeroesFillTenCellsAtOnceThenOneAFrame) {
    const char* ids[] = {"guanYu", "zhangFei", "zhaoYun", "caoCao", "liuBei"};
    for (int uid = 1; uid <= 100; ++uid)
        addHero(uid, ids[uid % 5], uid % 40 + 1);
    eng::Ptr<HeroListWnd> made = HeroListWnd::create();
    ASSERT_NE(made, nullptr);
    HeroListWnd* list = made.get();
    scene()->addChild(made);
    list->setVisible(true);
    EXPECT_EQ(list->rows(), 50);
    EXPECT_EQ(list->cellsShown(), 10);
    runtime->step(1);
    EXPECT_EQ(list->cellsShown(), 11);
    runtime->step(9);
    EXPECT_EQ(list->cellsShown(), 20);
    runtime->step(100);
    EXPECT_EQ(list->cellsShown(), 100);
    // The order: level breaks the tie of grade and star here, the higher first.
    const auto& all = list->pageHeroes(HeroListWnd::kAllGrades);
    for (std::size_t k = 1; k < all.size(); ++k)
        EXPECT_FALSE(
            HeroListWnd::sortHeroInfos(all.at(static_cast<int>(k)), all.at(static_cast<int>(k) - 1)));
}

// Every page the detail window names is part of the game: a missing one fails here, not in play.
TEST_F(HeroPagesTest, TheDetailWindowMakesEveryPage) {
    for (HeroDetailPageType type : {HeroDetailPageType::Info, HeroDetailPageType::Equip,
                                    HeroDetailPageType::Star, HeroDetailPageType::Fetters})
        EXPECT_NE(HeroDetailWnd::makePage(type), nullptr) << static_cast<int>(type);
}

} // namespace
