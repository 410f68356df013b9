/*
 * Builds a window from its layout file, passes its widgets' touches to four handlers, animates it
 * in and takes it out of the open-window list when it closes. initBase loads the layout, scans its
 * nodes and runs the subclass's init before it puts the window into the running scene, so a
 * failing init leaves nothing there. listen feeds touches into onTouchEvent. The window's address
 * is the key of its subscriptions, which the destructor drops together with the list entry. The
 * shared counter _zOrder rises as windows are built and falls when one is closed for good.
 */
#include "ui/WndBase.h"

#include "core/DataChangeNotification.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/menu/ConditionManager.h"

namespace {

enum TouchPhase {
    Began = 0,
    Moved = 1,
    Ended = 2,
    Canceled = 3,
};

// Registering and unregistering must use the same key. Going through the WndBase pointer gives one
// address per window, even for a subclass with several bases.
const void* ownerOf(const WndBase* wnd) {
    return static_cast<const void*>(wnd);
}

} // namespace

WndBase::WndBase(std::string uiFile, Placement placement)
    : _uiFile(std::move(uiFile)), _placement(placement) {}

WndBase::~WndBase() {
    if (UIShowMgr* list = UIShowMgr::peekInstance()) list->removeUIType(_uiShowType, this, false);
    stopListening();
}

bool WndBase::initBase() {
    if (!eng::Layer::init()) return false;
    if (_uiFile.empty()) return false;
    _root = eng::LayoutLoader::load(_uiFile);
    if (!_root) {
        eng::log::error("ui", "{}: the layout cannot be loaded", _uiFile);
        return false;
    }
    // With the counter at 10000 this window gets 10000 and the next one 10001, so later windows
    // stack above earlier ones.
    setLocalZOrder(_zOrder++);
    addChild(_root);
    scanNode(_root.get());
    if (!init()) return false;
    if (_placement == Placement::ByCreator) return true;
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return false;
    scene->addChild(eng::Ptr<eng::Node>(this));
    return true;
}

void WndBase::scanNode(eng::Node* node) {
    if (!node) return;
    // A copy: a window may rearrange children while it binds them.
    const std::vector<eng::Ptr<eng::Node>> children = node->getChildren();
    for (const auto& child : children)
        scanNode(child.get());
    visitNode(node, node->getName(), node->getTag());
}

eng::Node* WndBase::findNode(std::string_view name) const {
    if (!_root) return nullptr;
    if (_root->getName() == name) return _root.get();
    return _root->findDescendant(name);
}

void WndBase::reportMissing(std::string_view name, bool wrongType) const {
    eng::log::error("ui", "{}: widget \"{}\" {}", _uiFile, name,
                    wrongType ? "is not of the kind the window expects" : "is missing");
}

void WndBase::listen(eng::Node* node) {
    auto* widget = dynamic_cast<eng::Widget*>(node);
    if (!widget) return;
    // The callback does not keep the window alive; a touch that arrives after the window has gone
    // does nothing.
    eng::WeakPtr<WndBase> self(this);
    widget->addTouchEventListener([self](eng::Ref* sender, eng::TouchEventType type) {
        if (WndBase* wnd = self.get())
            wnd->onTouchEvent(dynamic_cast<eng::Node*>(sender), static_cast<int>(type));
    });
}

void WndBase::onTouchEvent(eng::Node* sender, int type) {
    auto* widget = dynamic_cast<eng::Widget*>(sender);
    if (!widget) return;
    switch (type) {
    case Began:
        onTouchBegan(widget);
        break;
    case Moved:
        onTouchMoved(widget);
        break;
    case Ended:
        onTouchEnded(widget);
        break;
    case Canceled:
        onTouchCanceled(widget);
        break;
    default:
        break;
    }
}

void WndBase::open() {
    if (_isOpened) return;
    setVisible(true);
    _isOpened = true;
    setScale(0);
    eng::WeakPtr<WndBase> self(this);
    // Grows from nothing, overshoots and settles at full size. The window becomes current in the
    // list only when this has ended, and only if it still exists.
    runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(kOpenSeconds, 1.0f)),
         eng::Call::create([self] {
             if (WndBase* wnd = self.get())
                 UIShowMgr::getInstance()->setCurUIType(wnd->_uiShowType, wnd, true);
         })}));
}

void WndBase::close(bool remove) {
    _isOpened = false;
    // A window that close(false) has already hidden left the list then, so it is not taken out
    // twice.
    if (isVisible()) UIShowMgr::getInstance()->removeUIType(_uiShowType, this, true);
    if (remove) {
        // A second close(true) before the window has gone must not lower the counter again.
        if (_removing) return;
        _removing = true;
        --_zOrder;
        // Leaving by an action rather than at once keeps the window alive until the touch handler
        // that called close has returned.
        runAction(eng::RemoveSelf::create(true));
        return;
    }
    eng::WeakPtr<WndBase> self(this);
    runAction(eng::Call::create([self] {
        if (WndBase* wnd = self.get()) wnd->setVisible(false);
    }));
}

void WndBase::setUIShowType(const UIShowType& type) {
    _uiShowType = type;
    UIShowMgr::getInstance()->setCurUIType(type, this, false);
}

bool WndBase::listenTo(DataChange id, std::function<void()> callback) {
    return DataChangeNotification::getInstance()->registe(id, ownerOf(this), callback);
}

bool WndBase::listenToParam(DataChange id, std::function<void(void*)> callback) {
    return DataChangeNotification::getInstance()->registeParam(id, ownerOf(this), callback);
}

bool WndBase::listenTo(ConditionType type, std::function<void()> callback) {
    return ConditionManager::getInstance()->registe(type, ownerOf(this), std::move(callback));
}

void WndBase::stopListening() {
    // Peeks and checks for null, since this also runs from the destructor, when the singletons may
    // already be gone.
    if (auto* bus = Singleton<DataChangeNotification>::peekInstance()) {
        bus->unregiste(ownerOf(this));
        bus->unregisteParam(ownerOf(this));
    }
    if (ConditionManager* conditions = ConditionManager::peekInstance()) conditions->unregiste(ownerOf(this));
}

void WndBase::playClickSound() {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}
