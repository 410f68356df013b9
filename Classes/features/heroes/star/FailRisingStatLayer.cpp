/*
 * Checks one hero against the requirements of his next star and draws the result as three rows.
 * visitNode() collects the widgets by their layout names, and init() relies on them being there;
 * it then works out the three required amounts once from the advance table. onShowCondition()
 * compares those amounts with what the player has now, both at the start and whenever the backpack
 * or the role data changes. Touches are told apart by comparing the widget with the collected
 * pointers.
 */
#include "features/heroes/star/FailRisingStatLayer.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/HeroPinjie.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/tavern/Pub.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"
#include "ui/UIText.h"
#include "ui/group/WndGroup.h"

#include <fmt/format.h>

namespace {

const eng::Color4 kMetOutline{39, 148, 137, 255};
const eng::Color4 kUnmetOutline{179, 0, 13, 255};
constexpr int kOutline = 3;

// May give null when the table has no row for that star; init() then counts the row's values as 0.
const cscommon::HeroAdvanceCondition* rowOf(int star) {
    return cscommon::csHeroCfg::getInstance()->advance.getAdvanceCondition(star);
}

} // namespace

eng::Ptr<FailRisingStatLayer> FailRisingStatLayer::create(int heroUid) {
    if (!wuJiangManager().getWuJiangById(heroUid)) return nullptr;
    return make<FailRisingStatLayer>(heroUid);
}

void FailRisingStatLayer::visitNode(eng::Node* node, const std::string& name, int) {
    auto* widget = dynamic_cast<eng::Widget*>(node);
    if (name == "0") {
        _background = widget;
        listen(node);
    } else if (name == "Image_1") {
        _frame = widget;
        // The frame takes touches itself so that a tap inside it does not fall through to the
        // background, which closes the popup.
        if (widget) widget->setTouchEnabled(true);
        listen(node);
        // Two buttons can bear this name. The one directly inside the frame is picked up here,
        // while its parent is visited, so that the branch below can tell it from the other. This
        // relies on the parent being visited before its child.
        if (auto* close = dynamic_cast<eng::Button*>(node->getChildByName("Button_1"))) {
            _closeInFrame = close;
            listen(close);
        }
    } else if (name == "Button_1") {
        if (!_close && node != _closeInFrame) {
            _close = dynamic_cast<eng::Button*>(node);
            listen(node);
        }
    } else if (name == "Label_1") {
        _levelLabel = dynamic_cast<eng::Text*>(node);
    } else if (name == "Label_2") {
        _stoneLabel = dynamic_cast<eng::Text*>(node);
    } else if (name == "Label_3") {
        _copperLabel = dynamic_cast<eng::Text*>(node);
    } else if (name == "Image_1_6") {
        _stonePicture = dynamic_cast<eng::ImageView*>(node);
    } else if (name == "Image_1_4") {
        _level.state = dynamic_cast<eng::ImageView*>(node);
        _level.text = findIn<eng::Text>(node, "Text_1_4_1");
    } else if (name == "Image_1_7") {
        _stone.state = dynamic_cast<eng::ImageView*>(node);
        _stone.text = findIn<eng::Text>(node, "Text_1_7_1");
    } else if (name == "Image_1_4_1_2") {
        _copper.state = dynamic_cast<eng::ImageView*>(node);
        _copper.text = findIn<eng::Text>(node, "Text_1_4_1_2_1");
    } else if (name == "Button_2") {
        _level.go = dynamic_cast<eng::Button*>(node);
        listen(node);
    } else if (name == "Button_4") {
        _stone.go = dynamic_cast<eng::Button*>(node);
        listen(node);
    } else if (name == "Button_12") {
        _copper.go = dynamic_cast<eng::Button*>(node);
        listen(node);
    }
}

bool FailRisingStatLayer::init() {
    listenTo(DataChange::BackpackChanged, [this] { onShowCondition(); });
    listenTo(DataChange::RoleInfoChanged, [this] { onShowCondition(); });
    _userInfo = &userInfo();
    _hero = wuJiangManager().getWuJiangById(_heroUid);
    // showRow() uses the text and the button of each row without testing them, so a layout lacking
    // one of them is refused here. The state images, the number labels and the stone picture are
    // optional and tested where they are used.
    if (!_hero || !_level.text || !_stone.text || !_copper.text || !_level.go || !_stone.go || !_copper.go)
        return false;
    const auto* next = rowOf(_hero->star + 1);
    const auto* now = rowOf(_hero->star);
    // The soul stone column holds running totals, so the cost of one star is the difference of two
    // rows: with 30 at the current star and 80 at the next, 50 are needed. Level and copper are
    // taken from the next row as they stand.
    _stonesNeeded = (next ? next->hunShi : 0) - (now ? now->hunShi : 0);
    _levelNeeded = next ? next->minLv : 0;
    _copperNeeded = next ? next->tongBi : 0;
    if (_stoneLabel) _stoneLabel->setString(fmt::format("{}", _stonesNeeded));
    if (_levelLabel) _levelLabel->setString(fmt::format("{}", _levelNeeded));
    if (_copperLabel) _copperLabel->setString(fmt::format("{}", _copperNeeded));
    onShowCondition();
    setUIShowType(UIShowType::FailRisingStat);
    return true;
}

