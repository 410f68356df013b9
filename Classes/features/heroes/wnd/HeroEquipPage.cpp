/*
 * Draws a hero's equipment page: figure, level and stars, the worn pieces in their slot cells, the
 * active skill, and marks on slots that can be improved. _selectionKind says whether the skill or
 * the slot in _curSlot is selected, and _selectedUid holds the piece tapped in the list.
 * setHeroUid must run before setVisible(true) or onUpdateData, which redraw everything from the
 * recorded hero. While the page shows, data events call the same loaders, and touches ending in
 * onTouchEnded change the selection and reload the detail.
 */
#include "features/heroes/wnd/HeroEquipPage.h"

#include <fmt/format.h>

#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/items/horse/HorseManager.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/group/CellValue.h"
#include "ui/menu/ConditionManager.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {

constexpr float kSlotFrameScale = 0.8f; // the ring fits the slot cells
constexpr const char* kFrameFile = "tx_wjtjTouXiangKuang.csb";
constexpr const char* kPlusFile = "tx_zblJiaHao.csb";
constexpr const char* kPlusName = "plusTip"; // the tip animation's node in "Image_7_2"
constexpr const char* kPlusPicture = "wjJiaHao.png";
constexpr const char* kLockedPicture = "wjxxKuangHei.png";

// The slot cells by slot and the placeholders by slot.
struct SlotCellName {
    int slot;
    const char* cell;
};
// Slot 2 has no cell, so a lookup in _slotCells by an equipment's slot or by _curSlot must allow
// for finding nothing.
constexpr SlotCellName kSlotCells[] = {{0, "Button_7"}, {1, "Button_8"}, {3, "Button_9"}, {4, "Button_10"}};
// Indexed by slot, so the order must match the slot numbers: slot 3 shows toukui.png. The entry
// for slot 2 is not drawn by a cell but keeps the later ones in place.
constexpr const char* kPlaceholders[HeroEquipPage::kSlots] = {"wuqi.png", "yifu.png", "zuoqi.png",
                                                              "toukui.png", "yaodai.png"};
} // namespace

HeroEquipPage::HeroEquipPage() : HeroDetailPage(kLayout) {}

HeroEquipPage::~HeroEquipPage() = default;

