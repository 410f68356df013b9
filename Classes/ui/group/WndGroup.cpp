/*
 * Keeps a group's node, its windows and its menu in step from creation to quitting. Creation
 * builds the menu and then the windows; show() puts the node under a parent and into the stacking
 * order, and hide() or quitGroup() takes it off the screen. The window pointers are plain pointers
 * to children, which the scene graph owns. setMainWnd has to run before any showing or hiding,
 * because those paths use _main without a null check.
 */
#include "ui/group/WndGroup.h"

#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WndBase.h"
#include "ui/menu/GeneralMenuMgr.h"

#include <vector>

namespace {

std::vector<void (*)()>& destroyers() {
    static std::vector<void (*)()> list;
    return list;
}

} // namespace

void WndGroupBase::registerDestroy(void (*destroy)()) {
    destroyers().push_back(destroy);
}

void WndGroupBase::destroyAll() {
    // Entries stay in the list, since a group class registers only once, at its first successful
    // build.
    for (void (*destroy)() : destroyers())
        destroy();
}

WndGroupBase::~WndGroupBase() {
    if (_config.showType != UIShowType::None)
        if (UIShowMgr* list = UIShowMgr::peekInstance()) list->removeUIType(_config.showType, this, false);
}

bool WndGroupBase::initMenuAndGroup() {
    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (!menu) return false;
    _menu = menu.get();
    addChild(menu, kMenuZ, kMenuTag);
    _menu->setTitleType(_config.title);
    // The menu is a child of this node, so a strong pointer in its callback would make a cycle
    // that keeps the group alive.
    eng::WeakPtr<WndGroupBase> self(this);
    _menu->setQuitCallBack([self] {
        if (WndGroupBase* group = self.get()) group->onQuit();
    });
    return initGroup() && _main != nullptr;
}

void WndGroupBase::setMainWnd(eng::Ptr<WndBase> wnd, int z) {
    _main = wnd.get();
    addChild(std::move(wnd), z);
    _main->setVisible(false);
}

WndBase* WndGroupBase::ensureDetailWnd(const std::function<eng::Ptr<WndBase>()>& make, int z) {
    if (_detail) return _detail;
    eng::Ptr<WndBase> wnd = make();
    if (!wnd) return nullptr;
    _detail = wnd.get();
    addChild(std::move(wnd), z);
    _detail->setVisible(false);
    return _detail;
}

bool WndGroupBase::show(eng::Node* parent) {
    if (!parent) return false;
    if (_config.building != kNoBuilding && !UICommonInterface::checkBuildOpenByType(_config.building, true))
        return false;
    if (getParent() != parent) {
        eng::Ptr<eng::Node> keep(this); // alive across the move
        if (getParent()) removeFromParent(true);
        parent->addChild(keep);
        onAdopted();
    }
    setVisible(true);
    // setCurWnd can name the detail window before one is made; the main window then comes up
    // instead.
    WndBase* front = _curWnd == kDetailWnd && _detail ? _detail : _main;
    front->setVisible(true);
    // With the counter at 5 the group gets z-order 106 and the counter becomes 6, so a group shown
    // next lands above it at 107.
    setLocalZOrder(WndBase::_zOrder + kAboveWindows);
    ++WndBase::_zOrder;
    if (_config.popIn) {
        setAnchorPoint({0.5f, 0.5f});
        setScale(0);
        runAction(eng::easeBackOut(eng::ScaleTo::create(WndBase::kOpenSeconds, 1.0f)));
    }
    if (_config.showType != UIShowType::None)
        UIShowMgr::getInstance()->setCurUIType(_config.showType, this, true);
    return true;
}

void WndGroupBase::hide() {
    --WndBase::_zOrder;
    setLocalZOrder(WndBase::_zOrder);
    setVisible(false);
    _main->setVisible(false);
    if (_detail) _detail->setVisible(false);
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::None);
    if (_config.showType != UIShowType::None)
        UIShowMgr::getInstance()->removeUIType(_config.showType, this, false);
}

void WndGroupBase::showMainWnd() {
    if (_detail) _detail->setVisible(false);
    _main->setVisible(true);
    _curWnd = kMainWnd;
}

bool WndGroupBase::showDetailWnd() {
    if (!_detail) return false;
    _main->setVisible(false);
    _detail->setVisible(true);
    _curWnd = kDetailWnd;
    return true;
}

void WndGroupBase::quitGroup() {
    if (_detail) _detail->setVisible(false);
    _main->setVisible(false);
    setVisible(false);
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::None);
    UIShowMgr* list = UIShowMgr::getInstance();
    if (_config.showType != UIShowType::None) list->removeUIType(_config.showType, this, false);
    list->removeUIType(UIShowType::None, nullptr, true);
}
