/*
 * Shows one recruiting route: a strip with a cell for each of its heroes, and a panel with the
 * chosen hero, his soul stones, prices and buttons. setColInfo or setCodeInfo fills the records of
 * the route, and every drawing method reads from those records and the current code. Buttons only
 * send requests; the replies come back as data change events, which recompute the records and
 * redraw. A full redraw goes through loadCurHeroInfo, while refreshCurrent renews just the costs
 * and buttons. Showing the window slides in the strip first, then the panel.
 */
#include "features/heroes/tavern/JiuGuanDetailWnd.h"

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "core/login/UserDataInteract.h"
#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/net/GoodsDataInteract.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/newhero/SynHeroSuccAnmLayer.h"
#include "features/heroes/tavern/JiuGuanDataInteract.h"
#include "features/heroes/wnd/HeroDetailPage.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/IsBuildOpen.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"
#include "ui/shader/GrayShader.h"

namespace {

constexpr eng::Color3 kShortColour{208, 52, 44};
constexpr eng::Color3 kEnoughColour{47, 111, 94};
constexpr int kTipHeroesClosed = 2003;
// Each row holds a grade, the text that follows the hero's name in _text3, and the text for
// _text2. For grade 2, _text3 is the name with text 10025 and _text2 is text 10028.
constexpr int kGradeTexts[][3] = {{2, 10025, 10028}, {3, 10026, 10029}, {4, 10027, 10030}};

const cscommon::csHeroOnlyCodeMgr& codes() {
    return *cscommon::csHeroOnlyCodeMgr::getInstance();
}

std::string uiText(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

std::string heroName(const std::string& id) {
    return cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(id);
}

void colour(eng::Text* text, bool shortOf) {
    text->setTextColor(shortOf ? kShortColour : kEnoughColour);
}

} // namespace

// Finds the widgets, subscribes to the events and measures the layout. No hero is drawn yet: that
// needs a route from setColInfo or setCodeInfo.
bool JiuGuanDetailWnd::init() {
    _root0 = find<eng::Widget>("Panel_0");
    _openTip = find<eng::ImageView>("Image_5");
    _panel = find<eng::ImageView>("Image_1");
    _strip = find<eng::ImageView>("Image_4");
    _choose = findIn<eng::Button>(_panel, "Button_1_13");
    _advance = findIn<eng::Button>(_panel, "Button_1_12");
    _figure = findIn<eng::ImageView>(_panel, "Image_1_1");
    _name = findIn<eng::Text>(_panel, "Label_1_7_1");
    _level = findIn<eng::Text>(_panel, "Label_1_19");
    _desc = findIn<eng::Text>(_panel, "Label_1_15");
    _deco1 = findIn<eng::ImageView>(_panel, "Image_1_7");
    _deco2 = findIn<eng::Text>(_panel, "Label_1_20");
    _deco3 = findIn<eng::Text>(_panel, "Label_1_14");
    for (int i = 2; i <= 6; ++i)
        _stars.push_back(findIn<eng::ImageView>(_panel, fmt::format("Image_1_{}", i)));
    _stone = findIn<eng::ImageView>(_panel, "Image_1_8");
    _stoneSym = findIn<eng::ImageView>(_panel, "Image_1_9");
    _stonesHeld = findIn<eng::Text>(_stoneSym, "Label_1_9_1");
    _stonesSlash = findIn<eng::Text>(_stoneSym, "Label_1_9_2");
    _stonesNeeded = findIn<eng::Text>(_stoneSym, "Label_1_9_3");
    _buyCopper = findIn<eng::Button>(_panel, "Button_1_11");
    _copperGroup = findIn<eng::ImageView>(_panel, "Image_1_10");
    _copperIcon = findIn<eng::ImageView>(_copperGroup, "Image_1_10_1");
    _copperAmount = findIn<eng::Text>(_copperGroup, "Label_1_10_2");
    _between = findIn<eng::ImageView>(_panel, "Image_1_16");
    _buyIngot = findIn<eng::Button>(_panel, "Button_1_18");
    _ingotGroup = findIn<eng::ImageView>(_panel, "Image_1_17");
    _ingotIcon = findIn<eng::ImageView>(_ingotGroup, "Image_1_17_1");
    _ingotAmount = findIn<eng::Text>(_ingotGroup, "Label_1_17_2");
    _gradeBox = findIn<eng::ImageView>(_panel, "Image_31");
    _text2 = findIn<eng::Text>(_gradeBox, "Text_2");
    _text3 = findIn<eng::Text>(_gradeBox, "Text_3");
    _text4 = findIn<eng::Text>(_gradeBox, "Text_4");
    _text5 = findIn<eng::Text>(_gradeBox, "Text_5");
    for (int i = 1; i <= kCells; ++i) {
        auto* cell = findIn<eng::ImageView>(_strip, fmt::format("Image_4_{}", i));
        _cells.push_back(cell);
        _cellHeads[cell] = findIn<eng::ImageView>(cell, fmt::format("Image_4_{}_1", i));
        _cellMarks[cell] = findIn<eng::ImageView>(cell, fmt::format("Image_4_{}_2", i));
        // The user data carries the hero's code as a plain integer cast to a pointer, never an
        // address. The value -1 marks a cell that has not been given a hero, and onTouchEnded
        // ignores a tap on it.
        cell->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(-1)));
        cell->setTouchEnabled(true);
        listen(cell);
    }
    for (eng::Button* button : {_choose, _advance, _buyCopper, _buyIngot})
        listen(button);

    // A recruit's hero arrives before the route's new progress: both redraw the route.
    for (DataChange id : {DataChange::HeroListChanged, DataChange::TavernRouteSelected})
        listenTo(id, [this] {
            // The records are updated in place and _curCode is left alone, so the player keeps the
            // hero he was looking at.
            for (auto& [code, record] : _heroInfos)
                tavern::updateJGHeroInfo(record);
            loadHeroInfos();
            loadCurHeroInfo();
        });
    // The prices follow the purchases made so far and the money the player has.
    listenTo(DataChange::BuySoulTimesChanged, [this] { refreshCurrent(); });
    listenTo(DataChange::RoleInfoChanged, [this] { refreshCurrent(); });

    _figureFloor = {_figure->getPosition().x, kFigureFloor};
    _panelSize = _panel->getContentSize();
    _stripSize = _strip->getContentSize();
    // The places set in the layout are where both parts come to rest, so they must be read before
    // the parts are moved out below. Outside, the panel lies its own width plus kSlideGap lower in
    // x, and the strip its own height plus kSlideGap higher in y.
    _panelIn = _panel->getPosition();
    _stripIn = _strip->getPosition();
    _panelOut = {_panelIn.x - (_panelSize.width + kSlideGap), _panelIn.y};
    _stripOut = {_stripIn.x, _stripIn.y + _stripSize.height + kSlideGap};
    _panel->setPosition(_panelOut);
    _strip->setPosition(_stripOut);
    UICommonInterface::moneyShow(_copperIcon, 2, 1);
    UICommonInterface::moneyShow(_ingotIcon, 3, 1);
    setUIShowType(UIShowType::JiuGuan);
    return true;
}

