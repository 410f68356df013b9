/*
 * Checks the life of a window built on WndBase, from make() and its placing in the running scene
 * through opening and closing to the end of its subscriptions. Small test windows load the message
 * box layout and record what the base does to them. Opening and closing take frames to finish, so
 * the checks on them follow frame() or seconds(). Windows register with the UIShowMgr singleton,
 * which the fixture therefore drops before and after a test.
 */
#include "UiFixture.h"

#include "core/DataChangeNotification.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIShowMgr.h"
#include "ui/WndBase.h"

namespace {

// A window over the message box's layout that records what the base does.
class ProbeWnd : public WndBase {
public:
    static eng::Ptr<ProbeWnd> create(bool accept, std::vector<std::string>* visited = nullptr) {
        return make<ProbeWnd>(accept, visited);
    }
    ProbeWnd(bool accept, std::vector<std::string>* visited)
        : WndBase("ccsRes/ui_tongYong_TiShiKuang.csb"), _accept(accept), _visited(visited) {}

    eng::Button* ok = nullptr;
    eng::Text* missing = nullptr;
    int heard = 0;

private:
    // Subscribes and sets its type before it answers, so a window that refuses leaves the base
    // both of these to undo.
    bool init() override {
        ok = find<eng::Button>("Button_1_3");
        listenTo(DataChange::RoleInfoChanged, [this] { ++heard; });
        setUIShowType(UIShowType::Mail);
        return _accept;
    }
    void visitNode(eng::Node*, const std::string& name, int) override {
        if (_visited) _visited->push_back(name);
    }
    bool _accept;
    // Not owned: the list must outlive the building of the window. Null means that nothing is
    // recorded.
    std::vector<std::string>* _visited;
};

class Windows : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UIShowMgr::destroy();
    }
    // The manager is dropped last, so nothing the base teardown does to it carries over to the
    // next test.
    void TearDown() override {
        UiFixture::TearDown();
        UIShowMgr::destroy();
    }
};

// An absent name gives names.size(), so EXPECT_LT fails when the name on its left was not visited.
size_t indexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

} // namespace

TEST_F(Windows, BuildsPlacesStacksAndCloses) {
    std::vector<std::string> visited;
    auto first = ProbeWnd::create(true, &visited);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), scene.get());
    // Children before their parents; the layout's root last.
    EXPECT_LT(indexOf(visited, "Panel_1"), indexOf(visited, "Image_1"));
    EXPECT_LT(indexOf(visited, "Image_1"), indexOf(visited, "0"));
    EXPECT_EQ(visited.back(), first->getRoot()->getName());

    auto second = ProbeWnd::create(true);
    EXPECT_EQ(second->getLocalZOrder(), first->getLocalZOrder() + 1);
    second->open();
    second->open(); // a second open during the pop-in changes nothing
    seconds(0.5f);
    EXPECT_TRUE(second->isOpened());
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
    EXPECT_EQ(UIShowMgr::getInstance()->getCurUIType(),
              std::make_pair(UIShowType::Mail, static_cast<eng::Node*>(second.get())));
    // Kept to prove the counter below: the third window gets the same value because two closes
    // took back one step. Had both counted, it would land one lower.
    const int secondZ = second->getLocalZOrder();
    second->close(true);
    second->close(true); // closing twice lowers the counter once
    frame(2);
    EXPECT_EQ(second->getParent(), nullptr);
    auto third = ProbeWnd::create(true);
    EXPECT_EQ(third->getLocalZOrder(), secondZ);

    third->open();
    seconds(0.5f);
    // close(false) hides the window but leaves it in the scene, so it can be opened again and
    // becomes the current one once more.
    third->close(false);
    frame(2);
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(third->getParent(), scene.get());
    third->open();
    seconds(0.5f);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(UIShowMgr::getInstance()->getCurUIType().second, third.get());
}

TEST_F(Windows, ARefusedWindowIsNeitherPlacedNorListening) {
    const size_t before = scene->getChildrenCount();
    EXPECT_FALSE(ProbeWnd::create(false));
    frame(1);
    EXPECT_EQ(scene->getChildrenCount(), before);
    EXPECT_FALSE(UIShowMgr::getInstance()->isUIOpenByType(UIShowType::Mail));
    // The probe subscribed before it refused. A subscription left behind would now call into a
    // destroyed window.
    DataChangeNotification::getInstance()->notification(DataChange::RoleInfoChanged);
}

TEST_F(Windows, SubscriptionsEndWithTheWindow) {
    auto wnd = ProbeWnd::create(true);
    DataChangeNotification::getInstance()->notification(DataChange::RoleInfoChanged);
    EXPECT_EQ(wnd->heard, 1);
    wnd->close(true);
    // Drops the test's own reference, which would otherwise keep the window alive after its close.
    wnd.reset();
    frame(2);
    // The window is gone: an event for it reaches nothing (ASan would see a stale callback).
    DataChangeNotification::getInstance()->notification(DataChange::RoleInfoChanged);
    EXPECT_FALSE(UIShowMgr::getInstance()->isUIOpenByType(UIShowType::Mail));
}

TEST_F(Windows, AMissingWidgetIsNamedAndStoodInFor) {
    class Careless : public WndBase {
    public:
        Careless() : WndBase("ccsRes/ui_tongYong_TiShiKuang.csb") {}
        eng::Text* text = nullptr;

    private:
        bool init() override {
            text = find<eng::Text>("Text_nowhere");
            // find() has logged the missing name but still returned a usable widget, so window
            // code may go on without a null check.
            text->setString("still safe");
            find<eng::Text>("Button_1_3"); // there, but of another kind
            return true;
        }
    };
    auto wnd = WndBase::make<Careless>();
    ASSERT_TRUE(wnd);
    // One error for the unknown name and one for the widget of the wrong kind.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ui_tongYong_TiShiKuang.csb"), std::string::npos);
    EXPECT_NE(errors[0].find("Text_nowhere"), std::string::npos);
    EXPECT_NE(errors[1].find("Button_1_3"), std::string::npos);
    errors.clear();

    class NoLayout : public WndBase {
    public:
        NoLayout() : WndBase("ccsRes/no_such_layout.csb") {}

    private:
        bool init() override { return true; }
    };
    // Without its layout the window is not made, although its init() would accept.
    EXPECT_FALSE(WndBase::make<NoLayout>());
    errors.clear();
}
