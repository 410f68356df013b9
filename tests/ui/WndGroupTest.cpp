/*
 * Checks window groups, which keep a main and a detail window behind one menu, and
 * ProgressiveFill, which spreads the filling of cells over frames. ProbeGroup is a singleton node
 * that show() puts into a scene if its building is open, and its back button leads to onQuit().
 * The group, the managers and the z-order counter live in statics, so the fixture resets them
 * around a test to keep results independent of the order in which tests run.
 */
#include "UiFixture.h"

#include "engine/ui/Widget.h"

#include "core/ChineseCfg.h"
#include "data/ClientContent.h"
#include "data/tables/csTipsCfg.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "ui/UIShowMgr.h"
#include "ui/WndBase.h"
#include "ui/group/ProgressiveFill.h"
#include "ui/group/WndGroup.h"
#include "ui/menu/GeneralMenuMgr.h"

namespace {

class PageWnd : public WndBase {
public:
    static eng::Ptr<PageWnd> create() { return make<PageWnd>(); }
    PageWnd() : WndBase("ccsRes/ui_tongYong_TiShiKuang.csb", Placement::ByCreator) {}

private:
    bool init() override { return true; }
};

class ProbeGroup : public WndGroup<ProbeGroup> {
public:
    ProbeGroup() : WndGroup({.building = kBuilding, .title = GenWndTitleType::Backpack}) {}
    static constexpr int kBuilding = 3;
    int quits = 0;
    // The first call builds the window and later calls return the same one. The cast holds because
    // the factory passed here makes a PageWnd.
    PageWnd* detail() {
        return static_cast<PageWnd*>(ensureDetailWnd([] { return PageWnd::create(); }, 200));
    }
    using WndGroupBase::showDetailWnd;

private:
    bool initGroup() override {
        setMainWnd(PageWnd::create(), 1);
        return true;
    }
    // Goes back one level at a time: from the detail window to the main one, and from there out of
    // the group.
    void onQuit() override {
        ++quits;
        if (curWnd() == kDetailWnd)
            showMainWnd();
        else
            quitGroup();
    }
};

class Groups : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Both tables are dropped first, so the load below fills new instances. If a load fails,
        // the assertion ends the setup and the test body does not run.
        csTipsCfg::destroy();
        ChineseCfg::destroy();
        ASSERT_TRUE(csTipsCfg::getInstance()->initWithXMLFile(clientContent(), "tipsCfg.xml"));
        ASSERT_TRUE(ChineseCfg::getInstance()->initWithXMLFile(clientContent(), "ChineseCfg.xml"));
        HomeLayerOpenStateMgr::destroy();
        GeneralMenuMgr::destroy();
        UIShowMgr::destroy();
        // Window z-orders are handed out from this static counter, so it must start from the same
        // value for each test.
        WndBase::_zOrder = WndBase::kFirstZOrder;
    }
    void TearDown() override {
        // Without this, getInstance() would hand the next test the group of this one, with its
        // windows and its state.
        ProbeGroup::destroy();
        UiFixture::TearDown();
        HomeLayerOpenStateMgr::destroy();
        GeneralMenuMgr::destroy();
        UIShowMgr::destroy();
    }
    // Adds the entry without which show() refuses the group.
    void openBuilding() {
        HomeLayerOpenStateMgr::getInstance()->addBuidInfo("Button_4_fangDa", "", "1", true);
    }
};

TEST_F(Groups, ShowsOnceBuiltStacksAndHidesWithItsWindows) {
    ProbeGroup* group = ProbeGroup::getInstance();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ProbeGroup::getInstance(), group);
    EXPECT_EQ(group->getChildByTag(WndGroupBase::kMenuTag), group->menu());
    EXPECT_FALSE(group->show(nullptr));

    EXPECT_FALSE(group->show(scene.get())); // its building is closed
    EXPECT_EQ(group->getParent(), nullptr);

    openBuilding();
    ASSERT_NE(group->detail(), nullptr);
    // Read after the detail window is built, so the step of 1 checked below comes from show()
    // alone. hide() gives that step back.
    const int counter = WndBase::_zOrder;
    ASSERT_TRUE(group->show(scene.get()));
    EXPECT_EQ(group->getParent(), scene.get());
    EXPECT_EQ(group->getLocalZOrder(), counter + WndGroupBase::kAboveWindows);
    EXPECT_EQ(WndBase::_zOrder, counter + 1);
    EXPECT_TRUE(group->mainWnd()->isVisible());

    EXPECT_EQ(group->detail(), group->detail()); // made once
    EXPECT_FALSE(group->detail()->isVisible());
    ASSERT_TRUE(group->showDetailWnd());
    EXPECT_EQ(group->curWnd(), WndGroupBase::kDetailWnd);
    EXPECT_FALSE(group->mainWnd()->isVisible());

    group->hide();
    EXPECT_EQ(WndBase::_zOrder, counter);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(group->curWnd(), WndGroupBase::kDetailWnd); // kept for the next show
    ASSERT_TRUE(group->show(scene.get()));
    EXPECT_TRUE(group->detail()->isVisible()); // the window that was in front comes back
}