// Null when no code is chosen or the route does not hold it. The pointer leads into _heroInfos, so
// it must not be kept across initHeroInfos, which clears the map.
const JGHeroInfo* JiuGuanDetailWnd::currentRecord() const {
    auto found = _heroInfos.find(_curCode);
    return found == _heroInfos.end() ? nullptr : &found->second;
}

// The order matters: initCurCode and initHeroInfos both read _column, and the two drawing steps
// need the records and the current code in place.
void JiuGuanDetailWnd::setColInfo(int column) {
    _column = column;
    initCurCode();
    initHeroInfos();
    loadHeroInfos();
    loadCurHeroInfo();
}

// Opens the route on one given hero: code 23 selects column 2 and keeps 23 as the current code. If
// the route has no such code, the strip is still drawn but the hero's parts of the panel are
// hidden.
void JiuGuanDetailWnd::setCodeInfo(int code) {
    _column = code / 10;
    _curCode = code;
    initHeroInfos();
    loadHeroInfos();
    loadCurHeroInfo();
}

// Picks the last owned hero of the route, or its last existing hero when none is owned. With rows
// 1 and 2 owned and rows 3 and 4 not, row 2 is chosen. Unlike tavern::getCodeOfCol, it does not
// stop at a hero marked new.
void JiuGuanDetailWnd::initCurCode() {
    _curCode = -1;
    bool sawOwned = false;
    for (int row = 1; row <= cscommon::csHeroOnlyCodeMgr::RowsPerColumn; ++row) {
        const int code = cscommon::csHeroOnlyCodeMgr::getCodeByColRow(_column, row);
        if (!codes().checkExsit(code)) continue;
        if (wuJiangManager().isHeroOfSelf(codes().getHeroIdByCode(code))) {
            _curCode = code;
            sawOwned = true;
        } else if (!sawOwned) {
            _curCode = code;
        }
    }
}

