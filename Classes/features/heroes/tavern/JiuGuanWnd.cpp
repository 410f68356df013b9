/*
 * Builds the tavern's plaques one at a time and opens a route's detail when one is pulled or
 * tapped. Panels cloned in visitNode serve as patterns; init gathers the route records and starts
 * loadHeroInfo, which calls itself again from each plaque's rise animation. Records, widgets and
 * resting positions are kept in separate maps under one shared plaque index, so that numbering has
 * to stay the same across them. Data changes rewrite the records and then redraw the built
 * plaques, while touches are turned back into an index to find the route.
 */
#include "features/heroes/tavern/JiuGuanWnd.h"

#include <fmt/format.h>

#include <random>

#include "cscommon/hero/HeroTables.h"
#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/tavern/JiuGuanDetailWnd.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/menu/ConditionManager.h"
#include "ui/menu/GeneralMenuWnd.h"
#include "ui/shader/GrayShader.h"

namespace {

const cscommon::csHeroOnlyCodeMgr& codes() {
    return *cscommon::csHeroOnlyCodeMgr::getInstance();
}

// The owned heroes of a code's route.
std::vector<const WuJiangInfo*> ownedOfColumn(int code) {
    // Heroes the player lacks come back null from the lookup and are skipped, so the size of the
    // result is the owned count shown on the plaque.
    std::vector<const WuJiangInfo*> owned;
    const auto& base = cscommon::csHeroCfg::getInstance()->heroBase;
    for (const std::string& id : base.getHeroIdsOfCode(code))
        if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(id)) owned.push_back(hero);
    return owned;
}

// Both ends of the distribution are inclusive, hence models - 1: four models give 0 to 3. Needs at
// least one model, which loadHeroInfo checks before calling.
int modelFor(int models) {
    static std::mt19937 dice{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, models - 1)(dice);
}

} // namespace

JiuGuanWnd::~JiuGuanWnd() {
    unscheduleUpdate();
}

// Two independent reasons: the route is closed and one may be selected now, or an owned hero of it
// still has a tavern condition pending. The second kind is what gotoDetail clears.
bool JiuGuanWnd::isColNewTipVisible(int code) {
    const auto& record = userInfo().getHeroOnlyCode();
    if (!cscommon::csHeroOnlyCodeMgr::isColOpen(code, record) &&
        cscommon::csHeroOnlyCodeMgr::isCanSelectCol(record))
        return true;
    for (const WuJiangInfo* hero : ownedOfColumn(code))
        if (ConditionManager::getInstance()->isConditionMeetOfJiuGuan(hero->uid)) return true;
    return false;
}

// Panel_8 becomes model 0 and Panel_11 model 3. Has to run before init starts the plaques, as
// loadHeroInfo gives up when there are no models.
void JiuGuanWnd::visitNode(eng::Node* node, const std::string& name, int) {
    for (int i = 0; i < kModels; ++i) {
        if (name != fmt::format("Panel_{}", kFirstModel + i)) continue;
        if (auto* panel = dynamic_cast<eng::Widget*>(node)) _models[i] = panel->clone();
    }
}

bool JiuGuanWnd::init() {
    _button4 = find<eng::Button>("Button_4");
    _button5 = find<eng::Button>("Button_5");
    _list = find<eng::ListView>("ListView_8");
    listen(_button4);
    listen(_button5);
    listenTo(DataChange::BackpackChanged, [this] { updateHeroInfos(); });
    for (DataChange id : {DataChange::TavernRouteSelected, DataChange::HeroListChanged})
        listenTo(id, [this] {
            updateHeroInfos();
            redrawPlaques();
        });
    listenTo(ConditionType::JiuGuanNews, [this] {
        updateHeroInfos();
        redrawPlaques();
    });

    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (menu) {
        addChild(menu, kMenuZ, kMenuZ);
        menu->setTitleType(GenWndTitleType::Tavern);
        menu->setQuitCallBack([this] { onQuit(); });
        _menu = menu.get();
    }
    // The layout's own panels can go, because visitNode kept clones of them.
    _list->removeAllItems();
    initHeroInfos();
    // Needs the records from the line above; with an empty map the chain would end at once.
    loadHeroInfo(0);
    scheduleUpdate();
    setLocalZOrder(WndBase::_zOrder + 100);
    setUIShowType(UIShowType::JiuGuan);
    return true;
}

// The index advances only for routes that are kept, so keys run from 0 without gaps: if the second
// of three columns is skipped, the others get 0 and 1. loadHeroInfo relies on this when it
// compares the index with the map's size.
void JiuGuanWnd::initHeroInfos() {
    _heroInfos.clear();
    int index = 0;
    for (int column : tavern::getColInfos()) {
        const int code = tavern::getCodeOfCol(column);
        if (code < 0 || !codes().checkExsit(code)) continue;
        _heroInfos[index++] = tavern::setJGHeroInfo(code, codes().getHeroIdByCode(code));
    }
}