// Binds the layout's nodes to members once; the loaders use these pointers without testing them,
// so a node they draw on has to be bound here first.
bool HeroEquipPage::init() {
    _pad = find<eng::Widget>("Image_pad");
    listen(_pad);
    eng::Node* hero = findNode("0");
    _pre = findIn<eng::Button>(hero, "Button_5");
    _next = findIn<eng::Button>(hero, "Button_6");
    listen(_pre);
    listen(_next);
    // Both arrows are hidden, as the window's switchToPreHero and switchToNextHero do nothing.
    HeroDetailWnd::setNextJianTouArm(_pre);
    HeroDetailWnd::setNextJianTouArm(_next);
    _figure.bind(findIn<eng::ImageView>(hero, "Image_1"));
    _figure.image()->ignoreContentAdaptWithSize(true);
    _name = findIn<eng::Text>(hero, "Label_7");
    _level = findIn<eng::Text>(findIn<eng::Widget>(hero, "Image_0"), "Text_1");
    for (int k = 0; k < 5; ++k) {
        // The star pictures follow the figure's Image_1, so k from 0 to 4 finds Image_2 to
        // Image_6.
        _stars[static_cast<std::size_t>(k)] = findIn<eng::ImageView>(hero, fmt::format("Image_{}", k + 2));
        _stars[static_cast<std::size_t>(k)]->setTouchEnabled(false);
    }
    _glow = findIn<eng::ImageView>(findIn<eng::Widget>(hero, "Image_62"), "Image_7");
    eng::Widget* suits = findIn<eng::Widget>(hero, "Image_260");
    _heroSuitPanel = suits;
    for (int k = 0; k < 2; ++k)
        _heroSuits[static_cast<std::size_t>(k)] = findIn<eng::Text>(suits, fmt::format("Text_62_{}", k));

    eng::Widget* attributes = find<eng::Widget>("Image_72_2");
    for (int k = 0; k < kHeroAttributes; ++k) {
        AttrLine& line = _attrLines[static_cast<std::size_t>(k)];
        line.line = findIn<eng::Widget>(attributes, fmt::format("Text_1_{}", k));
        line.base = findIn<eng::Text>(line.line, "Text_2");
        line.bonus = findIn<eng::Text>(line.line, "Text_4");
        line.mark = findIn<eng::Widget>(line.line, "Text_3");
    }

    _list = find<eng::ListView>("ListView_33");
    // Rows are empty copies of "Panel_39" holding a full copy of it, as the other lists of the game do.
    eng::Widget* model = findIn<eng::Widget>(_list, "Panel_39");
    // The panel is a child of the list, so the page takes its own reference before removeAllItems
    // drops the list's children; without it the template could be freed here.
    _rowTemplate = eng::Ptr<eng::Widget>(model);
    eng::Ptr<eng::Widget> emptyRow = model->clone();
    emptyRow->removeAllChildren();
    _list->removeAllItems();
    _list->setItemModel(emptyRow.get());
    listen(_list);

    eng::Node* slots = findNode("Image_259");
    for (const SlotCellName& entry : kSlotCells) {
        SlotCell cell;
        cell.button = findIn<eng::Button>(slots, entry.cell);
        cell.icon = findIn<eng::ImageView>(cell.button, "Image_7_1");
        cell.tip = findIn<eng::ImageView>(cell.button, "Image_7_2");
        cell.tip->setVisible(false);
        cell.redPoint = findIn<eng::ImageView>(cell.button, "Image_7_4");
        cell.tipCaption = findIn<eng::Text>(cell.button, "Label_7_5");
        cell.needLevel = findIn<eng::Text>(cell.button, "Label_7_6");
        cell.power = findIn<eng::Text>(cell.button, "Label_7_7");
        // The button carries its slot number, which onBtnEquipCell reads back with cellValue.
        setCellValue(cell.button, entry.slot);
        cell.button->setTouchEnabled(true);
        listen(cell.button);
        _slotCells[entry.slot] = cell;
    }
    _slotCells[0].button->setTag(kFirstSlotTag);
    _slotPre = findIn<eng::Button>(slots, "Button_slotPre");
    _slotNext = findIn<eng::Button>(slots, "Button_slotNext");
    _slotName = findIn<eng::Text>(slots, "Text_slotName");
    _skillCell = findIn<eng::Button>(slots, "Button_skill");
    _skillIcon = findIn<eng::ImageView>(_skillCell, "Image_skill_1");
    _skillLevel = findIn<eng::Text>(_skillCell, "Text_skill_2");
    for (eng::Button* button : {_slotPre, _slotNext, _skillCell})
        listen(button);

    _pop = find<eng::Widget>("Image_140_1");
    _popName = findIn<eng::Text>(_pop, "Label_140_1_6");
    _popDesc = findIn<eng::Text>(_pop, "Label_140_1_5");
    for (int k = 0; k < kDetailRows; ++k) {
        // The pop-up's labels are numbered from 7, so k = 0 finds Text_140_7; each has its value
        // text as a child named Text_2.
        eng::Text* label = findIn<eng::Text>(_pop, fmt::format("Text_140_{}", k + 7));
        _popRows[static_cast<std::size_t>(k)] = {label, findIn<eng::Text>(label, "Text_2")};
    }
    _popClose = findIn<eng::Button>(_pop, "Button_140_2");
    _action = findIn<eng::Button>(_pop, "Button_34");
    _action->setTag(kActionTag);
    _actionCaption = findIn<eng::Text>(_action, "Text_34_1");
    listen(_popClose);
    listen(_action);
    _pop->setVisible(false);

    _detail = find<eng::Widget>("Panel_0");
    _detailName = findIn<eng::Text>(_detail, "Label_33");
    _detailDesc = findIn<eng::Text>(_detail, "Label_34");
    _detailFrame = findIn<eng::ImageView>(_detail, "Image_30");
    _detailIcon = findIn<eng::ImageView>(_detailFrame, "Image_30_2");
    _detailPowerMark = findIn<eng::ImageView>(_detail, "Image_19");
    _detailPower = findIn<eng::Text>(_detail, "Text_153");
    _detailFrame->setVisible(false);
    _detailPowerMark->setVisible(false);
    _detailPower->setVisible(false);
    for (int k = 0; k < kDetailRows; ++k) {
        eng::Text* label = findIn<eng::Text>(_detail, fmt::format("Text_30_3_{}", k));
        _detailRows[static_cast<std::size_t>(k)] = {label, findIn<eng::Text>(label, "Text_2")};
    }
    _equipSuitPanel = findIn<eng::Widget>(_detail, "Image_151");
    for (int k = 0; k < 2; ++k)
        _equipSuits[static_cast<std::size_t>(k)] =
            findIn<eng::Text>(_equipSuitPanel, fmt::format("Text_29_{}", k));
    _replace = findIn<eng::Button>(_detail, "Button_35");
    _replaceCaption = findIn<eng::Text>(_replace, "Text_35_1");
    _strengthen = findIn<eng::Button>(_detail, "Button_36");
    _strengthenCaption = findIn<eng::Text>(_strengthen, "Text_36_1");
    listen(_replace);
    listen(_strengthen);

    _listHome = _list->getPosition();
    _detailHome = _detail->getPosition();
    // The frames are loaded without a parent and held by the page; updateSelectedState hangs the
    // slot frame on whichever button is selected. Loading can give null, so each use tests for it.
    _slotFrame = UIAnimationMgr::getInstance()->load(kFrameFile, true, false, {});
    _listFrame = UIAnimationMgr::getInstance()->load(kFrameFile, true, false, {});
    for (const eng::Ptr<eng::Node>& frame : {_slotFrame, _listFrame})
        if (frame) frame->setVisible(false);
    if (_slotFrame) _slotFrame->setScale(kSlotFrameScale);
    if (_listFrame) _listFrame->setScale(1.0f);
    UICommonInterface::bgHeroShow(_glow, 0.95f, nullptr, false);
    setUIShowType(UIShowType::HeroEquipPage);
    return true;
}

