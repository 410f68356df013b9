/*
 * Compares the player's sweep tickets and stamina with what one sweep of the given stage takes,
 * and marks each as met or missing. The same refresh runs at the end of init and again on every
 * role or backpack change, so a row can turn to met while the window stays open. Only the chapter
 * and mission are stored for it; the amounts are read afresh each time. A touch leads to a source
 * of the missing thing, is ignored on the panel, or closes the window.
 */
#include "features/pve/chapter/FailSweep.h"

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/pve/chapter/TollgateDetailWnd.h"
#include "ui/UISwitchMgr.h"

namespace {
constexpr int kMetText = 47;
constexpr int kMissingText = 48;
} // namespace

FailSweep::FailSweep(int chapter, int mission)
    : WndBase("ccsRes/ui_fuBen_SaoDangTiaoJian.csb", Placement::ByCreator), _chapter(chapter),
      _mission(mission) {}

bool FailSweep::init() {
    _panel = find<eng::Widget>("Image_1");
    _panel->setTouchEnabled(true);
    // Both buttons must be found before the refresh below, which shows or hides them.
    _getTickets = find<eng::Button>("Button_3");
    _getStamina = find<eng::Button>("Button_4");
    for (const char* name : {"0", "Image_1", "Button_1", "Button_2", "Button_3", "Button_4"})
        listen(find<eng::Widget>(name));
    listenTo(DataChange::RoleInfoChanged, [this] { onShowConditionMeet(); });
    listenTo(DataChange::BackpackChanged, [this] { onShowConditionMeet(); });
    onShowConditionMeet();
    setUIShowType(UIShowType::FailSweep);
    return true;
}

void FailSweep::onShowConditionMeet() {
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(_chapter, _mission);
    // Without stage data the cost counts as 0, so stamina of 0 or more passes.
    const int stamina = stage ? stage->liangCao : 0;
    find<eng::Text>("Label_1")->setString("1");
    find<eng::Text>("Label_2")->setString(fmt::format("{}", stamina));
    const GoodsInfo* ticket = backPack().getGoodsInfo(TollgateDetailWnd::kSweepTicket, cscommon::GoodsProp);
    const bool hasTicket = ticket && ticket->count > 0;
    // Having exactly the cost is enough: 12 stamina against a cost of 12 is met, 11 is missing.
    const bool hasStamina = userInfo().getManual() >= stamina;
    auto show = [](eng::ImageView* icon, eng::Text* text, eng::Button* get, bool met) {
        text->setString(ChineseCfg::getInstance()->getChinese(met ? kMetText : kMissingText));
        icon->loadTexture(met ? "tyAN2.png" : "tyAN1.png");
        icon->setVisible(true);
        text->setVisible(true);
        // The way to get something shows only while that thing is missing.
        get->setVisible(!met);
    };
    show(find<eng::ImageView>("Image_1_4"), find<eng::Text>("Text_1_4_1"), _getTickets, hasTicket);
    show(find<eng::ImageView>("Image_1_4_1"), find<eng::Text>("Text_1_4_1_1"), _getStamina, hasStamina);
}

void FailSweep::onTouchEnded(eng::Widget* widget) {
    if (widget == _panel) return;
    if (widget == _getTickets) {
        UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::YouShang);
        return;
    }
    if (widget == _getStamina) {
        UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::ForageRecharge);
        return;
    }
    close(true);
}