// The map is keyed by code, so walking it gives the heroes in ascending code order, which is also
// the order of the cells.
void JiuGuanDetailWnd::initHeroInfos() {
    _heroInfos.clear();
    for (int row = 1; row <= cscommon::csHeroOnlyCodeMgr::RowsPerColumn; ++row) {
        const int code = cscommon::csHeroOnlyCodeMgr::getCodeByColRow(_column, row);
        if (codes().checkExsit(code))
            _heroInfos[code] = tavern::setJGHeroInfo(code, codes().getHeroIdByCode(code));
    }
}

// Records and cells advance together. A route with 3 heroes fills the first 3 cells and hides the
// others; if there were more records than cells, the surplus would not be drawn.
void JiuGuanDetailWnd::loadHeroInfos() {
    auto cell = _cells.begin();
    for (auto record = _heroInfos.begin(); record != _heroInfos.end() && cell != _cells.end();
         ++record, ++cell)
        setHeroCellInfo(*cell, record->second);
    for (; cell != _cells.end(); ++cell)
        (*cell)->setVisible(false);
}

void JiuGuanDetailWnd::setHeroCellInfo(eng::ImageView* cell, const JGHeroInfo& record) {
    cell->setVisible(true);
    cell->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(record.code)));
    UICommonInterface::setImgFrameOfHero(record.grade, cell);
    std::string head = GameTools::getHeroHeaderName(record.heroId, 0);
    GameTools::checkSpriteName(head);
    eng::ImageView* picture = _cellHeads[cell];
    picture->loadTexture(head);
    // Cells are reused for other heroes, so the colour has to be restored explicitly when a hero
    // is open or owned; otherwise the grey of the previous one would stay.
    if (!record.canOpen && !record.owned)
        GrayShader::convertToGray(picture);
    else
        GrayShader::resumeFromGray(picture);
    // Ownership is tested first because heroUid is -1 for a hero who is not owned, and the advance
    // check is then not reached.
    _cellMarks[cell]->setVisible(record.owned &&
                                 ConditionManager::getInstance()->isCanAdvance(record.heroUid));
}

// Sets the common starting state, which the later steps of loadCurHeroInfo narrow down for the
// hero at hand. The grade box is shown up to grade 4, and _text5 for grade 4 alone.
void JiuGuanDetailWnd::showCurHeroUICtrlInfo(bool visible, int grade) {
    for (eng::Node* node : std::initializer_list<eng::Node*>{_openTip, _figure, _deco1, _name, _deco2, _level,
                                                             _deco3, _desc, _stone, _stoneSym, _stonesHeld,
                                                             _stonesSlash, _stonesNeeded, _choose, _advance})
        node->setVisible(visible);
    for (eng::ImageView* star : _stars)
        star->setVisible(visible);
    showMoneyUICtrl(0, visible);
    const bool grades = visible && grade <= 4;
    for (eng::Node* node : std::initializer_list<eng::Node*>{_gradeBox, _text2, _text3, _text4})
        node->setVisible(grades);
    _text5->setVisible(visible && grade == 4);
}

