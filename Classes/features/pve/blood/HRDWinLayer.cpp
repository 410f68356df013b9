/*
 * Builds the page on widgets bound by the shared base, plays the banner and fills in the goods and
 * the copper. After that it reacts only to touches: a goods icon raises the shared intro panel
 * while pressed, and the continue button closes the page and leads on. _leaving is set by the
 * first tap on continue and turns later ones away, so the page is left once.
 */
#include "features/pve/blood/HRDWinLayer.h"

#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/pve/PveHome.h"
#include "features/pve/blood/HRDBattle.h"
#include "ui/UICommonInterface.h"
#include "ui/goods/GoodIntro_common.h"

bool HRDWinLayer::init() {
    if (!bindWidgets()) return false;
    _winSize = eng::Director::get().getWinSize();
    _cellHeight = _rowModel->getContentSize().height;
    show();
    setUIShowType(UIShowType::HRDWin);
    return true;
}

// The gates give no experience: the hero and role rows go, continue stands alone in the middle.
void HRDWinLayer::show() {
    _paper->setVisible(true);
    showUIForJF_HRD();
    fitPaperWithoutExp();
    showWinAnm();
    loadGoodsInfos();
    _copper->setString(fmt::format("{}", _gain.copper));
}

void HRDWinLayer::showWinAnm() {
    eng::Ptr<eng::Node> banner = eng::EffectLoader::load("tx_chengGongTongGuan.csb");
    eng::Timeline* timeline = banner ? eng::EffectLoader::timelineOf(banner.get()) : nullptr;
    // A banner that loads without a timeline is not added; the rest of the page is filled in
    // regardless.
    if (!timeline) return;
    banner->setPosition(_winSize.width * 0.5f, _winSize.height * kBannerHeight);
    addChild(banner, kBannerZ);
    timeline->play("animation_chengGongTongGuan1", false);
    // The first clip runs once, and its end starts the second, which loops.
    timeline->setAnimationEndCallback("animation_chengGongTongGuan1",
                                      [timeline] { timeline->play("animation_chengGongTongGuan2", true); });
}

void HRDWinLayer::onTouchBegan(eng::Widget* widget) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
    const int uid = goodsUidOf(widget);
    GoodIntro_common* intro = GoodIntro_common::getInstance();
    if (uid == 0 || !intro) return;
    // The panel is placed at the upper edge of the goods list: the world height of its origin plus
    // its own height.
    const eng::Vec2 world = _list->convertToWorldSpace({0, 0});
    intro->showGoodIntroByUid(_root, uid, world.y + _list->getContentSize().height, {}, false);
}

void HRDWinLayer::onTouchCanceled(eng::Widget* widget) {
    if (goodsUidOf(widget) != 0)
        if (GoodIntro_common* intro = GoodIntro_common::getInstance()) intro->hide();
}

void HRDWinLayer::onTouchEnded(eng::Widget* widget) {
    if (goodsUidOf(widget) != 0) return onTouchCanceled(widget);
    if (widget != _continue || _leaving) return;
    _leaving = true;
    // Read into a local before the page closes, so the choice below needs nothing from the page.
    const bool allPassed = PveBattleStatistics::getInstance()->isMissionsFinished();
    close(true);
    if (allPassed) return pvehome::goHome();
    hrdbattle::backToTollgateList();
}
