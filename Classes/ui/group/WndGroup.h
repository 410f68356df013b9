#pragma once
// A full-screen group of windows held together by one node: a main window (a list, most often), a
// second window made on first use (one item's detail), and the common top menu, tag kMenuTag. The
// group decides which of its two windows is in front, takes its place in the window stacking order
// and answers the menu's back button. The hero screens, the backpack and the relations are such groups.
//
// The node is owned by the parent it was last shown under; before its first show its class keeps it.
// Its destruction (with that parent's scene) empties the class's slot, so that the next getInstance
// builds a new group.
//
//     class PackWndMgr : public WndGroup<PackWndMgr> {
//     public:
//         PackWndMgr() : WndGroup({.building = kPackBuilding, .title = GenWndTitleType::Backpack}) {}
//     private:
//         bool initGroup() override {
//             eng::Ptr<BackPackWnd> pack = BackPackWnd::create();
//             if (!pack) return false;
//             setMainWnd(pack, kPackZ);
//             return true;
//         }
//         void onQuit() override { curWnd() == kMainWnd ? quitGroup() : showMainWnd(); }
//     };
//
//     if (PackWndMgr* pack = PackWndMgr::getInstance(); pack && pack->show(runningScene()))
//         GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Pack);

#include "engine/scene/Node.h"
#include "ui/UIShowType.h"
#include "ui/menu/GeneralMenuWnd.h"

#include <functional>

class WndBase;

class WndGroupBase : public eng::Node {
public:
    static constexpr int kMenuTag = 100;
    static constexpr int kMenuZ = 100;
    static constexpr int kMainWnd = 0;        // _curWnd: the main window is in front
    static constexpr int kDetailWnd = 1;      // the second window is in front
    static constexpr int kAboveWindows = 101; // the group's z-order over WndBase::_zOrder
    static constexpr int kNoBuilding = -1;

    struct Config {
        int building = kNoBuilding; // IsBuildOpen entry that gates show(); kNoBuilding: none
        GenWndTitleType title = GenWndTitleType::None; // the menu's title kind
        UIShowType showType = UIShowType::None; // registered in the open-window list by show() unless None
        bool popIn = false;                     // show() scales the group in (ease back out over 0.3 s)
    };

    // Shows the group under parent. False, showing nothing, for a null parent, or (with the building's
    // closed message) when the group's building is closed. Moves the node under parent, staying alive
    // across the move; shows the node and the window in front; takes z-order WndBase::_zOrder + 101
    // and raises the counter by one. _curWnd is not changed.
    virtual bool show(eng::Node* parent);
    // Gives back the stacking place taken by show and hides the group; the menu's page becomes None.
    // Both windows stay as they are for the next show.
    virtual void hide();

    int curWnd() const { return _curWnd; }
    GeneralMenuWnd* menu() const { return _menu; }
    WndBase* mainWnd() const { return _main; }
    WndBase* detailWnd() const { return _detail; }

    // Destroys every live group; the game root calls it in its teardown, before static destruction.
    static void destroyAll();

protected:
    static void registerDestroy(void (*destroy)());

    explicit WndGroupBase(Config config) : _config(config) {}
    ~WndGroupBase() override;

    // Creates the menu (title, quit callback onQuit) and then the group's own windows (initGroup).
    bool initMenuAndGroup();
    // The group's windows: setMainWnd at least. False aborts the creation.
    virtual bool initGroup() = 0;
    // The menu's back button.
    virtual void onQuit() = 0;

    // The main window, child at local z-order z; hidden until show().
    void setMainWnd(eng::Ptr<WndBase> wnd, int z);
    // The second window, made on first use by make and added at local z-order z, hidden; null when
    // make fails. The caller casts to its own type (the group knows which window it made).
    WndBase* ensureDetailWnd(const std::function<eng::Ptr<WndBase>()>& make, int z);

    // Which window counts as in front, when the group shows the detail over a main window that stays.
    void setCurWnd(int wnd) { _curWnd = wnd; }
    // Brings the main window to the front (the detail is hidden, _curWnd 0).
    void showMainWnd();
    // Brings the detail window to the front (the main window is hidden, _curWnd 1); false without one.
    bool showDetailWnd();
    // The group closes: both windows and the node are hidden, the menu's page becomes None and the front
    // window of the open-window list is made current again. The stacking counter is left as it is.
    void quitGroup();

    // Called with the node released by its class slot: the first show hands ownership to the parent.
    virtual void onAdopted() {}

private:
    Config _config;
    int _curWnd = kMainWnd;
    GeneralMenuWnd* _menu = nullptr; // children: owned through the scene graph
    WndBase* _main = nullptr;
    WndBase* _detail = nullptr;
};

// The one live instance of a group class T.
template <class T> class WndGroup : public WndGroupBase {
public:
    // The group, built and initialised on first use; null (nothing kept) when that fails.
    static T* getInstance() {
        if (T* live = s_live.get()) return live;
        eng::Ptr<T> group = eng::make<T>();
        if (!group->initMenuAndGroup()) return nullptr;
        static const bool registered = (registerDestroy(&WndGroup::destroy), true);
        (void)registered;
        s_live = group;
        s_held = group;
        return group.get();
    }
    // The live group or null, building nothing.
    static T* peekInstance() { return s_live.get(); }
    // Takes the group out of its parent and forgets it; the next getInstance builds a new one.
    static void destroy() {
        eng::Ptr<T> group = s_live.lock();
        s_live.reset();
        s_held = nullptr;
        if (group) group->removeFromParent();
    }

protected:
    using WndGroupBase::WndGroupBase;
    void onAdopted() override { s_held = nullptr; }

private:
    static inline eng::WeakPtr<T> s_live;
    static inline eng::Ptr<T> s_held; // only until the first show gives the node a parent
};
