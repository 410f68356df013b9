/*
 * Fills the shared victory page for a taken camp and handles its touches. init needs the base
 * class's widgets first, then lays out the paper, starts the banner and loads the goods. A touch
 * means one of two things: holding a goods icon shows its description until release or cancel, and
 * the continue button closes the page and returns to the camps.
 */
#include "features/pve/bandit/JiaoFeiWinLayer.h"

#include <fmt/format.h>

#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/pve/bandit/JFCampBattle.h"
#include "ui/goods/GoodIntro_common.h"

bool JiaoFeiWinLayer::init() {
    if (!bindWidgets()) return false;
    // Read before showWinAnm, which places the banner by it.
    _winSize = eng::Director::get().getWinSize();
    _cellHeight = _rowModel->getContentSize().height;
    correctUI();
    showWinAnm();
    loadGoodsInfos();
    return true;
}

// The camps give no experience: the hero and role rows go, and what stays rises under the banner.
void JiaoFeiWinLayer::correctUI() {
    _paper->setVisible(true);
    showUIForJF_HRD();
    _copper->setString(fmt::format("{}", _gain.copper));
    fitPaperWithoutExp();
}

// The banner is decoration: if the effect or its timeline cannot be loaded, the page goes on
// without it.
void JiaoFeiWinLayer::showWinAnm() {
    eng::Ptr<eng::Node> banner = eng::EffectLoader::load("tx_chengGongTongGuan.csb");
    eng::Timeline* timeline = banner ? eng::EffectLoader::timelineOf(banner.get()) : nullptr;
    if (!timeline) return;
    // Centred across and placed by share of the height: on a 1000 by 640 window it stands at 500,
    // 510.08.
    banner->setPosition(_winSize.width * 0.5f, _winSize.height * kBannerHeight);
    addChild(banner, kBannerZ);
    timeline->play("animation_chengGongTongGuan1", false);
    // The first animation plays once, and its end starts the second, which repeats while the page
    // is open.
    timeline->setAnimationEndCallback("animation_chengGongTongGuan1",
                                      [timeline] { timeline->play("animation_chengGongTongGuan2", true); });
}

void JiaoFeiWinLayer::onTouchBegan(eng::Widget* widget) {
    if (widget == _continue) return playClickSound();
    // A uid of 0 means the widget is no goods icon, and such a touch is ignored.
    const int uid = goodsUidOf(widget);
    GoodIntro_common* intro = GoodIntro_common::getInstance();
    if (uid == 0 || !intro) return;
    const eng::Vec2 world = _list->convertToWorldSpace({0, 0});
    // The list's origin in world space plus its height gives its upper edge, so the description is
    // placed by the list and not by the icon touched: an origin at 120 and a height of 90 give
    // 210.
    intro->showGoodIntroByUid(_root, uid, world.y + _list->getContentSize().height, {}, false);
}

void JiaoFeiWinLayer::onTouchCanceled(eng::Widget* widget) {
    if (goodsUidOf(widget) != 0)
        if (GoodIntro_common* intro = GoodIntro_common::getInstance()) intro->hide();
}

void JiaoFeiWinLayer::onTouchEnded(eng::Widget* widget) {
    // Letting go of an icon hides the description just as a cancelled touch does.
    if (goodsUidOf(widget) != 0) return onTouchCanceled(widget);
    if (widget != _continue || _leaving) return;
    // Set before closing, so a second tap cannot lead back to the camps twice.
    _leaving = true;
    close(true);
    jfbattle::backToCamps();
}