void JiuGuanWnd::updateHeroInfos() {
    int index = 0;
    for (int column : tavern::getColInfos()) {
        const int code = tavern::getCodeOfCol(column);
        if (code < 0 || !codes().checkExsit(code)) continue;
        _heroInfos[index++] = tavern::setJGHeroInfo(code, codes().getHeroIdByCode(code));
    }
}

// Touches only plaques already built; those still to come read the renewed record when their turn
// arrives.
void JiuGuanWnd::redrawPlaques() {
    for (const auto& [index, item] : _items) {
        auto record = _heroInfos.find(index);
        if (record != _heroInfos.end()) setHeroItemInfo(item, record->second, index);
    }
}

// One plaque after another: each rises into place and then brings the next.
void JiuGuanWnd::loadHeroInfo(int index) {
    // Ends the chain: with four routes, indexes 0 to 3 are built and the call with 4 returns here.
    if (index >= static_cast<int>(_heroInfos.size()) || _models.empty()) return;
    auto model = _models.find(modelFor(static_cast<int>(_models.size())));
    if (model == _models.end() || !model->second) return;
    eng::Ptr<eng::Widget> panel = model->second->clone();
    panel->setVisible(false);
    // Integer division drops the last digit of the code to give its column, so 123 becomes
    // route_12.
    panel->setName(fmt::format("route_{}", _heroInfos[index].code / 10));
    _list->pushBackCustomItem(panel);
    _list->refreshView();

    JGListItemInfo item;
    item.cord = findIn<eng::ImageView>(panel.get(), "Image_8_2");
    item.plaque = findIn<eng::ImageView>(panel.get(), "Image_8_1");
    item.frame = findIn<eng::ImageView>(item.plaque, "Image_8_1_1");
    item.head = findIn<eng::ImageView>(item.frame, "Image_8_1_1_1");
    item.spare = findIn<eng::ImageView>(item.plaque, "Image_8_1_2");
    item.complete = findIn<eng::ImageView>(item.plaque, "Image_8_1_6");
    item.tipHolder = findIn<eng::ImageView>(item.plaque, "Image_8_1_7");
    item.newTip = findIn<eng::ImageView>(item.tipHolder, "Image_8_1_7_2");
    item.closedTip = findIn<eng::ImageView>(item.tipHolder, "Image_8_1_7_1");
    item.owned = findIn<eng::Text>(item.plaque, "Label_8_1_3");
    item.total = findIn<eng::Text>(item.plaque, "Label_8_1_5");
    setHeroItemInfo(item, _heroInfos[index], index);
    _items[index] = item;
    // Resting size and position, taken before any pull, from which onTouchMoved measures and to
    // which restorePlaque returns.
    _cordSizes[index] = item.cord->getContentSize();
    _plaquePositions[index] = item.plaque->getPosition();
    item.plaque->setTouchEnabled(true);
    listen(item.plaque);

    const float height = panel->getContentSize().height;
    // Still hidden, the panel jumps down by its own height, is shown, and rises the same distance
    // with a slight overshoot, ending where it began. The next plaque is requested only after
    // that.
    panel->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0, {0, -height}), eng::Show::create(),
         eng::Ease::create(eng::EaseKind::BackOut, eng::MoveBy::create(kDropSeconds, {0, height})),
         eng::Call::create([this] { loadHeroInfo(++_nextIndex); })}));
}

void JiuGuanWnd::setHeroItemInfo(const JGListItemInfo& item, const JGHeroInfo& record, int index) {
    item.plaque->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
    UICommonInterface::setImgFrameOfHero(record.grade, item.frame);
    std::string head = GameTools::getHeroHeaderName(record.heroId, 0);
    GameTools::checkSpriteName(head);
    item.head->loadTexture(head);
    // Grey only when the hero is neither owned nor openable. The other branch has to lift the
    // grey, since a redraw reuses the same head image.
    if (!record.lastOpenable && !record.owned) {
        GrayShader::convertToGray(item.head);
        item.complete->setVisible(false);
    } else {
        GrayShader::resumeFromGray(item.head);
        item.complete->setVisible(record.lastOpenable && record.lastOfColumn);
    }
    // Reads the flag set just above, so this has to follow it. Hiding the holder hides both tips
    // inside it.
    if (item.complete->isVisible()) {
        item.tipHolder->setVisible(false);
    } else {
        // An open route shows the holder only for news. A closed one always shows it, with exactly
        // one of the two tips: new if there is news, closed if not.
        const bool fresh = isColNewTipVisible(record.code);
        if (cscommon::csHeroOnlyCodeMgr::isColOpen(record.code, userInfo().getHeroOnlyCode())) {
            item.closedTip->setVisible(false);
            item.tipHolder->setVisible(fresh);
            item.newTip->setVisible(fresh);
        } else {
            item.tipHolder->setVisible(true);
            item.newTip->setVisible(fresh);
            item.closedTip->setVisible(!fresh);
        }
    }
    item.spare->setVisible(false);
    const int existing = codes().getProgressOfCol(record.code / 10, userInfo().getHeroOnlyCode()).second;
    item.owned->setString(fmt::format("{}", ownedOfColumn(record.code).size()));
    item.total->setString(fmt::format("{}", existing));
}