// Redraws the whole panel for the current code. showCurHeroUICtrlInfo must run first: it turns
// everything on, and setOpenTipImg, loadSoulStoneCost, loadMoneyCost and updateBtnState then hide
// what does not apply. Run later, it would undo their choices.
void JiuGuanDetailWnd::loadCurHeroInfo() {
    const JGHeroInfo* record = currentRecord();
    if (!record) {
        showCurHeroUICtrlInfo(false, 0);
        return;
    }
    showCurHeroUICtrlInfo(true, record->grade);
    std::string picture = record->owned ? GameTools::getHeroShapeSpriteName(record->heroId, record->shape)
                                        : GameTools::getHeroBlackSpriteName(record->heroId, record->shape);
    GameTools::checkSpriteName(picture);
    _figure->loadTexture(picture);
    _figure->ignoreContentAdaptWithSize(true);
    _figure->setScale(kFigureScale);
    const auto [ax, ay] =
        cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(record->heroId, record->shape);
    _figure->setAnchorPoint({ax, ay});
    // Whatever his anchor, the hero stands on the floor of his frame.
    const eng::Size drawn = _figure->getContentSize();
    // The position places the anchor point, so it is raised by the part of the scaled picture that
    // lies below the anchor. With an anchor of 0.25 and a height of 400, that is 100 times
    // kFigureScale above the floor, which puts the lower edge on the floor itself.
    _figure->setPosition(_figureFloor.x, _figureFloor.y + ay * drawn.height * kFigureScale);
    _level->setString(fmt::format("{}", record->level));
    _name->setString(heroName(record->heroId));
    _desc->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroDesc(record->heroId));
    for (const auto& [grade, nameText, line] : kGradeTexts) {
        if (grade != record->grade) continue;
        _text3->setString(heroName(record->heroId) + " " + uiText(nameText));
        _text2->setString(uiText(line));
    }
    // The hero to name is found by grade among the records of the same route: for a grade 3 hero
    // it is the one with grade 4.
    if (record->grade != 5) {
        for (const auto& [code, other] : _heroInfos)
            if (other.grade == record->grade + 1) _text4->setString(heroName(other.heroId));
    }
    UICommonInterface::setStarImgsOfHero(_stars, record->star, record->heroId, true, kStarRowWidth,
                                         _stars.front()->getPosition().y, kStarRowLeft, 0);
    setOpenTipImg(*record);
    loadSoulStoneCost(*record);
    loadMoneyCost(*record);
    updateBtnState(*record);
    // The prices just drawn use the purchase counts held at this moment; refreshCurrent redraws
    // them when BuySoulTimesChanged is raised. As that path does not come through here, a price
    // redraw does not send the request again.
    if (record->owned) UserDataInteract::getInstance()->sendGetGoodsBuySuccInfo(record->heroId);
    _desc->setScale(0);
    _desc->runAction(eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.2f, 1)));
}

// The last digit of the code is the row in the route, so 21 is a first hero, and he has no tip.
// This method only hides the image or changes its picture; showCurHeroUICtrlInfo has made it
// visible before.
void JiuGuanDetailWnd::setOpenTipImg(const JGHeroInfo& record) {
    const int row = record.code % 10;
    if (record.owned || row == 1) {
        _openTip->setVisible(false);
        return;
    }
    if (row == 2) _openTip->loadTexture("jgWZ1.png");
    if (row == 3) _openTip->loadTexture("jgWZ3.png");
    if (row == 4) _openTip->loadTexture("jgWZ2.png");
}

// The amount held is the sum already cut to the need in updateJGHeroInfo, so it never reads above
// the price. With 30 needed, 20 own and 50 general stones show as 30 of 30, in the colour for
// enough.
void JiuGuanDetailWnd::loadSoulStoneCost(const JGHeroInfo& record) {
    std::string picture = GameTools::getSoulStoneSpriteName(record.heroId);
    GameTools::checkSpriteName(picture);
    _stone->loadTexture(picture);
    UICommonInterface::setHsSymImg(_stoneSym, record.grade);
    const bool shown = record.soulStonesNeeded != -1;
    for (eng::Node* node :
         std::initializer_list<eng::Node*>{_stone, _stoneSym, _stonesHeld, _stonesSlash, _stonesNeeded})
        node->setVisible(shown);
    if (!shown) return;
    const int held = record.ownSoulStones + record.generalSoulStones;
    _stonesNeeded->setString(fmt::format("{}", record.soulStonesNeeded));
    _stonesHeld->setString(fmt::format("{}", held));
    colour(_stonesHeld, held < record.soulStonesNeeded);
}

