// The gift side of a visit: the gift list, the incense, the gift panel with its give and buy, the favour
// a gift adds and what she says to it.
#include "features/harem/wnd/ConcubineLuck.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/battle/Random.h"
#include "cscommon/goods/GoodsKindTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserConcubineManager.h"
#include "data/model/UserInfo.h"
#include "engine/anim/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/guide/NoviceGuide.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/harem/HaremDataMgr.h"
#include "features/harem/wnd/HaremRules.h"
#include "features/harem/wnd/HaremWndTools.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIShowType.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTextGiftTitle = 10471;
constexpr int kTextGive = 42;
constexpr int kTextBuy = 10227;
constexpr int kTextClose = 10472;
constexpr int kBehaviorGift = 404;
constexpr int kGuideFirstVisit = 280;
// These are the prop types buildGifts acts on: 0 and 1 go into the gift list, 3 is the incense,
// and props of other types are left out of the visit.
constexpr int kGiftFlowers = 0;
constexpr int kGiftJewels = 1;
constexpr int kIncenseType = 3;
constexpr const char* kNecklace = "dj_zhenZhuXiangLian";
constexpr const char* kWines[] = {"dj_guiHuaJiu", "dj_luoFuChun"};
constexpr const char* kFlowers[] = {"dj_baiHeHua", "dj_muDanHua"};

using harem::uiText;

const cscommon::csGoodsInfo* haremProp(const std::string& id) {
    return cscommon::csGoodsCfg::getInstance()->haremProps().getGoodsInfo(id);
}

// The name in the general props table wins over the one in the harem table. An id found in neither
// gives an empty string, so callers can print the result without a check.
std::string propName(const std::string& id) {
    if (const auto* info = cscommon::csGoodsCfg::getInstance()->props().getGoodsInfo(id)) return info->name;
    if (const auto* prop = haremProp(id)) return prop->name;
    return {};
}

bool isGift(const cscommon::csGoodsInfo& prop) {
    return prop.type == kGiftFlowers || prop.type == kGiftJewels;
}

// The array length is deduced from the argument, so a list can grow without a count to update.
// Comparing a std::string with a char pointer compares the text, not the addresses.
template <std::size_t N> bool among(const char* const (&list)[N], const std::string& id) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* x) { return id == x; });
}

} // namespace

// A gift missing from the backpack and a negative count both come out as 0, so callers can treat
// anything above 0 as a gift in hand.
int ConcubineLuck::ownedCount(const std::string& id) const {
    const GoodsInfo* goods = backPack().getGoodsInfo(id, cscommon::csGoodsCfg::getGoodsTypeByGoodsId(id));
    return goods ? std::max(0, goods->count) : 0;
}

// Sorts the harem props into gifts and incense, then grows the list from its first item and fills
// it two slots at a time. The props are sorted before the check for an empty list, so the incense
// is known even when there is no item to copy.
void ConcubineLuck::buildGifts() {
    for (const auto& [id, prop] : cscommon::csGoodsCfg::getInstance()->haremProps().all()) {
        if (isGift(prop)) _giftProps.push_back(id);
        // Only the first prop of the incense type is taken; later ones are ignored.
        if (prop.type == kIncenseType && _incense.empty()) _incense = id;
    }
    if (_giftList->getItemCount() == 0) return;
    _giftList->setItemModel(_giftList->getItem(0));
    // The layout already holds one item with two slots, so only the gifts beyond those need more.
    // Five gifts give (5 - 1) / 2 = 2 extra items, three in all with six slots, and the sixth is
    // hidden below; two gifts need no extra item.
    const int extra = _giftProps.empty() ? 0 : (static_cast<int>(_giftProps.size()) - 1) / 2;
    for (int i = 0; i < extra; ++i)
        _giftList->pushBackDefaultItem();
    std::size_t next = 0;
    for (std::size_t item = 0; item < _giftList->getItemCount(); ++item) {
        for (const char* name : {"Image_3_1", "Image_3_2"}) {
            auto* cellWidget = findIn<eng::Widget>(_giftList->getItem(item), name);
            HaremGiftCell cell;
            cell.cell = cellWidget;
            cell.icon = findIn<eng::ImageView>(cellWidget, "Image_12");
            cell.count = findIn<eng::Text>(cellWidget, "Text_17");
            cell.name = findIn<eng::Text>(cellWidget, "Text_18");
            cell.usedMark = findIn<eng::Widget>(cellWidget, "Image_13");
            cell.usedMark->setVisible(false);
            cellWidget->setTouchEnabled(true);
            listen(cellWidget);
            if (next < _giftProps.size()) {
                const std::string& id = _giftProps[next++];
                cellWidget->setName(id);
                fillGiftCell(cell, id);
                if (id == kNecklace) cellWidget->setTag(kNecklaceTag);
                // The map takes a copy of the cell, but its pointers lead to the same widgets, so
                // later count changes through the map reach the screen. The used flag lives in
                // this copy, which is the one giftUsed reads and sets.
                _giftCells[id] = cell;
            } else {
                cellWidget->setVisible(false);
            }
        }
    }
    _giftList->refreshView();
}