// The flag keeps a second setVisible(true) from registering the handlers twice, which would make
// each event redraw the page twice.
void HeroEquipPage::registeFunc() {
    if (_registered) return;
    _registered = true;
    listenTo(DataChange::HeroListChanged, [this] { onUpdateData(); });
    // A backpack change refreshes only the red points and tips; the worn pieces and the detail are
    // left as they are.
    listenTo(DataChange::BackpackChanged, [this] { updateRedPointAndTip(); });
    listenTo(DataChange::HeroSkillLevelChanged, [this] {
        // Without this test a skill change would draw the skill's detail while a slot is selected.
        if (_selectionKind == kSkillKind) loadSkillDetail();
    });
    listenTo(DataChange::HorseRefineKept, [this] { loadCurEquipInfo(); });
}

// One flag stands for all the handlers, since they are registered and dropped together.
void HeroEquipPage::unregisteFunc() {
    if (!_registered) return;
    _registered = false;
    stopListening();
}

// Registers before loading when shown. Changes that arrive while the page is hidden are not
// followed, which is why each showing redraws everything through onUpdateData.
void HeroEquipPage::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        registeFunc();
        onUpdateData();
        UIShowMgr::getInstance()->setCurUIType(UIShowType::HeroEquipPage, this, true);
        return;
    }
    unregisteFunc();
    // Hiding goes through peekInstance and passes over a null, so it works when there is no
    // UIShowMgr to tell.
    if (UIShowMgr* list = UIShowMgr::peekInstance())
        list->removeUIType(UIShowType::HeroEquipPage, this, false);
}

// Records the uid first because hero() looks up the recorded one. A uid the player does not own
// falls back to kNoHero, and the skill id is cleared before that, so no skill of the previous hero
// stays selected.
void HeroEquipPage::setHeroUid(int uid) {
    HeroDetailPage::setHeroUid(uid);
    _skillId.clear();
    WuJiangInfo* h = hero();
    if (!h) {
        _heroUid = kNoHero;
        return;
    }
    wuJiangManager().setCurSelectWuJiang(uid);
    const auto skills = h->getSkills(cscommon::SkillActive);
    // Takes the first active skill. A hero without one leaves _skillId empty, which makes
    // selectedSkill null and hides the skill cell.
    if (!skills.empty()) _skillId = skills.begin()->first;
}