// The required level is 0 when there is no next row, which leaves this condition met.
bool FailRisingStatLayer::levelMet() const {
    return _hero && _hero->level >= _levelNeeded;
}

// The hero's own stones are counted first; only when they fall short are the general stones of his
// grade added. With 50 needed, 30 of his own and 20 general ones meet the condition.
bool FailRisingStatLayer::soulStonesMet() const {
    if (!_hero) return false;
    const int own = backPack().getGoodsAmount(GameTools::getSoulStoneId(_hero->id), cscommon::GoodsSoulStone);
    if (own >= _stonesNeeded) return true;
    const std::string general = cscommon::csGoodsCfg::getInstance()->generalSoulStones().getGenHunShiId(
        cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(_hero->id));
    return own + backPack().getGoodsAmount(general, cscommon::GoodsSoulStone) >= _stonesNeeded;
}

bool FailRisingStatLayer::copperMet() const {
    return _userInfo && _userInfo->getMoneyAmout(cscommon::MoneyCopper) >= _copperNeeded;
}

// The button that leads to the source of the missing item shows only while the condition is unmet.
void FailRisingStatLayer::showRow(const Row& row, bool met) {
    row.text->setString(uitext::get(met ? kTextMet : kTextUnmet));
    row.text->enableOutline(met ? kMetOutline : kUnmetOutline, kOutline);
    if (row.state) row.state->loadTexture(met ? "tihuan1.png" : "xinAN4.png");
    row.go->setVisible(!met);
}

void FailRisingStatLayer::onShowCondition() {
    // The hero is looked up again by uid at each refresh, since he may have left the roster and
    // the old pointer would then be stale. If he is gone, the rows stay as last drawn.
    _hero = wuJiangManager().getWuJiangById(_heroUid);
    if (!_hero) return;
    showRow(_level, levelMet());
    showRow(_stone, soulStonesMet());
    showRow(_copper, copperMet());
    if (_stonePicture) {
        std::string picture = "hs_" + _hero->id + ".png";
        GameTools::checkSpriteName(picture);
        _stonePicture->loadTexture(picture);
    }
}

// Climbs from the popup's parent to the nearest window group and hides that one only; outside any
// group it does nothing.
void FailRisingStatLayer::hideHeroWindows() {
    for (eng::Node* node = getParent(); node; node = node->getParent()) {
        if (auto* group = dynamic_cast<WndGroupBase*>(node)) {
            group->hide();
            return;
        }
    }
}

// The frame and the background are not buttons, so touching them makes no click sound.
void FailRisingStatLayer::onTouchBegan(eng::Widget* widget) {
    if (widget != _frame && widget != _background) playClickSound();
}

void FailRisingStatLayer::onTouchEnded(eng::Widget* widget) {
    if (widget == _background || widget == _close || widget == _closeInFrame) {
        close(true);
    } else if (widget == _level.go) {
        close(true);
        hideHeroWindows();
        UISwitchMgr* router = UISwitchMgr::getInstance();
        router->switchTo(UISwitchTargetType::Pve);
        router->_curTarget = UISwitchTargetType::None;
    } else if (widget == _stone.go) {
        // For a hero of the red grade the tavern is not opened: a tip is shown instead, and both
        // the popup and the hero windows stay as they are.
        if (_hero &&
            cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(_hero->id) == cscommon::PinjieRed) {
            MessageBoxKv::show(kTipBase, kTipNoDrawForRed, BtnType::Ensure);
            return;
        }
        // The tavern is created before anything is hidden, so a failed creation leaves the player
        // where he was.
        if (eng::Ptr<Pub> pub = Pub::create()) {
            hideHeroWindows();
            pub->open();
        }
    } else if (widget == _copper.go) {
        // The popup stays open here, and the listeners set in init() redraw the copper row when
        // the role data changes.
        UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::CopperRecharge);
    }
}
