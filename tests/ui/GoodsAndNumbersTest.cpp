/*
 * Checks the windows that show goods and rewards, the running count-up of numbers, and the text
 * describing an item's grade and kind. Each test works on real windows in a scene and moves time
 * on with seconds() and frame(), since layout, closing and counting happen over later frames.
 * Windows are inspected through node names from their layouts, so renaming a node there breaks the
 * lookups here. The reward list is shared state: one list is open at a time, others wait, and each
 * close lets the next one in.
 */
#include "UiFixture.h"

#include "core/ChineseCfg.h"
#include "data/ClientContent.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/UICommonInterface.h"
#include "ui/goods/GenGoodsShowWnd.h"
#include "ui/goods/GoodIntro_common.h"
#include "ui/goods/GoodsShowWnd.h"
#include "ui/widgets/NumGrowth.h"

#include <numeric>
#include <vector>

namespace {

class GoodsAndNumbers : public UiFixture {
protected:
    // The base fixture is set up first. The texts are then dropped and loaded afresh, so nothing
    // an earlier test left in ChineseCfg can decide the wording compared here.
    void SetUp() override {
        UiFixture::SetUp();
        ChineseCfg::destroy();
        ASSERT_TRUE(ChineseCfg::getInstance()->initWithXMLFile(clientContent(), "ChineseCfg.xml"));
        backPack().cleanup();
    }
    // The popup is a singleton that lasts between calls, so it is removed here, before the base
    // fixture takes its own things down.
    void TearDown() override {
        GoodIntro_common::destroy();
        backPack().cleanup();
        UiFixture::TearDown();
    }
    // All pieces share id and grade; tests tell them apart by uid, and only the effect decides
    // which rows the introduction shows.
    void addEquipment(int uid, cscommon::EquimentEffect effect) {
        auto item = std::make_unique<ZhuangBeiInfo>();
        item->uid = uid;
        item->id = "zb_test";
        item->gdsType = cscommon::GoodsEquipment;
        item->grade = 4;
        item->effect = effect;
        backPack().addItem(std::move(item));
    }
    // Some names occur more than once in a layout, so "in" can narrow the search to one branch; it
    // must name an existing node. The result is null when the node found is not a text.
    eng::Text* text(WndBase* wnd, const char* name, const char* in = nullptr) {
        eng::Node* root = wnd->getRoot();
        if (in) root = root->findDescendant(in);
        return dynamic_cast<eng::Text*>(root->getName() == name ? root : root->findDescendant(name));
    }
};

} // namespace

TEST_F(GoodsAndNumbers, IntroductionHidesTheRowsOfAnEarlierItem) {
    // The first item fills several attribute rows, the second only the main value and speed. Since
    // the same popup serves both, a row not hidden again would still show the first item's
    // figures.
    cscommon::EquimentEffect rich;
    rich.mainPro = 2;
    rich.mainValue = 120;
    rich.atn = 10;
    rich.apn = 11;
    rich.adDef = 12;
    rich.apDef = 13;
    addEquipment(1, rich);
    cscommon::EquimentEffect plain;
    plain.mainPro = 7;
    plain.mainValue = 12.7f;
    plain.speed = 5;
    addEquipment(2, plain);

    GoodIntro_common* popup = GoodIntro_common::getInstance();
    ASSERT_TRUE(popup);
    popup->showGoodIntroByUid(nullptr, 1, 900, nullptr, false);
    errors.clear(); // the test item has no picture: the fallback shows, with its log line
    auto* panel = popup->getRoot()->findDescendant("Image_0");
    // The panel is placed by its middle, so half its height is taken off to get the bottom edge.
    EXPECT_FLOAT_EQ(panel->getPositionY() - panel->getContentSize().height / 2, 770);
    auto* attributes = popup->getRoot()->findDescendant("Panel_22");
    auto rowShown = [&](const char* row) { return attributes->getChildByName(row)->isVisible(); };
    EXPECT_TRUE(rowShown("Text_5"));

    popup->showGoodIntroByUid(nullptr, 2, -20, nullptr, true);
    errors.clear();
    // A height below the screen is held at the bottom edge: -20 puts the panel at 0.
    EXPECT_FLOAT_EQ(panel->getPositionY() - panel->getContentSize().height / 2, 0);
    EXPECT_TRUE(rowShown("Text_2"));
    EXPECT_FALSE(rowShown("Text_3"));
    EXPECT_FALSE(rowShown("Text_5"));
    auto* mainValue =
        dynamic_cast<eng::Text*>(attributes->getChildByName("Text_1")->getChildByName("Text_2"));
    // The main value 12.7 is cut to 12, not rounded to 13.
    EXPECT_EQ(mainValue->getString(), "12 %");

    int closes = 0;
    // A failed lookup must not keep the callback, or the hide() below would run it for an
    // introduction that never appeared.
    popup->showGoodIntroByUid(
        nullptr, 99, 100, [&] { ++closes; }, true); // no such item: nothing stored
    popup->hide();
    EXPECT_EQ(closes, 0);
    popup->showGoodIntroByUid(
        nullptr, 1, 100, [&] { ++closes; }, true);
    errors.clear();
    // The first hide() uses up the callback, so the second has nothing left to run and the count
    // stays at 1.
    popup->hide();
    popup->hide();
    EXPECT_EQ(closes, 1);
}