// Looks the skill up by id at each call and keeps no pointer, so a change of the hero's data
// leaves nothing stale behind.
const HeroSkill* HeroEquipPage::selectedSkill() const {
    const WuJiangInfo* h = hero();
    return h && !_skillId.empty() ? h->getSkillById(_skillId, cscommon::SkillActive) : nullptr;
}

// Null without a hero and for the mount slot, whose horse is not part of the hero's equipment;
// wornHorse finds that one.
ZhuangBeiInfo* HeroEquipPage::wornInSlot() const {
    const WuJiangInfo* h = hero();
    return h && _curSlot != kMount ? h->getEquiment(static_cast<cscommon::EquimentType>(_curSlot)) : nullptr;
}

// The horse names its rider and not the other way round, so the horses are walked until one
// carries this hero's uid. The first test matters because a horse with riderUid -1 would otherwise
// match a page without a hero.
const HorseInfo* HeroEquipPage::wornHorse() const {
    if (_heroUid == kNoHero) return nullptr;
    for (const auto& [uid, horse] : HorseManager::getInstance()->horses())
        if (horse->riderUid == _heroUid) return horse.get();
    return nullptr;
}

void HeroEquipPage::onUpdateData() {
    // A shown skill detail lives in the pop-up; it is kept when the skill is what is selected.
    if (_selectionKind == kSlotKind) hidePop();
    loadHeroInfo();
    loadEquipInfos();
    // The skill stays selected through a redraw only while the hero still has one. After a change
    // to a hero without an active skill, the selection falls back to the slot in _curSlot.
    if (_selectionKind == kSkillKind && selectedSkill())
        loadSkillDetail();
    else {
        _selectionKind = kSlotKind;
        loadCurEquipInfo();
    }
    // Has to come after loadEquipInfos: updateTips may put a locked piece's picture into a cell's
    // icon, and clearEquipInfos would replace it with the placeholder.
    updateRedPointAndTip();
}

void HeroEquipPage::hidePop() {
    _pop->setVisible(false);
}

// Without a hero the figure and skill cell are hidden and the name and level emptied, and the
// method ends before anything reads the null pointer.
void HeroEquipPage::loadHeroInfo() {
    const WuJiangInfo* h = hero();
    _figure.image()->setVisible(h != nullptr);
    _skillCell->setVisible(h && selectedSkill());
    if (!h) {
        _name->setString("");
        _level->setString("");
        return;
    }
    _figure.show(*h);
    _name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(h->id));
    UICommonInterface::setStarImgsOfHero({_stars.begin(), _stars.end()}, h->star, h->id, false, 380,
                                         _stars[0]->getPositionX(), 0, 0);
    _level->setString(fmt::format("{}", h->level));
    if (const HeroSkill* skill = selectedSkill()) {
        _skillIcon->loadTexture(GameTools::checkedSpriteName(skill->id + ".png"));
        _skillLevel->setString(fmt::format("{}", skill->level));
    }
}

// loadEquipInfos draws only the pieces that are worn, so each cell first goes back to its
// placeholder; otherwise a slot just emptied would keep showing its old piece.
void HeroEquipPage::clearEquipInfos() {
    for (auto& [slot, cell] : _slotCells) {
        cell.icon->loadTexture(GameTools::checkedSpriteName(kPlaceholders[slot]));
        cell.button->loadTextureNormal(GameTools::kEmptyPicture);
        cell.power->setVisible(false);
    }
}

void HeroEquipPage::loadEquipInfos() {
    clearEquipInfos();
    const WuJiangInfo* h = hero();
    if (h)
        for (const auto& [uid, equipment] : h->getEquimentInfos()) {
            const auto found = _slotCells.find(equipment->slot);
            // A piece in a slot without a cell, such as slot 2, is passed over.
            if (found == _slotCells.end()) continue;
            SlotCell& cell = found->second;
            UICommonInterface::setBtnBgOfGoods(equipment->effect.equipType, cell.button,
                                               cscommon::GoodsEquipment);
            cell.icon->loadTexture(GameTools::checkedSpriteName(equipment->id + ".png"));
            // The power label was hidden by clearEquipInfos and comes back from 1 up: power 3
            // reads +3, power 0 shows no label.
            if (equipment->power >= 1) {
                cell.power->setString(fmt::format("+{}", equipment->power));
                cell.power->setVisible(true);
            }
        }
    setHeroSuitShow();
}