// A gift's slot: its frame (bought for ingots or not), icon, name and the number owned.
void ConcubineLuck::fillGiftCell(HaremGiftCell& cell, const std::string& id) {
    // The cell widget is its own frame when it is an image; otherwise the frame is left as laid
    // out. An id without a harem entry gets the plain frame.
    if (auto* frame = dynamic_cast<eng::ImageView*>(cell.cell)) {
        const auto* prop = haremProp(id);
        frame->loadTexture(prop && prop->isAcer ? "bj_wupingk1.png" : "bj_wupingk.png");
    }
    cell.icon->loadTexture(GameTools::checkedSpriteName(id + ".png"));
    cell.name->setString(propName(id));
    cell.count->setString(fmt::format("x{}", ownedCount(id)));
}

// Only the counts can change during a visit, so names, icons and frames stay as buildGifts set
// them. The incense is not in _giftCells and has to be refreshed through fillIncense.
void ConcubineLuck::fillGifts() {
    for (auto& [id, cell] : _giftCells)
        cell.count->setString(fmt::format("x{}", ownedCount(id)));
}

void ConcubineLuck::fillIncense() {
    if (_incense.empty()) {
        _incenseCell.cell->setVisible(false);
        return;
    }
    fillGiftCell(_incenseCell, _incense);
}

// A purchase shows the count and its cost with plus and minus; a gift to give goes one at a time.
void ConcubineLuck::showCountControls(bool buying) {
    _detail.useOne->setVisible(!buying);
    _detail.plus->setVisible(buying);
    _detail.minus->setVisible(buying);
    _detail.countBox->setVisible(buying);
    _detail.costBox->setVisible(buying);
}

void ConcubineLuck::selectGift(const std::string& id) {
    // Gifts can no longer be picked once the last turn is done. Picking the gift already shown is
    // ignored, which keeps the number the player has set; closeDetail clears the selection, so the
    // same gift can be opened again afterwards.
    if (_turnsDone > harem::kTurns - 1 || id.empty() || id == _selectedProp) return;
    _detail.panel->setVisible(true);
    _selectedProp = id;
    fillDetail();
}