TEST_F(GoodsAndNumbers, RewardListShowsMoneyAloneAndNothingForNothing) {
    EXPECT_EQ(GoodsShowWnd::showGoods("Nothing", {}, nullptr), nullptr);
    int closed = 0;
    // The marker ^~^ in the title becomes a line break. Money goes into its own chips and not into
    // the entries, and a zero amount hides its chip, which leaves the copper one to move to the
    // lone position.
    GoodsShowWnd* wnd =
        GoodsShowWnd::showGoods("Well^~^done", {{"JB", 500}, {"realMoney", 0}}, [&] { ++closed; });
    ASSERT_TRUE(wnd);
    seconds(0.5f);
    EXPECT_TRUE(wnd->displayList().entries.empty());
    auto* copper = wnd->getRoot()->findDescendant("Image_1_1_6_0");
    EXPECT_TRUE(copper->isVisible());
    EXPECT_FLOAT_EQ(copper->getPositionX(), GoodsShowWnd::kLoneBoxX);
    EXPECT_FALSE(wnd->getRoot()->findDescendant("Image_1_1_6_0_1")->isVisible());
    EXPECT_EQ(text(wnd, "Label_1_1_3")->getString(), "Well\ndone");
    // Both buttons are pressed before a frame passes, so the window may still be there for the
    // second press; the callback must run only once all the same.
    wnd->onTouchEvent(wnd->getRoot()->findDescendant("Button_1_3"), 2);
    wnd->onTouchEvent(wnd->getRoot()->findDescendant("Button_1"), 2);
    frame(2);
    EXPECT_EQ(closed, 1);
}

// The sheet is as tall as its rows (two at most show; more scroll), with the money chips under them
// and the button under those; the close button and the glow follow its top edge.
TEST_F(GoodsAndNumbers, RewardListIsAsTallAsItsRows) {
    const char* kGoods[] = {"dj_saoDang", "dj_qianDaiS", "dj_kouLiangS", "dj_qianDaiM", "dj_kouLiangL",
                            "zb_piDai",   "zb_tieJian",  "zb_buYi",      "zb_tieKui"};
    // Heights are given as ranges, leaving room for small layout changes. Five and nine goods
    // share one range because the sheet stops growing at two rows.
    struct Case {
        int goods;
        bool money;
        float least, most; // the sheet's height
    } const cases[] = {{0, true, 250, 330},
                       {1, false, 380, 450},
                       {2, true, 450, 520},
                       {5, true, 620, 680},
                       {9, true, 620, 680}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        std::map<std::string, int> rewards;
        for (int i = 0; i < c.goods; ++i)
            rewards[kGoods[i]] = i + 1;
        if (c.money) rewards["JB"] = 500;
        GoodsShowWnd* wnd = GoodsShowWnd::showGoods("Spoils", rewards, nullptr);
        ASSERT_TRUE(wnd);
        seconds(0.5f);
        EXPECT_GE(wnd->sheetHeight(), c.least);
        EXPECT_LE(wnd->sheetHeight(), c.most);

        eng::Node* root = wnd->getRoot();
        // Both corners are converted to world space, so nodes under different parents, with their
        // own offsets and scales, can be compared directly. The size comes from the converted
        // corners for the same reason.
        const auto box = [root](const char* name) {
            eng::Node* node = root->findDescendant(name);
            const eng::Size size = node->getContentSize();
            const eng::Vec2 low = node->convertToWorldSpace({0, 0});
            const eng::Vec2 high = node->convertToWorldSpace({size.width, size.height});
            return eng::Rect{low, eng::Size{high.x - low.x, high.y - low.y}};
        };
        const eng::Rect sheet = box("Image_1_1"), title = box("Label_1_1_3"), list = box("ListView_61"),
                        button = box("Button_1_3"), chips = box("Image_1_1_6_0"), close = box("Button_1");
        // Top to bottom: title, rows, chips, button; each under the one before, all on the sheet.
        EXPECT_LE(title.maxY(), sheet.maxY() + 40);
        // Holds the bottom edge of the lowest part checked so far. Rows and chips move it only
        // when the case has them, so the next part is measured against what is really above it.
        float above = title.minY();
        if (c.goods > 0) {
            EXPECT_LE(list.maxY(), above);
            EXPECT_LT(above - list.maxY(), 70) << "bare paper under the title";
            above = list.minY();
        }
        if (c.money) {
            EXPECT_LE(chips.maxY(), above);
            EXPECT_LT(above - chips.maxY(), 80) << "bare paper above the chips";
            above = chips.minY();
        }
        EXPECT_LE(button.maxY(), above);
        EXPECT_LT(above - button.maxY(), 40) << "bare paper above the button";
        EXPECT_GE(button.minY(), sheet.minY());
        EXPECT_NEAR(close.maxY(), sheet.maxY() + 20, 30) << "the close button at the top corner";
        // An open list would make the next showGoods() wait and return null, so each case closes
        // its own and lets frames pass first.
        wnd->close(true);
        frame(2);
    }
}

