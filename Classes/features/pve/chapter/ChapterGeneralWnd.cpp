#include "features/pve/chapter/ChapterGeneralWnd.h"

#include <fmt/format.h>

#include "cscommon/role/csRoleCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/pve/PveHome.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr int kIngots = 1, kCopper = 2;
constexpr std::pair<int, const char*> kPageButtons[] = {{ChapterGeneralWnd::PageHome, "Button_97_zhuanHuan"},
                                                        {ChapterGeneralWnd::PageHeroes, "Button_98"},
                                                        {ChapterGeneralWnd::PageBackpack, "Button_99"},
                                                        {ChapterGeneralWnd::PageTasks, "Button_100"},
                                                        {ChapterGeneralWnd::PageRelations, "Button_101"}};
} // namespace

ChapterGeneralWnd::ChapterGeneralWnd()
    : WndBase("ccsRes/ui_fuBen_TongYongCaiDan.csb", Placement::ByCreator) {}

bool ChapterGeneralWnd::init() {
    setName(kNodeName);
    find<eng::Widget>("0")->setTouchEnabled(false);
    _back = find<eng::Button>("Button_1_suoXiao");
    _buyStamina = find<eng::Button>("Button_1_suoXiao_1");
    _buyCopper = find<eng::Button>("Button_2_suoXiao_1");
    for (eng::Button* button : {_back, _buyStamina, _buyCopper})
        listen(button);
    find<eng::Button>("Button_1")->setVisible(false);
    // The way home is always shown; the other pages follow the town's buttons, which this build does
    // not open from the campaign.
    for (auto [page, name] : kPageButtons) {
        eng::Button* button = find<eng::Button>(name);
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(page)));
        button->setVisible(page == PageHome);
        listen(button);
        _pages[page] = button;
        for (eng::Node* child : button->getChildren())
            child->setVisible(false);
    }
    listenTo(DataChange::RoleInfoChanged, [this] { loadUserInfo(); });
    loadUserInfo();
    return true;
}

eng::Button* ChapterGeneralWnd::getBtn(ChapterGenMenuPageType page) const {
    auto it = _pages.find(page);
    return it == _pages.end() ? nullptr : it->second;
}

void ChapterGeneralWnd::loadUserInfo() {
    const UserInfo& role = userInfo();
    find<eng::Text>("Label_2")->setString(
        fmt::format("{}", cscommon::csRoleCfg::getInstance()->manual.getMaxManual(role.level)));
    find<eng::Text>("Label_1")->setString(fmt::format("{}", role.getManual()));
    auto* copper = find<eng::Text>("Label_5");
    auto* ingots = find<eng::Text>("Label_6");
    UICommonInterface::setMoneyTextInfo(static_cast<float>(role.getMoneyAmout(kCopper)), copper,
                                        find<eng::Text>("Label_3"), copper->getPosition());
    UICommonInterface::setMoneyTextInfo(static_cast<float>(role.getMoneyAmout(kIngots)), ingots,
                                        find<eng::Text>("Label_11"), ingots->getPosition());
}

void ChapterGeneralWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _back || widget == _buyStamina || widget == _buyCopper) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
    } else {
        UICommonInterface::playEffectOfGeneralBtn();
    }
}

void ChapterGeneralWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _back) {
        if (_quit) {
            _quit();
        } else {
            close(true);
        }
        return;
    }
    if (widget == _buyStamina || widget == _buyCopper) {
        AcerExchangeCopper::showRechangeLayerByType(widget == _buyStamina ? ExchangeType::CopperToTiLi
                                                                          : ExchangeType::AcerToCopper);
        return;
    }
    if (widget == getBtn(PageHome)) pvehome::goHome();
}