// Chooses between two meanings of the money row. While stones are missing it shows the price of
// buying them; once there are enough it shows the copper the next star costs. A copperCost of -1,
// for a hero not owned or at his highest star, hides the row.
void JiuGuanDetailWnd::loadMoneyCost(const JGHeroInfo& record) {
    _copperShown = 0;
    _ingotShown = 0;
    if (record.copperCost == -1) {
        showMoneyUICtrl(0, false);
        return;
    }
    int copper = 0;
    int ingots = 0;
    if (record.ownSoulStones + record.generalSoulStones < record.soulStonesNeeded) {
        const auto* goods = cscommon::csGoodsCfg::getInstance();
        const UserInfo& user = userInfo();
        // Each purchase already made raises the price by one step: a base of 100, a step of 20 and
        // 3 purchases give 160. Copper and ingots have their own base, step and count, and the
        // count is kept by hero id while the price is looked up by stone id.
        copper = goods->getGoodsPriceOfCopper(record.soulStoneId) +
                 goods->getGoodsPriceStepOfCopper(record.soulStoneId) *
                     user.getGoodsBuySuccNumOfCopper(record.heroId);
        ingots = goods->getGoodsPriceOfIngot(record.soulStoneId) +
                 goods->getGoodsPriceStepOfIngot(record.soulStoneId) *
                     user.getGoodsBuySuccNumOfIngot(record.heroId);
        // Until the hero can be opened on his route, missing stones are offered for ingots alone,
        // and the copper amount is set back to 0 to match the hidden group.
        if (record.canOpen) {
            showMoneyUICtrl(0, true);
        } else {
            showMoneyUICtrl(1, true);
            copper = 0;
        }
    } else {
        showMoneyUICtrl(2, true);
        // Must follow showMoneyUICtrl, which turns this button on with the rest of the copper
        // group. The copper shown here is the price of the star, so there is nothing to buy.
        _buyCopper->setVisible(false);
        copper = record.copperCost;
        ingots = 0;
    }
    _copperShown = copper;
    _ingotShown = ingots;
    _copperAmount->setString(fmt::format("{}", copper));
    colour(_copperAmount, userInfo().getMoneyAmout(cscommon::MoneyCopper) < copper);
    _ingotAmount->setString(fmt::format("{}", ingots));
    colour(_ingotAmount, userInfo().getMoneyAmout(cscommon::MoneyIngot) < ingots);
}

// The first argument selects a layout: 1 is ingots alone, 2 is copper alone, 0 is both with the
// image between them. The group left out is hidden whatever visible says, so 0 with false clears
// the whole row. Another value changes nothing.
void JiuGuanDetailWnd::showMoneyUICtrl(int moneyType, bool visible) {
    const std::initializer_list<eng::Node*> copper{_buyCopper, _copperGroup, _copperIcon, _copperAmount};
    const std::initializer_list<eng::Node*> ingot{_buyIngot, _ingotGroup, _ingotIcon, _ingotAmount};
    auto set = [](const std::initializer_list<eng::Node*>& nodes, bool on) {
        for (eng::Node* node : nodes)
            node->setVisible(on);
    };
    switch (moneyType) {
    case 1:
        set(copper, false);
        _between->setVisible(false);
        set(ingot, visible);
        break;
    case 2:
        set(copper, visible);
        _between->setVisible(false);
        set(ingot, false);
        break;
    case 0:
        set(copper, visible);
        set(ingot, visible);
        _between->setVisible(visible);
        break;
    default:
        break;
    }
}