// Gives -1 for widgets that are not plaques, such as the two buttons, and the touch handlers then
// ignore them.
int JiuGuanWnd::indexOf(eng::Widget* widget) const {
    for (const auto& [index, item] : _items)
        if (item.plaque == widget) return index;
    return -1;
}

void JiuGuanWnd::restorePlaque(int index) {
    auto item = _items.find(index);
    if (item == _items.end()) return;
    item->second.cord->setContentSize(_cordSizes[index]);
    item->second.plaque->setPosition(_plaquePositions[index]);
}

void JiuGuanWnd::onTouchBegan(eng::Widget* widget) {
    playClickSound();
    const int index = indexOf(widget);
    if (index < 0) return;
    _touched = index;
    _touchStart = widget->getTouchBeganPosition();
    // Starts equal to the touch point so that a cancel without any move counts as no sideways
    // drift, rather than using the previous pull's end.
    _touchMove = _touchStart;
}

// The plaque follows the finger down on its cord.
void JiuGuanWnd::onTouchMoved(eng::Widget* widget) {
    const int index = indexOf(widget);
    if (index < 0) return;
    _touchMove = widget->getTouchMovePosition();
    // Positive when the finger is below its start: from y 300 to 260 gives 40, so the cord grows
    // by 40 and the plaque hangs 40 lower. Both are worked out from the resting values, so
    // repeated moves do not add up.
    const float dy = _touchStart.y - _touchMove.y;
    if (dy <= 0.000001f) return;
    const JGListItemInfo& item = _items[index];
    const eng::Size cord = _cordSizes[index];
    item.cord->setContentSize({cord.width, cord.height + dy});
    const eng::Vec2 at = _plaquePositions[index];
    item.plaque->setPosition(at.x, at.y - dy);
}

void JiuGuanWnd::onTouchEnded(eng::Widget* widget) {
    const int index = indexOf(widget);
    if (index < 0) return;
    restorePlaque(index);
    auto record = _heroInfos.find(index);
    if (record != _heroInfos.end()) gotoDetail(record->second.code);
}

// A pull that ends in a cancel still opens the detail if it drifted sideways by no more than
// kTapDrift: 80 opens, 81 does not. The plaque returns to rest either way. Here the detail picks
// the hero from the column, and the route's pending conditions are left alone.
void JiuGuanWnd::onTouchCanceled(eng::Widget* widget) {
    const int index = indexOf(widget);
    if (index < 0) return;
    restorePlaque(index);
    if (std::abs(_touchStart.x - _touchMove.x) > kTapDrift) return;
    auto record = _heroInfos.find(index);
    if (record == _heroInfos.end()) return;
    if (JiuGuanDetailWnd* detail = getDetailWnd()) {
        detail->setColInfo(record->second.code / 10);
        detail->setVisible(true);
    }
}

void JiuGuanWnd::gotoDetail(int code) {
    // Opening the route clears the pending condition of every owned hero in it, not just the one
    // shown.
    for (const WuJiangInfo* hero : ownedOfColumn(code))
        ConditionManager::getInstance()->delConditionMeetOfJiuGuan(hero->uid);
    if (JiuGuanDetailWnd* detail = getDetailWnd()) {
        detail->setCodeInfo(code);
        detail->setVisible(true);
    }
}

JiuGuanDetailWnd* JiuGuanWnd::getDetailWnd() {
    if (!_detail) {
        _detail = JiuGuanDetailWnd::create();
        if (!_detail) return nullptr;
        // Sits below the menu, whose z is 100 against 10, so the menu's back stays on top.
        addChild(_detail, kDetailZ);
        _detail->setVisible(false);
        // Calls the base close directly, because this class's own close would merely hide the
        // detail while it is visible.
        _detail->closeTavern = [this] { WndBase::close(true); };
    }
    return _detail.get();
}

void JiuGuanWnd::onQuit() {
    close(true);
}

// Back (the menu's or the key) leaves the route detail first, then the tavern.
void JiuGuanWnd::close(bool remove) {
    // With the detail showing, the first back hides it and a second one closes the tavern. A call
    // with remove false skips this step and goes straight to the base.
    if (remove && _detail && _detail->isVisible()) {
        _detail->setVisible(false);
        return;
    }
    WndBase::close(remove);
}
