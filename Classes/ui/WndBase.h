#pragma once
// Base of every window: loads its layout, binds its widgets, routes widget touches to four handlers,
// stacks above earlier windows, pops in, takes part in the open-window list, and owns every
// subscription it makes, so that none outlives it.
//
// A window in a few lines (see docs/ui.md):
//
//     class MailWnd : public WndBase {
//     public:
//         static eng::Ptr<MailWnd> create() { return make<MailWnd>(); }
//         MailWnd() : WndBase("ccsRes/ui_youJian.csb") {}
//     private:
//         bool init() override {
//             _close = find<eng::Button>("Button_close");
//             listen(_close);
//             listenTo(DataChange::MailListReceived, [this] { refresh(); });
//             setUIShowType(UIShowType::Mail);
//             return true;
//         }
//         void onTouchEnded(eng::Widget* w) override { if (w == _close) close(true); }
//         eng::Button* _close = nullptr;
//     };

#include "core/DataChange.h"
#include "engine/scene/Scene.h"
#include "ui/UIShowType.h"
#include "ui/menu/ConditionObservers.h"

#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Widget;
}

class WndBase : public eng::Layer {
public:
    // Local z-order of the next window; overlays stack at fixed distances above it.
    static inline int _zOrder = 10000;
    static constexpr int kFirstZOrder = 10000;
    static constexpr int kWaitingAbove = 500000;      // waiting overlay and tip message boxes
    static constexpr int kTextBoxAbove = 5000000;     // message boxes with a ready text
    static constexpr int kActivityBoxAbove = 6000001; // above the tutorial overlay (6000000)
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr const char* kDefaultUIFile = "ui_tongYong_playGuide.csb";

    enum class Placement {
        RunningScene, // initBase adds the window to the running scene
        ByCreator,    // message boxes, pages and popups: the creator adds it where it belongs
    };

    // Two-phase creation: constructs T with the arguments and builds it with initBase. Null, with
    // nothing placed, when any step fails.
    template <class T, class... Args> static eng::Ptr<T> make(Args&&... args) {
        eng::Ptr<T> wnd(new (std::nothrow) T(std::forward<Args>(args)...));
        if (!wnd || !wnd->initBase()) return nullptr;
        return wnd;
    }

    virtual void open();
    // remove: leave the parent (the window is then released); otherwise hide it for a later open.
    virtual void close(bool remove = true);
    virtual bool isOpened() const { return _isOpened; }
    virtual void setUIFile(const std::string& name) { _uiFile = name; }
    // Registers the window as the current entry of the open-window list, without a tutorial check.
    virtual void setUIShowType(const UIShowType& type);
    // Builds the window: layout, binding (visitNode and init) and, unless placed by its creator, the
    // running scene. False on any failure.
    virtual bool initBase();
    // Called for every node of the layout, children before their parents, the root last.
    virtual void visitNode(eng::Node* node, const std::string& name, int tag) {}
    virtual void onTouchBegan(eng::Widget* widget) {}
    virtual void onTouchCanceled(eng::Widget* widget) {}
    virtual void onTouchMoved(eng::Widget* widget) {}
    virtual void onTouchEnded(eng::Widget* widget) {}

    // Binds the layout's widgets and subscribes; false aborts the creation.
    bool init() override = 0;

    const std::string& getUIFile() const { return _uiFile; }
    UIShowType getUIShowType() const { return _uiShowType; }
    // The loaded layout's root, null before initBase.
    eng::Node* getRoot() const { return _root.get(); }

    // Routes a widget touch (0 began, 1 moved, 2 ended, 3 cancelled) to the handlers.
    void onTouchEvent(eng::Node* sender, int type);

protected:
    explicit WndBase(std::string uiFile = kDefaultUIFile, Placement placement = Placement::RunningScene);
    ~WndBase() override;

    // The layout's node of that name (searched below the root) as a T. A missing or mistyped node is
    // logged with the layout's and the node's name, and a detached stand-in comes back, so that the
    // window still works; the log line fails a journey.
    template <class T> T* find(std::string_view name) {
        eng::Node* node = findNode(name);
        if (T* typed = dynamic_cast<T*>(node)) return typed;
        reportMissing(name, node != nullptr);
        eng::Ptr<T> standIn = eng::createNode<T>();
        _standIns.push_back(standIn);
        return standIn.get();
    }
    // The same below a given node; for rows of lists and other repeated parts.
    template <class T> T* findIn(eng::Node* parent, std::string_view name) {
        eng::Node* node =
            parent ? (parent->getName() == name ? parent : parent->findDescendant(name)) : nullptr;
        if (T* typed = dynamic_cast<T*>(node)) return typed;
        reportMissing(name, node != nullptr);
        eng::Ptr<T> standIn = eng::createNode<T>();
        _standIns.push_back(standIn);
        return standIn.get();
    }
    eng::Node* findNode(std::string_view name) const;

    // Sends the widget's touches to the handlers; other nodes are ignored.
    void listen(eng::Node* node);
    void scanNode(eng::Node* node);

    // Subscriptions owned by the window: they end with it (or with stopListening).
    bool listenTo(DataChange id, std::function<void()> callback);
    bool listenToParam(DataChange id, std::function<void(void*)> callback);
    bool listenTo(ConditionType type, std::function<void()> callback);
    void stopListening();

    // The ordinary button click.
    static void playClickSound();

private:
    void reportMissing(std::string_view name, bool wrongType) const;

    bool _isOpened = false;
    std::string _uiFile;
    UIShowType _uiShowType = UIShowType::None;
    Placement _placement;
    bool _removing = false;
    eng::Ptr<eng::Node> _root;
    std::vector<eng::Ptr<eng::Node>> _standIns;
};