void JiuGuanDetailWnd::updateBtnState(const JGHeroInfo& record) {
    if (!record.owned) {
        _choose->setVisible(record.canOpen);
        _advance->setVisible(false);
        return;
    }
    // The test against -1 is needed: at the highest star both stone amounts are 0, and 0 >= -1
    // would offer an advance that does not exist. Copper plays no part in showing the button.
    const bool enough = record.soulStonesNeeded != -1 &&
                        record.ownSoulStones + record.generalSoulStones >= record.soulStonesNeeded;
    _choose->setVisible(false);
    _advance->setVisible(enough);
}

// The light redraw after a change of money, stones or purchase counts. It leaves the figure and
// the description alone, so their picture and animation do not restart. Nothing happens while the
// window is hidden.
void JiuGuanDetailWnd::refreshCurrent() {
    auto found = _heroInfos.find(_curCode);
    if (found == _heroInfos.end() || !isVisible()) return;
    tavern::updateJGHeroInfo(found->second);
    loadSoulStoneCost(found->second);
    loadMoneyCost(found->second);
    updateBtnState(found->second);
}

void JiuGuanDetailWnd::setButtonsEnabled(bool on) {
    for (eng::Button* button : {_choose, _advance, _buyCopper, _buyIngot})
        button->setTouchEnabled(on);
}

void JiuGuanDetailWnd::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void JiuGuanDetailWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _choose) return onBtnChoose();
    if (widget == _advance) return onBtnAdvance();
    if (widget == _buyCopper) return onBtnBuy(cscommon::MoneyCopper);
    if (widget == _buyIngot) return onBtnBuy(cscommon::MoneyIngot);
    for (eng::ImageView* cell : _cells) {
        if (widget != cell) continue;
        // Reads back the code that setHeroCellInfo stored. Choosing a cell only changes the
        // current code and redraws the panel from the existing record.
        const int code = static_cast<int>(reinterpret_cast<std::intptr_t>(cell->getUserData()));
        if (code == -1) return;
        _curCode = code;
        loadCurHeroInfo();
        return;
    }
}

