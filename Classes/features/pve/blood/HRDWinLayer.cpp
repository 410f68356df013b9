#include "features/pve/blood/HRDWinLayer.h"

#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/pve/PveHome.h"
#include "features/pve/blood/HRDBattle.h"
#include "features/pve/result/ResultGoodsSlot.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr float kBannerHeight = 0.797f;
constexpr int kBannerZ = 50;
constexpr float kPercent = 100.0f;
} // namespace

HRDWinLayer::HRDWinLayer() : WndBase("ccsRes/ui_huaRongDao_ShengLi.csb", Placement::ByCreator) {}

bool HRDWinLayer::init() {
    _panel = find<eng::ImageView>("Image_111_0");
    _continue = find<eng::Button>("Button_53_suoXiao_0");
    _money = find<eng::Text>("Label_51_1");
    _none = find<eng::Text>("Text_none");
    listen(_continue);
    for (int i = 0; i < kGoodsSlots; ++i) {
        ResultGoodsSlot& slot = _slots[i];
        slot.frame = find<eng::ImageView>(fmt::format("Image_g_{}", i + 1));
        slot.picture = findIn<eng::ImageView>(slot.frame, fmt::format("Image_g_{}_1", i + 1));
        slot.count = findIn<eng::Text>(slot.frame, fmt::format("Label_g_{}", i + 1));
        listen(slot.frame);
    }
    show();
    setUIShowType(UIShowType::HRDWin);
    return true;
}

void HRDWinLayer::show() {
    _panel->setVisible(true);
    showBanner();
    loadBlood();
    loadGoodsInfos();
    _money->setString(fmt::format("{}", PveBattleStatistics::getInstance()->getBattleGain().copper));
}

void HRDWinLayer::showBanner() {
    const eng::Size size = eng::Director::get().getWinSize();
    eng::Ptr<eng::Node> banner = eng::EffectLoader::load("tx_chengGongTongGuan.csb");
    eng::Timeline* timeline = banner ? eng::EffectLoader::timelineOf(banner.get()) : nullptr;
    if (!timeline) return;
    banner->setPosition(size.width * 0.5f, size.height * kBannerHeight);
    addChild(banner, kBannerZ);
    timeline->play("animation_chengGongTongGuan1", false);
    timeline->setAnimationEndCallback("animation_chengGongTongGuan1",
                                      [timeline] { timeline->play("animation_chengGongTongGuan2", true); });
}

// The blood the server now keeps for the hero: what the next gate starts with.
void HRDWinLayer::loadBlood() {
    eng::Node* trough = findNode("Image_20");
    auto* bar = findIn<eng::LoadingBar>(trough, "ProgressBar_1");
    auto* text = findIn<eng::Text>(trough, "Label_20_1");
    const WuJiangInfo* hero = wuJiangManager().getXZWuJiang();
    const hrdbattle::Blood blood = hero ? hrdbattle::bloodOf(*hero, true) : hrdbattle::Blood{};
    if (blood.max <= 0) {
        trough->setVisible(false);
        return;
    }
    bar->setPercent(blood.value / blood.max * kPercent);
    text->setString(fmt::format("{} / {}", static_cast<int>(blood.value), static_cast<int>(blood.max)));
}

void HRDWinLayer::loadGoodsInfos() {
    _filled = 0;
    for (const auto& [key, item] : PveBattleStatistics::getInstance()->getBattleGain().goods) {
        if (_filled >= kGoodsSlots) break;
        const GoodsInfo* held = backPack().getGoodsInfo(item.first);
        if (!held) continue;
        ResultGoodsSlot& slot = _slots[_filled++];
        resultgoods::fill(slot, held->id, fmt::format("x{}", item.second), item.first);
        UICommonInterface::correctGoodSize(slot.picture, resultgoods::kGoodsSide);
    }
    _none->setVisible(_filled == 0);
}

void HRDWinLayer::onTouchBegan(eng::Widget* widget) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
    if (const ResultGoodsSlot* slot = resultgoods::slotOf(_slots, widget)) {
        eng::Node* row = findNode("goods");
        const float top = row ? row->convertToWorldSpace({0, 0}).y + row->getContentSize().height : 0;
        resultgoods::showIntro(getRoot(), slot->uid, top);
    }
}

void HRDWinLayer::onTouchCanceled(eng::Widget* widget) {
    if (resultgoods::slotOf(_slots, widget)) resultgoods::hideIntro();
}

void HRDWinLayer::onTouchEnded(eng::Widget* widget) {
    if (resultgoods::slotOf(_slots, widget)) return resultgoods::hideIntro();
    if (widget != _continue || _leaving) return;
    _leaving = true;
    const bool allPassed = PveBattleStatistics::getInstance()->isMissionsFinished();
    close(true);
    if (allPassed) return pvehome::goHome();
    hrdbattle::backToTollgateList();
}