// One frame node serves all cells, so it leaves its old button before it joins the new one; the
// page's own reference keeps it alive in between.
void HeroEquipPage::updateSelectedState() {
    if (!_slotFrame) return;
    _slotFrame->removeFromParent(false);
    const auto found = _slotCells.find(_curSlot);
    // The skill cell wins while the skill is selected. Otherwise the slot's button is taken, and
    // slot 2, having none, leaves the frame hidden.
    eng::Button* target = _selectionKind == kSkillKind
                              ? _skillCell
                              : (found == _slotCells.end() ? nullptr : found->second.button);
    if (!target) {
        _slotFrame->setVisible(false);
        return;
    }
    const eng::Size size = target->getContentSize();
    // Half the button's size centres the frame in it: a button of 100 by 80 puts it at 50, 40.
    _slotFrame->setPosition({size.width / 2, size.height / 2});
    target->addChild(_slotFrame, 100);
    _slotFrame->setVisible(true);
}

void HeroEquipPage::clearRedPointAndTip() {
    for (auto& [slot, cell] : _slotCells) {
        cell.redPoint->setVisible(false);
        cell.tip->setVisible(false);
        cell.tipCaption->setVisible(false);
        cell.needLevel->setVisible(false);
        // The tip animation of an earlier refresh goes with its tip.
        while (eng::Node* old = cell.tip->getChildByName(kPlusName))
            old->removeFromParent();
    }
}

// Clears first and then returns without a hero, so an empty page shows no marks at all. With one,
// a slot gets its red point when either of the two conditions holds.
void HeroEquipPage::updateRedPointAndTip() {
    clearRedPointAndTip();
    if (!hero()) return;
    const ConditionManager* conditions = ConditionManager::getInstance();
    for (auto& [slot, cell] : _slotCells)
        cell.redPoint->setVisible(conditions->isCanSynEquip(_heroUid, slot) ||
                                  conditions->isCanStrengthenEquip(_heroUid, slot));
    updateTips();
}

// Each slot ends in one of three states: a piece can be put on (the plus animation), a piece is
// held back by its level (its picture, the lock and the level it needs), or neither (no tip). The
// first is tested before the second, so a wearable piece hides a locked one.
void HeroEquipPage::updateTips() {
    const WuJiangInfo* h = hero();
    if (!h) return;
    const ConditionManager* conditions = ConditionManager::getInstance();
    for (auto& [slot, cell] : _slotCells) {
        cell.tip->loadTexture(GameTools::checkedSpriteName(kPlusPicture));
        if (conditions->isCanEquipEquipment(_heroUid, slot)) {
            if (eng::Ptr<eng::Node> plus = UIAnimationMgr::getInstance()->load(kPlusFile, true, true, {})) {
                const eng::Size size = cell.tip->getContentSize();
                plus->setName(kPlusName);
                plus->setPosition({size.width / 2, size.height / 2});
                cell.tip->addChild(plus);
            }
            // The animation is a child of the tip, so the tip has to be visible; its own picture
            // is blanked so that only the animation is seen.
            cell.tip->loadTexture(GameTools::kEmptyPicture);
            cell.tip->setVisible(true);
            continue;
        }
        const ZhuangBeiInfo* locked = conditions->equipmentCannotEquipYet(_heroUid, slot);
        if (locked) {
            cell.tip->loadTexture(GameTools::checkedSpriteName(kLockedPicture));
            cell.tip->setVisible(true);
            // Replaces the placeholder that clearEquipInfos put there with the picture of the
            // piece that is still locked.
            cell.icon->loadTexture(GameTools::checkedSpriteName(locked->id + ".png"));
            cell.tipCaption->setVisible(true);
            cell.needLevel->setString(fmt::format("{}", locked->needLevel));
            cell.needLevel->setVisible(true);
        } else {
            cell.tip->setVisible(false);
        }
    }
}

// Goes round from slot 0 to the last slot. The walk counts every slot, so it also stops at slot 2,
// which has no cell to tap.
void HeroEquipPage::switchToPreEquip() {
    _curSlot = _curSlot == 0 ? kSlots - 1 : _curSlot - 1;
    _selectionKind = kSlotKind;
    // The piece tapped in the list was chosen for the slot being left, so the choice is dropped
    // before the new slot loads.
    _selectedUid = kNoUid;
    hidePop();
    loadCurEquipInfo();
}