void JiuGuanDetailWnd::onBtnBuy(int moneyType) {
    const JGHeroInfo* record = currentRecord();
    if (!record) return;
    JiuGuanDataInteract::getInstance()->sendBuy(record->heroId, moneyType);
    // JiuGuanDataInteract raises TavernRecruited when the reply to a purchase comes in, and that
    // ends this wait.
    WaitingFor::show({.owner = this,
                      .success = DataChange::TavernRecruited,
                      .onSuccess = [this] { onBuySucc(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kBuySeconds});
}

// The first hero of a route is recruited by choosing the route; the later ones from their soul stones.
void JiuGuanDetailWnd::onBtnChoose() {
    const JGHeroInfo* record = currentRecord();
    if (!record) return;
    if (record->code % 10 == 1)
        JiuGuanDataInteract::getInstance()->sendSelectRoute(record->heroId);
    else
        GoodsDataInteract::getInstance()->sendSoulUse(record->soulStoneId);
    // Both requests are waited for in the same way, on TavernRouteSelected, which
    // JiuGuanDataInteract raises after it has stored the new progress.
    WaitingFor::show({.owner = this,
                      .success = DataChange::TavernRouteSelected,
                      .onSuccess = [this] { onChooseSucc(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kChooseSeconds});
}

// The reply itself brings no amounts, so the record is worked out again from the backpack and the
// role's data as they stand now.
void JiuGuanDetailWnd::onBuySucc() {
    refreshCurrent();
}

// First clears the tavern's new mark from every owned hero of the route, then plays the recruit
// animation for the last hero id in the collected set. With an empty set, an unknown hero or no
// running scene, the marks are still cleared but nothing is played.
void JiuGuanDetailWnd::onChooseSucc() {
    const int column = _curCode / 10;
    for (int row = 1; row <= cscommon::csHeroOnlyCodeMgr::RowsPerColumn; ++row) {
        const std::string id =
            codes().getHeroIdByCode(cscommon::csHeroOnlyCodeMgr::getCodeByColRow(column, row));
        if (const WuJiangInfo* hero = id.empty() ? nullptr : wuJiangManager().getWuJiangById(id))
            ConditionManager::getInstance()->delConditionMeetOfJiuGuan(hero->uid);
    }
    const auto& fresh = ConditionManager::getInstance()->conditionMeetOfCollect();
    if (fresh.empty()) return;
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(*fresh.rbegin());
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!hero || !scene) return;
    eng::Ptr<SynHeroSuccAnmLayer> show = SynHeroSuccAnmLayer::create();
    if (!show) return;
    scene->addChild(show, WndBase::_zOrder + 100);
    // Kept hidden until the hero's picture and anchor are set, then started by show().
    show->setVisible(false);
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(hero->id, hero->shape);
    show->setTargetImg(GameTools::getHeroShapeSpriteName(hero->id, hero->shape), {ax, ay});
    show->show();
}

// The tavern stays open if the hero building is closed or the hero screens cannot be opened;
// closeTavern is reached only after both succeed.
void JiuGuanDetailWnd::onBtnAdvance() {
    if (!HomeLayerOpenStateMgr::getInstance()->isBuildOpen(IsBuildOpen::Heroes)) {
        MessageBoxKv::show(kTipHeroesClosed);
        return;
    }
    // The hero screens open, on the hero's star page when he is owned; the tavern closes behind them.
    if (!HeroWndMgr::openInRunningScene()) return;
    const JGHeroInfo* record = currentRecord();
    if (const WuJiangInfo* hero = record ? wuJiangManager().getWuJiangById(record->heroId) : nullptr) {
        HeroWndMgr::openHeroDetail(hero->uid, HeroDetailPageType::Star);
        UISwitchMgr* router = UISwitchMgr::getInstance();
        // Cleared only if the router still points at this page, so that another target set in the
        // meantime is kept.
        if (router->_curTarget == UISwitchTargetType::JiuGuanDetail)
            router->_curTarget = UISwitchTargetType::None;
    }
    // Comes last, so that nothing of this window is used after the callback has run.
    if (closeTavern) closeTavern();
}

void JiuGuanDetailWnd::setVisible(bool visible) {
    if (!_panel || !_strip) {
        WndBase::setVisible(visible);
        return;
    }
    // A slide may still be running from an earlier call. Stopping both parts first keeps it from
    // moving them after they are hidden, or from starting the panel a second time.
    _strip->stopAllActions();
    _panel->stopAllActions();
    if (!visible) {
        // Read before the base class changes it, so that hiding a window already hidden does not
        // report its removal again.
        const bool wasShown = isVisible();
        WndBase::setVisible(false);
        _strip->setVisible(false);
        _panel->setVisible(false);
        _strip->setPosition(_stripOut);
        _panel->setPosition(_panelOut);
        if (wasShown) UIShowMgr::getInstance()->removeUIType(UIShowType::JiuGuan, this, true);
        return;
    }
    WndBase::setVisible(true);
    _strip->setVisible(true);
    _panel->setVisible(true);
    _strip->setPosition(_stripOut);
    _panel->setPosition(_panelOut);
    // The callbacks run after the slides, when the window may be gone, so they hold a weak pointer
    // and check it each time.
    eng::WeakPtr<JiuGuanDetailWnd> self(this);
    _strip->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kSlideSeconds, _stripIn), eng::Call::create([self] {
             JiuGuanDetailWnd* wnd = self.get();
             if (!wnd) return;
             wnd->_desc->setScale(0);
             // The panel starts only when the strip has arrived, and the description grows only
             // when the panel has. The window is reported as the current one at the very end, so
             // hiding it halfway stops the chain before that report is made.
             wnd->_panel->runAction(eng::Sequence::create(
                 {eng::MoveTo::create(kSlideSeconds, wnd->_panelIn), eng::Call::create([self] {
                      JiuGuanDetailWnd* w = self.get();
                      if (!w) return;
                      w->_desc->runAction(
                          eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.3f, 1)));
                      UIShowMgr::getInstance()->setCurUIType(UIShowType::JiuGuan, w, true);
                  })}));
         })}));
}
