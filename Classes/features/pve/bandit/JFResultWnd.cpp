/*
 * Shows how a camp's battle ended and leaves it on confirm. init binds the widgets, swaps in the
 * lost pictures when the recorded end is not a win, and lets loadGoods fill the slots from the
 * gain kept in PveBattleStatistics. The confirm button goes through a transition that destroys the
 * battle and then calls backToCamps, so the statistics must hold the end type and the gain before
 * the card is created.
 */
#include "features/pve/bandit/JFResultWnd.h"

#include <fmt/format.h>

#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/table/ContentFiles.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/pve/bandit/JFCampBattle.h"
#include "ui/UICommonInterface.h"
#include "ui/transition/TransitionLayer.h"

namespace {
constexpr int kTextLost = 12;

// A goods picture by its id; an id that is no safe file name, or has no picture, shows the fallback.
std::string pictureOf(const std::string& goodsId) {
    // The name is checked before the file system is asked, so an id that is no plain content name
    // never reaches the file lookup.
    const std::string name = goodsId + ".png";
    if (!cscommon::isSafeContentName(name) || !eng::FileUtils::getInstance()->isFileExist(name))
        return JFResultWnd::kFallbackGoods;
    return name;
}
} // namespace

JFResultWnd::JFResultWnd() : WndBase("page/wndRes/jiaofeiresult.json") {}

bool JFResultWnd::init() {
    _sure = find<eng::Button>("Button_1");
    listen(_sure);
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = _slots[i];
        slot.frame = find<eng::ImageView>(fmt::format("Image_frame_{}", i + 1));
        // The picture is searched for inside its frame, while the count and name labels are found
        // from the page itself.
        slot.picture = findIn<eng::ImageView>(slot.frame, fmt::format("Image_goods_{}", i + 1));
        slot.count = find<eng::Text>(fmt::format("Label_num_{}", i + 1));
        slot.name = find<eng::Text>(fmt::format("Label_name_{}", i + 1));
    }
    // The layout's own title, text and stamp serve for a win, so only another ending has to
    // replace them.
    if (PveBattleStatistics::getInstance()->getBattleEndType() != BattleEndType::Win) {
        find<eng::ImageView>("Image_teXiao")->loadTexture(kLostTitle);
        find<eng::Text>("Label_9")->setString(ChineseCfg::getInstance()->getChinese(kTextLost));
        find<eng::ImageView>("Image_shengBai")->loadTexture(kLostStamp);
    }
    loadGoods();
    return true;
}

// Empties both slots before filling them, so a slot without goods shows nothing of the layout's
// placeholders.
void JFResultWnd::loadGoods() {
    for (Slot& slot : _slots) {
        slot.frame->setVisible(false);
        slot.picture->setVisible(false);
        slot.count->setString("");
        slot.name->setString("");
    }
    // One slot a gain entry, in order; an entry whose goods are gone from the backpack leaves its slot empty.
    int index = 0;
    for (const auto& [key, item] : PveBattleStatistics::getInstance()->getBattleGain().goods) {
        // Entries beyond the second are not shown; they stay untouched in the recorded gain.
        if (index >= kSlots) break;
        // The index moves on before the goods are looked up, so a missing entry still uses up its
        // slot. If the first goods are gone and the second are there, slot 1 stays empty, slot 2
        // is filled and _filled is 1.
        Slot& slot = _slots[index++];
        // The gain names a backpack entry; the picture and the name come from the goods id found
        // in it.
        const GoodsInfo* goods = backPack().getGoodsInfo(item.first);
        if (!goods) continue;
        slot.picture->loadTexture(pictureOf(goods->id));
        slot.picture->setVisible(true);
        slot.frame->setVisible(true);
        slot.count->setString(fmt::format("X{}", item.second));
        slot.name->setString(cscommon::csGoodsCfg::getInstance()->getGoodsName(goods->id));
        ++_filled;
    }
}

void JFResultWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _sure) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void JFResultWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _sure) onBtnSure();
}

// The battle is left behind a plain transition; the camps open over the town once it has gone.
void JFResultWnd::onBtnSure() {
    // A second tap while the window closes must not start another transition.
    if (_leaving) return;
    _leaving = true;
    // From here on no member is used and the callback captures nothing, so the rest does not
    // depend on the window still existing.
    close(true);
    eng::Ptr<TransitionLayer> transition = TransitionLayer::create(
        [] {
            // The battle is destroyed before the home scene is shown, while the transition covers
            // the change.
            Battle::destroy();
            jfbattle::backToCamps();
        },
        "", false);
    if (transition) eng::Director::get().replaceScene(transition->createScene());
}