void ConcubineLuck::fillDetail() {
    const auto* prop = haremProp(_selectedProp);
    if (!prop) return;
    _propCount = 1;
    _detail.frame->loadTexture(prop->isAcer ? "liwu3.png" : "liwu2.png");
    _detail.icon->loadTexture(GameTools::checkedSpriteName(_selectedProp + ".png"));
    const int owned = ownedCount(_selectedProp);
    _detail.owned->setString(fmt::format("x{}", owned));
    _detail.name->setString(propName(_selectedProp));
    _detail.title->setString(harem::fillText(uiText(kTextGiftTitle), {propName(_selectedProp), _name}));
    // Owning at least one always means giving, even for a gift that can be bought. With none
    // owned, an isAcer gift priced at 50 opens as a purchase of 1 for 50, and any other gift
    // leaves the button only to close the panel.
    const DetailMode mode = owned > 0 ? DetailMode::Use : prop->isAcer ? DetailMode::Buy : DetailMode::Close;
    if (mode != _mode) _propCount = 1;
    _mode = mode;
    switch (_mode) {
    case DetailMode::Use:
        _detail.label->setString(uiText(kTextGive));
        showCountControls(false);
        _detail.count->setString(fmt::format("{}", _propCount));
        if (!NoviceGuide::_guideOver && GuidesMgr::getInstance()->getNextGuideIndex() == kGuideFirstVisit)
            NoviceGuide::showGuideNew(static_cast<int>(UIShowType::None), this);
        break;
    case DetailMode::Buy:
        _detail.label->setString(uiText(kTextBuy));
        showCountControls(true);
        _detail.count->setString(fmt::format("{}", _propCount));
        _detail.cost->setString(fmt::format("{}", _propCount * prop->gameMoney));
        break;
    case DetailMode::Close:
        _detail.label->setString(uiText(kTextClose));
        showCountControls(false);
        _propCount = 0;
        _detail.count->setString("0");
        break;
    }
}

void ConcubineLuck::changeCount(Enum_Harem_NumChangeType change) {
    const auto* prop = haremProp(_selectedProp);
    if (!prop) return;
    if (change == Enum_Harem_NumChangeType::Up) {
        const int next = _propCount + 1;
        // The number to give cannot pass the number owned, and the number to buy cannot pass what
        // realMoney pays for. With 250 in hand and a price of 100, going from 2 to 3 would cost
        // 300, so the count stays at 2.
        if (_mode == DetailMode::Use && ownedCount(_selectedProp) < next) return;
        if (_mode == DetailMode::Buy &&
            static_cast<long long>(_user->realMoney) < static_cast<long long>(next) * prop->gameMoney)
            return;
        _propCount = next;
    } else {
        // The count stops at 1 on the way down, so a purchase is never brought to zero with the
        // minus button.
        _propCount = _propCount >= 2 ? _propCount - 1 : 1;
    }
    _detail.count->setString(fmt::format("{}", _propCount));
    _detail.cost->setString(fmt::format("{}", _propCount * prop->gameMoney));
}

void ConcubineLuck::confirmDetail() {
    switch (_mode) {
    case DetailMode::Use:
        useGift();
        break;
    case DetailMode::Buy:
        buyGift();
        break;
    case DetailMode::Close:
        closeDetail();
        break;
    }
}

