/*
 * Runs the backpack and the goods detail as two windows of one WndGroup, where curWnd decides what
 * going back means. initGroup supplies the main window, while the detail is built when first asked
 * for and then hidden and shown again with another uid. Quit calls from the menu and from the
 * detail window meet in onQuit.
 */
#include "features/items/pack/PackWndMgr.h"

#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/items/pack/BackPackWnd.h"
#include "features/items/pack/GoodsDetailWnd.h"
#include "ui/UISwitchMgr.h"
#include "ui/menu/GeneralMenuMgr.h"

namespace {
constexpr int kPackBuilding = 3; // IsBuildOpen entry of the storehouse
} // namespace

PackWndMgr::PackWndMgr() : WndGroup({.building = kPackBuilding, .title = GenWndTitleType::Backpack}) {}

bool PackWndMgr::openInRunningScene() {
    PackWndMgr* pack = getInstance();
    if (!pack || !pack->show(eng::Director::get().getRunningScene())) return false;
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Pack);
    return true;
}

bool PackWndMgr::initGroup() {
    eng::Ptr<BackPackWnd> pack = BackPackWnd::create();
    if (!pack) return false;
    setMainWnd(pack, kPackZ);
    return true;
}

BackPackWnd* PackWndMgr::backPackWnd() const {
    return static_cast<BackPackWnd*>(mainWnd());
}

GoodsDetailWnd* PackWndMgr::getGoodsDetailWnd() {
    // The callback holds a weak pointer, so a detail window that outlives the group finds null and
    // does nothing.
    eng::WeakPtr<PackWndMgr> self(this);
    return static_cast<GoodsDetailWnd*>(ensureDetailWnd(
        [self] {
            eng::Ptr<GoodsDetailWnd> detail = GoodsDetailWnd::create();
            if (detail)
                detail->setQuitCallBack([self] {
                    if (PackWndMgr* pack = self.get()) pack->onQuit();
                });
            return eng::Ptr<WndBase>(detail);
        },
        kDetailZ));
}

// The backpack stays visible under the detail, which covers it.
bool PackWndMgr::showGoodsDetail(int uid) {
    // The item is looked up before the window is made, so an unknown uid neither builds nor
    // changes anything.
    if (!backPack().getGoodsInfo(uid)) return false;
    GoodsDetailWnd* detail = getGoodsDetailWnd();
    if (!detail) return false;
    detail->setGoodsUid(uid);
    detail->setVisible(true);
    setCurWnd(kDetailWnd);
    return true;
}

void PackWndMgr::onQuit() {
    if (curWnd() == kMainWnd)
        onQuitPack();
    else
        onQuitGoodsDetail();
}

void PackWndMgr::onQuitPack() {
    // A quit that arrives while the backpack is hidden is ignored, so the group is not quit on its
    // account.
    if (!mainWnd()->isVisible()) return;
    quitGroup();
}

void PackWndMgr::onQuitGoodsDetail() {
    if (detailWnd()) detailWnd()->setVisible(false);
    setCurWnd(kMainWnd);
}