TEST_F(GoodsAndNumbers, RewardListsOpenOneAtATimeAndAFloodIsGathered) {
    std::vector<int> closedInOrder;
    // Each callback keeps its own copy of n but refers to the shared vector, which therefore has
    // to outlive every list opened here.
    auto closes = [&](int n) { return [&closedInOrder, n] { closedInOrder.push_back(n); }; };
    ASSERT_TRUE(GoodsShowWnd::showGoods("First", {{"JB", 1}}, closes(0)));
    // The first list is on screen, so all forty that follow return null. The queue holds at most
    // kMaxWaiting lists; what goes beyond that must be gathered into waiting ones, not lost.
    constexpr int kMore = 40;
    for (int i = 1; i <= kMore; ++i)
        EXPECT_EQ(GoodsShowWnd::showGoods("More", {{"JB", 10}}, closes(i)), nullptr) << i;
    EXPECT_EQ(GoodsShowWnd::waitingCount(), GoodsShowWnd::kMaxWaiting);

    // Each close opens the next; every reward is shown, every callback runs once and in order.
    int lists = 0;
    long long copper = 0;
    while (GoodsShowWnd* wnd = GoodsShowWnd::shownNow()) {
        // Also a stop for the loop: if closing failed to remove a list, shownNow() would keep
        // returning one for ever.
        ASSERT_LE(++lists, 1 + static_cast<int>(GoodsShowWnd::kMaxWaiting));
        // Read before closing, while the window and its contents are still there.
        copper += wnd->displayList().copper;
        // Odd lists close by the button and even ones by close(), so both ways must open the next
        // list and run the callbacks.
        if (lists % 2) {
            wnd->onTouchEvent(wnd->getRoot()->findDescendant("Button_1_3"), 2);
        } else {
            wnd->close(true); // as the back key closes it
        }
        frame(2);
    }
    EXPECT_EQ(lists, 1 + static_cast<int>(GoodsShowWnd::kMaxWaiting));
    // The sum shows that gathering loses no money: 1 from the first list and 40 times 10 from the
    // rest make 401. The callbacks must likewise all come, 0 to 40, however few lists were shown.
    EXPECT_EQ(copper, 1 + 10 * kMore);
    std::vector<int> expected(kMore + 1);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(closedInOrder, expected);
    EXPECT_EQ(GoodsShowWnd::waitingCount(), 0u);
}