void ConcubineLuck::useGift() {
    const auto* prop = haremProp(_selectedProp);
    if (!prop) return;
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorGift);
    // Incense is only armed here: no use message is sent and no favour is added. Its cell stops
    // taking touches, so it cannot be armed a second time from there while it waits for the next
    // choice.
    if (_selectedProp == _incense) {
        _incenseArmed = true;
        _incenseCell.cell->setTouchEnabled(false);
        _incenseMark->setVisible(true);
        closeDetail();
        return;
    }
    ConcubineDataInteract::getInstance()->sendUsePropInfo(_selectedProp, _propCount, _uid);
    // Nothing is scored until the server confirms the use. closeDetail must come last, because
    // giftUsed refills the panel and giftAnswer picks her line from _selectedProp, which closing
    // clears. After a timeout the panel stays open and the score is unchanged.
    WaitingFor::show({.owner = this,
                      .success = DataChange::GoodsUseSucceeded,
                      .onSuccess =
                          [this] {
                              giftUsed();
                              giftAnswer();
                              closeDetail();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

void ConcubineLuck::buyGift() {
    // The id is copied because the player may close the panel or pick another gift before the
    // answer comes. The counts are refreshed either way, but the panel only if it still shows the
    // bought gift, where owning one now turns buying into giving.
    const std::string id = _selectedProp;
    ConcubineDataInteract::getInstance()->sendBuyPropInfo(id, _propCount);
    WaitingFor::show({.owner = this,
                      .success = DataChange::HaremPropBought,
                      .onSuccess =
                          [this, id] {
                              if (id == _incense) {
                                  fillIncense();
                              } else {
                                  fillGifts();
                              }
                              if (_selectedProp == id) fillDetail();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

void ConcubineLuck::giftUsed() {
    // The gift and number come from the recorded use, not from the panel, so the score follows
    // what was actually used.
    const auto [id, number] = HaremDataMgr::getInstance()->getPropUseInfo();
    const auto* prop = haremProp(id);
    const ConcubineInfo* lady = _user->getConcubineManagerHandle().getConcubineInfo(_uid);
    if (!prop || !isGift(*prop) || !lady) return;
    auto cell = _giftCells.find(id);
    bool counts = true;
    // A gift that is not isAcer adds favour only the first time in a visit; giving it again leaves
    // the score as it is. An isAcer gift counts every time.
    if (!prop->isAcer && cell != _giftCells.end()) {
        counts = !cell->second.used;
        cell->second.used = true;
    }
    if (counts) {
        // The rise in her stored intimacy must reach the popup score before the old value is
        // overwritten, or the difference would be zero.
        _popupScore += lady->intimacy - _storedIntimacy;
        _storedIntimacy = lady->intimacy;
        // An isAcer gift adds a random percentage of the target, any other a fixed amount, and
        // both are multiplied by the number used. With a target of 200 and a roll of 10, one gift
        // adds 20 and two add 40.
        const float gain =
            prop->isAcer
                ? _target * static_cast<float>(cscommon::RANDOM(prop->addH_bottom, prop->addH_top)) / 100
                : static_cast<float>(prop->addH_bottom);
        _gain += gain * static_cast<float>(number);
        _popupScore += gain * static_cast<float>(number);
        // The sum is formed afresh because _total still holds the value from before this gift.
        // Reaching the target with a gift finishes the visit just as a choice can, so the controls
        // are switched off at once.
        if (harem::reachesTarget(_storedIntimacy + _gain, _target)) {
            _finished = true;
            disableAll();
        }
        _total = _gain + _storedIntimacy;
        _barTarget = harem::barTarget(_total, _target);
    }
    fillDetail();
    fillGifts();
}

void ConcubineLuck::giftAnswer() {
    clearSpeech();
    _lordFace.show("animation_manYi09");
    // The map starts a new id at 0, so the first use gives 1. The count is kept per gift and
    // covers this visit only.
    const int uses = ++_propUses[_selectedProp];
    const auto answers = HaremDataMgr::getInstance()->getAnswer_usePropById(_selectedProp);
    const std::string first = answers.empty() ? std::string() : answers.begin()->second;
    const std::string last = answers.empty() ? std::string() : answers.rbegin()->second;
    const std::string given = harem::givenName(_name);
    std::string line;
    if (among(kWines, _selectedProp)) {
        line = first;
        // The first cup always gets the first line. From the second on, a roll of 50 or less
        // brings the last line instead and marks the visit to end early.
        if (cscommon::RANDOM(1, 100) <= 50 && uses > 1) {
            line = last;
            _earlyEnd = true;
        }
        line = harem::fillText(line, {given});
    } else if (among(kFlowers, _selectedProp)) {
        // Flowers get the first line once and the last line on every later use. With a single
        // answer on record both are the same text, and with none she is given an empty line.
        line = uses == 1 ? harem::fillText(first, {given}) : harem::fillText(last, {given});
    } else {
        line = harem::fillText(first, {given});
    }
    say(line);
    _ladyFace.hide();
}

// Clearing the selection matters as much as hiding the panel: it stops backpack changes from
// refilling a hidden panel and lets selectGift accept the same gift again.
void ConcubineLuck::closeDetail() {
    _detail.panel->setVisible(false);
    _selectedProp.clear();
}