// The same walk forwards: slot 1 leads to 2, and the last slot to 0.
void HeroEquipPage::switchToNextEquip() {
    _curSlot = _curSlot == kSlots - 1 ? 0 : _curSlot + 1;
    _selectionKind = kSlotKind;
    _selectedUid = kNoUid;
    hidePop();
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnSkillCell() {
    if (!selectedSkill()) return;
    // Set before updateSelectedState, which reads it to move the frame onto the skill cell.
    _selectionKind = kSkillKind;
    loadSkillDetail();
    updateSelectedState();
}

const HeroEquipPage::SlotCell* HeroEquipPage::slotCellOf(const eng::Widget* widget) const {
    for (const auto& [slot, cell] : _slotCells)
        if (cell.button == widget) return &cell;
    return nullptr;
}

// The result points into _listCells, so it must not be used after the list's cells are rebuilt.
const HeroEquipPage::ListCell* HeroEquipPage::listCellOf(const eng::Widget* widget) const {
    for (const ListCell& cell : _listCells)
        if (cell.button == widget) return &cell;
    return nullptr;
}

void HeroEquipPage::onTouchBegan(eng::Widget* widget) {
    // Done for every widget, since a touch on the pad, the list or another widget that is no
    // button may end as a swipe.
    rememberTouchStart(widget);
    if (widget == _strengthen) {
        UICommonInterface::playEffectOfEquipmentPart();
        UICommonInterface::playAnimateOfManyBtns(_strengthen);
    } else if (widget == _action || widget == _replace || slotCellOf(widget)) {
        UICommonInterface::playEffectOfEquipmentPart();
    } else if (const ListCell* cell = listCellOf(widget)) {
        UICommonInterface::playEffectOfEquipmentPart();
        // Kept for onBtnEquipCellOfList, which takes the pop-up's detail from this cell.
        _pressedCell = cell;
    } else if (widget == _pre || widget == _next || widget == _slotPre || widget == _slotNext ||
               widget == _skillCell) {
        playClickSound();
    }
}

void HeroEquipPage::onTouchEnded(eng::Widget* widget) {
    const bool popShown = _pop->isVisible();
    // A touch ending anywhere but on the action button closes the pop-up and then still has its
    // own effect, so a tap on a slot both closes it and selects the slot.
    if (popShown && widget != _action) hidePop();
    if (widget == _pre) return turnHero(-1);
    if (widget == _next) return turnHero(1);
    if (widget == _action) {
        hidePop();
        return onBtnEquip();
    }
    if (widget == _replace) return onBtnReplace();
    if (widget == _strengthen) return onBtnStrengthen();
    if (widget == _popClose) return hidePop();
    if (widget == _slotPre) return switchToPreEquip();
    if (widget == _slotNext) return switchToNextEquip();
    if (widget == _skillCell) return onBtnSkillCell();
    if (const SlotCell* cell = slotCellOf(widget)) return onBtnEquipCell(*cell);
    if (const ListCell* cell = listCellOf(widget)) return onBtnEquipCellOfList(*cell);
    // Reached only by widgets that matched nothing above, so a sideways move ending on a button or
    // a cell counts as a tap. A touch that moved 25 points or less gives 0, and turnHero ignores
    // it.
    turnHero(swipedTo(widget));
}

void HeroEquipPage::onBtnEquipCell(const SlotCell& cell) {
    const int slot = cellValue(cell.button);
    // A cell with the mount slot's number does not select anything, and neither does any cell
    // without a hero.
    if (!hero() || slot == kMount) return;
    _action->setVisible(false);
    // The list's choice is cleared before updateSelectedStateOfList runs, so the list is updated
    // for no selected piece.
    _selectedUid = kNoUid;
    updateSelectedStateOfList();
    _selectionKind = kSlotKind;
    _curSlot = slot;
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnEquipCellOfList(const ListCell& cell) {
    _selectedUid = cellValue(cell.button);
    // The action button needs a piece to act on, so it shows only when the tapped cell carries a
    // real uid.
    _action->setVisible(_selectedUid != kNoUid);
    hidePop();
    loadPopEquipDetail(_pressedCell ? *_pressedCell : cell);
    updateSelectedStateOfList();
}