TEST_F(GoodsAndNumbers, CountUpsEndExactlyAndStopOnRequest) {
    auto text = eng::Text::create("", "yanTiJian2.ttf", 24);
    scene->addChild(text);
    // A target below the start is refused, and no count-up is made.
    EXPECT_FALSE(NumGrowth::showNumGrowth(text.get(), 10, 5, 0.1f, 0));
    ASSERT_TRUE(NumGrowth::showNumGrowth(text.get(), 0, 20, 0.1f, 0));
    EXPECT_EQ(text->getString(), "0");
    // One step each 0.1 s: after a second the text reads 10. The next 1.1 s go past the time
    // needed for 20, which shows that the count stops at the target.
    seconds(1.0f);
    EXPECT_EQ(text->getString(), "10");
    seconds(1.1f);
    EXPECT_EQ(text->getString(), "20");
    seconds(0.2f);
    EXPECT_FALSE(NumGrowth::isRunning(text.get()));

    auto fast = NumGrowth::create(text.get(), false, 0, 3000, 0, 1.5f);
    ASSERT_TRUE(fast);
    // At 60 ticks a second, 1.5 s gives 90 ticks; 3000 / 90 = 33.3 is rounded up to 34, so the
    // count does not run over its time. The digit strip below has its own larger step and shorter
    // interval.
    EXPECT_EQ(fast->step(), 34);
    EXPECT_FLOAT_EQ(fast->interval(), 1.0f / 60);
    auto digits = eng::TextAtlas::create("0", "ui/num_gold.png", 28, 40, "0");
    auto atlas = NumGrowth::create(digits.get(), true, 0, 3000, 0, 1.5f);
    EXPECT_EQ(atlas->step(), 67);
    EXPECT_FLOAT_EQ(atlas->interval(), 0.0005f);

    ASSERT_TRUE(NumGrowth::showNumGrowth(text.get(), 0, 5000, 0.1f, 0));
    // After 0.3 s the count is still far from its end. Removing it writes the final number at
    // once, and the later wait shows that no tick overwrites it.
    seconds(0.3f);
    NumGrowth::removeNumGrowth(text.get());
    EXPECT_EQ(text->getString(), "5000");
    seconds(0.5f);
    EXPECT_EQ(text->getString(), "5000");
    // A count-up on a widget that goes away leaves no tick behind.
    ASSERT_TRUE(NumGrowth::showNumGrowth(text.get(), 0, 100, 0.1f, 0));
    text->removeFromParent();
    // Drops the test's own hold on the text after the scene has let go of it; the second that
    // follows would run any tick still pointing at it.
    text.reset();
    seconds(1);
}

TEST_F(GoodsAndNumbers, ChestRewardsPopInRowsAndTheAmountRowFollows) {
    auto wnd = GenGoodsShowWnd::create();
    ASSERT_TRUE(wnd);
    wnd->setGoodsInfos({{"zb_tieKui", 1}, {"dj_jingYanM", 3}, {"zb_zhanPao", 1}, {"tongbi", 500}}, 0, 0, 0,
                       0);
    // Three cells make a row, so four rewards need two rows with six cells, of which the last two
    // are unused.
    EXPECT_EQ(wnd->rowCount(), 2u);
    EXPECT_EQ(wnd->cellCount(), 4u); // the fifth and sixth cells are dropped
    seconds(1.5f);
    EXPECT_FALSE(wnd->hasAmountRow());

    // The same window is filled again. The last amount, 7, is what brings the amount row, while
    // the three zeros before it keep their pictures hidden.
    wnd->setGoodsInfos({{"dj_jingYanM", 2}}, 0, 0, 0, 7);
    seconds(0.5f);
    ASSERT_TRUE(wnd->hasAmountRow());
    for (const char* picture : {"Image_1_1", "Image_1_2", "Image_1_3"})
        EXPECT_FALSE(wnd->getRoot()->findDescendant("ListView_53")->findDescendant(picture)->isVisible())
            << picture;
    wnd->close(true);
    frame(2);
}

TEST_F(GoodsAndNumbers, GradeDescriptionJoinsTheKindTextAsItStands) {
    const ChineseCfg& texts = *ChineseCfg::getInstance();
    GoodsInfo prop;
    prop.grade = 2;
    prop.gdsType = cscommon::GoodsProp;
    // The kind's text carries its own separator; nothing is put between the two.
    EXPECT_EQ(UICommonInterface::getGoodsPinJieDesc(&prop), texts.getChinese(16) + texts.getChinese(20));
    GoodsInfo plain;
    // With a grade of 9 and no kind set, the result is one grade word with nothing joined to it.
    plain.grade = 9;
    EXPECT_EQ(UICommonInterface::getGoodsPinJieDesc(&plain), texts.getChinese(18));

    cscommon::EquimentEffect helm;
    helm.equipType = 3;
    addEquipment(5, helm);
    // This copy is a plain GoodsInfo and does not carry the equipment effect, so the helm's kind
    // can only be found by looking up its uid in the backpack. Changing the copy's uid leaves the
    // stored piece alone but makes that lookup fail.
    GoodsInfo worn = *backPack().getGoodsInfo(5);
    EXPECT_EQ(UICommonInterface::getGoodsPinJieDesc(&worn), texts.getChinese(10512));
    worn.uid = 6; // not in the backpack: the grade word alone
    EXPECT_EQ(UICommonInterface::getGoodsPinJieDesc(&worn), texts.getChinese(14));
}