TEST_F(Groups, TheMenuBackButtonReachesTheGroupAndAGoneSceneTakesTheGroupWithIt) {
    openBuilding();
    ProbeGroup* group = ProbeGroup::getInstance();
    ASSERT_TRUE(group->show(scene.get()));
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Pack);
    group->detail();
    group->showDetailWnd();
    group->menu()->setQuitCallBack({}); // an empty callback keeps the group's own
    // Null if the button is missing or is not a widget, which the assertion below catches before
    // the pointer is used.
    auto* back = dynamic_cast<eng::Widget*>(group->menu()->getRoot()->findDescendant("Button_1_suoXiao"));
    ASSERT_NE(back, nullptr);
    group->menu()->onTouchEvent(back, 2);
    EXPECT_EQ(group->quits, 1);
    EXPECT_EQ(group->curWnd(), WndGroupBase::kMainWnd); // back from the detail to the list
    group->menu()->onTouchEvent(back, 2);
    EXPECT_FALSE(group->isVisible()); // back from the list closes the group
    EXPECT_EQ(GeneralMenuMgr::getInstance()->page(), GenMenuPageType::None);

    // A weak reference does not keep the group alive, so it can tell whether the group went with
    // its scene.
    eng::WeakPtr<ProbeGroup> weak(group);
    eng::Director::get().replaceScene(eng::Scene::create());
    // The fixture's own reference would otherwise keep the old scene, and the group in it, alive.
    scene = nullptr;
    frame(3);
    EXPECT_TRUE(weak.expired());
    // Must come before getInstance(), which would make a new group, while peekInstance() just
    // looks.
    EXPECT_EQ(ProbeGroup::peekInstance(), nullptr);
    EXPECT_NE(ProbeGroup::getInstance(), nullptr); // a new group
}

TEST_F(Groups, AFillShowsTheFirstCellsAtOnceThenOneAFrameAndARestartDropsTheOldOne) {
    auto owner = eng::Node::create();
    scene->addChild(owner);
    std::vector<int> filled;
    // Declared after the vector, so it is destroyed while the vector its callbacks write to still
    // exists.
    ProgressiveFill fill;
    fill.start(*owner, 25, [&](int n) {
        filled.push_back(n);
        return true;
    });
    EXPECT_EQ(filled.size(), size_t(ProgressiveFill::kAtOnce));
    frame(1);
    EXPECT_EQ(filled.size(), size_t(ProgressiveFill::kAtOnce + 1));
    frame(3);
    EXPECT_EQ(filled.size(), size_t(ProgressiveFill::kAtOnce + 4));

    filled.clear();
    // The offset of 100 tells the new cells from those of the first fill, which still had some to
    // go. Cells 0 to 10 make 11 calls: cell 10 is recorded as 110 before its false ends the fill,
    // and cell 11 is not asked for.
    fill.start(*owner, 12, [&](int n) {
        filled.push_back(100 + n);
        return n < 10; // the cell 10 cannot be shown: the fill ends there
    });
    frame(5);
    EXPECT_FALSE(fill.running());
    ASSERT_EQ(filled.size(), 11u);
    EXPECT_EQ(filled.front(), 100);
    EXPECT_EQ(filled.back(), 110);

    filled.clear();
    fill.start(*owner, 30, [&](int n) {
        filled.push_back(n);
        return true;
    });
    // The scene and the test both let go, so the owner dies although the fill object lives on, and
    // the count stays at what start() filled at once.
    owner->removeFromParent();
    owner = nullptr; // the owner's end ends the fill
    frame(3);
    EXPECT_EQ(filled.size(), size_t(ProgressiveFill::kAtOnce));
}

} // namespace
