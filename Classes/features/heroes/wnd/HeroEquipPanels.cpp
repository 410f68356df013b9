// The equipment page's side panels: the worn piece's detail with the attribute lines and suits, the list
// of pieces or horses that fit the slot with its pop-up, and the selected skill's detail.
#include "features/heroes/wnd/HeroEquipPage.h"

#include <fmt/format.h>

#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/tables/SkillsCfg.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesMgr.h"
#include "features/items/horse/HorseManager.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/group/CellValue.h"

#include <algorithm>

namespace {

// These constants are ids for uitext::get, not texts. switchSubPage picks among them, so one
// button can carry different captions: the action button reads kTextAction or, over a skill,
// kTextUpgrade.
constexpr int kTextAction = 38;
constexpr int kTextUpgrade = 79;
constexpr int kTextReplace = 80;
constexpr int kTextStrengthen = 10537;
constexpr int kTextRelease = 82;
constexpr int kTextRefine = 81;
// A quality q reads the text kFirstQualityName + q - 1, so quality 3 reads 10542. qualityOf keeps
// q within 1 to 5, which is what keeps the id inside this block.
constexpr int kFirstQualityName = 10540; // the quality names, 1 to 5
// The duration of the slide-in shared by the list and the detail panel.
constexpr float kSlide = 0.3f;

// The slots' names (UI texts of this page).
constexpr int kSlotNames[HeroEquipPage::kSlots] = {10530, 10531, 10532, 10533, 10534};

// The hero attribute lines: the attribute each shows, in order.
constexpr int kLineAttributes[HeroEquipPage::kHeroAttributes] = {
    cscommon::AttribXue,   cscommon::AttribAtn,    cscommon::AttribApn,   cscommon::AttribAddef,
    cscommon::AttribApdef, cscommon::AttribCrit,   cscommon::AttribSpeed, cscommon::AttribParry,
    cscommon::AttribDodge, cscommon::AttribBodynum};

// Gives the UI text id of an attribute's name, or 0 when it has none. Every attribute in
// loadEquipmentAttr's kOrder needs a case here, because only the main attribute's id is checked
// for 0 there.
int attributeName(int attribute) {
    switch (attribute) {
    case cscommon::AttribAtn:
        return 10217;
    case cscommon::AttribApn:
        return 10218;
    case cscommon::AttribAddef:
        return 10219;
    case cscommon::AttribApdef:
        return 10220;
    case cscommon::AttribCrit:
        return 10221;
    case cscommon::AttribSpeed:
        return 10222;
    case cscommon::AttribParry:
        return 10223;
    case cscommon::AttribDodge:
        return 10224;
    case cscommon::AttribBodynum:
        return 10225;
    case cscommon::AttribXue:
        return 10226;
    default:
        return 0;
    }
}

// The equipment's own value of an attribute.
float ownValue(const cscommon::EquimentEffect& e, int attribute) {
    // The main attribute's value is not included: it sits apart in mainPro and mainValue, and
    // setAttrDetail adds it. AttribCrit is stored in the field minjie, here as in heroValue.
    switch (attribute) {
    case cscommon::AttribCrit:
        return e.minjie;
    case cscommon::AttribXue:
        return e.xue;
    case cscommon::AttribAtn:
        return static_cast<float>(e.atn);
    case cscommon::AttribApn:
        return static_cast<float>(e.apn);
    case cscommon::AttribAddef:
        return static_cast<float>(e.adDef);
    case cscommon::AttribApdef:
        return static_cast<float>(e.apDef);
    case cscommon::AttribSpeed:
        return static_cast<float>(e.speed);
    case cscommon::AttribParry:
        return static_cast<float>(e.parry);
    case cscommon::AttribDodge:
        return static_cast<float>(e.dodge);
    case cscommon::AttribBodynum:
        return static_cast<float>(e.bodynum);
    default:
        return 0;
    }
}

// The hero's base of an attribute in its data record.
float heroValue(const cscommon::HeroDataAttribute& d, int attribute) {
    // Must cover the same attributes as ownValue, since an attribute line sets the hero's base
    // beside the piece's bonus. An attribute without a case shows as 0.
    switch (attribute) {
    case cscommon::AttribCrit:
        return d.minjie.value;
    case cscommon::AttribXue:
        return d.xue.value;
    case cscommon::AttribAtn:
        return d.atn.value;
    case cscommon::AttribApn:
        return d.apn.value;
    case cscommon::AttribAddef:
        return d.addef.value;
    case cscommon::AttribApdef:
        return d.apdef.value;
    case cscommon::AttribSpeed:
        return d.speed.value;
    case cscommon::AttribParry:
        return d.parry.value;
    case cscommon::AttribDodge:
        return d.dodge.value;
    case cscommon::AttribBodynum:
        return d.bodynum.value;
    default:
        return 0;
    }
}

std::string valueText(int attribute, float value) {
    // The cast drops the fraction and does not round: 12.9 shows as "12", or as "12%" for
    // AttribCrit, the one attribute written as a percentage.
    const int whole = static_cast<int>(value);
    return attribute == cscommon::AttribCrit ? fmt::format("{}%", whole) : fmt::format("{}", whole);
}

// A goods name breaks before its first "(".
std::string brokenName(std::string name) {
    // Searching by byte works in UTF-8 text, because no byte of a multi-byte character can equal
    // "(". Only the first bracket gets a break, and a name without one comes back unchanged.
    if (const auto at = name.find('('); at != std::string::npos) name.insert(at, "\n");
    return name;
}

// The byte length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t charLength(unsigned char lead) {
    // The tests must run from the highest bound down, as each lower bound also holds for the
    // longer characters. A lead byte of 0xE4 fails the first test, passes the second and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string> utf8Chars(const std::string& text) {
    std::vector<std::string> chars;
    for (std::size_t at = 0; at < text.size();) {
        // A text cut off inside its last character would ask for more bytes than are left, so the
        // length is capped at the remainder. It is at least 1, so the loop moves on with each pass
        // and ends.
        const std::size_t n = std::min(charLength(static_cast<unsigned char>(text[at])), text.size() - at);
        chars.push_back(text.substr(at, n));
        at += n;
    }
    return chars;
}

// A piece's quality, 1 to 5: the server's, or the table's grade when the server gave none.
int qualityOf(const ZhuangBeiInfo& equipment) {
    // An equipType of 0 or less counts as not given by the server, and the goods table's grade is
    // used instead.
    const int quality = equipment.effect.equipType > 0
                            ? equipment.effect.equipType
                            : cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(equipment.id);
    // Holds whichever source was used within the five quality names: a grade of 0 becomes 1 and a
    // grade of 7 becomes 5.
    return std::clamp(quality, 1, 5);
}

} // namespace

std::string HeroEquipPage::qualityCaption(const std::string& name) {
    const std::vector<std::string> chars = utf8Chars(name);
    // Below two characters the indexes 1 and size - 2 would not both exist. For a name of the five
    // characters ABCDE the caption is B and D.
    if (chars.size() < 2) return name;
    return chars[1] + chars[chars.size() - 2];
}

// Adds up what the hero's active suit effects give to one attribute. Each effect's value is a
// percentage of the hero's figure from sheetOf, and several effects on the same attribute add
// together.
int HeroEquipPage::suitBonus(const WuJiangInfo& hero, int attribute) {
    const cscommon::HeroDataAttribute d = sheetOf(hero);
    int bonus = 0;
    auto part = [](int value, float base) {
        // The product is cut to a whole number and then divided by 100 as an integer: 15 percent
        // of 230 is 3450 / 100 = 34. The cut happens per effect, so two such effects give 68, not
        // 69. A negative share counts as 0.
        return std::max(0, static_cast<int>(static_cast<float>(value) * base) / 100);
    };
    for (const EquipSuitEffectInfo& effect : hero.suitEffects) {
        switch (effect.type) {
        case EquipSuitEffectInfo::Xue:
            if (attribute == cscommon::AttribXue) bonus += part(effect.value, d.xue.value);
            break;
        // One Attack effect raises both AttribAtn and AttribApn, each from its own base. Defence
        // does the same for AttribAddef and AttribApdef. A call asks for one attribute, so at most
        // one of the two tests adds something.
        case EquipSuitEffectInfo::Attack:
            if (attribute == cscommon::AttribAtn) bonus += part(effect.value, d.atn.value);
            if (attribute == cscommon::AttribApn) bonus += part(effect.value, d.apn.value);
            break;
        case EquipSuitEffectInfo::Defence:
            if (attribute == cscommon::AttribAddef) bonus += part(effect.value, d.addef.value);
            if (attribute == cscommon::AttribApdef) bonus += part(effect.value, d.apdef.value);
            break;
        case EquipSuitEffectInfo::Minjie:
            if (attribute == cscommon::AttribCrit) bonus += part(effect.value, d.minjie.value);
            break;
        // Effects of other types change no attribute number; setHeroSuitShow still shows their
        // texts.
        default:
            break;
        }
    }
    return bonus;
}

// Two lines: effects without a skill take a line each (the first two are shown); the first effect with a
// skill fills both and ends the walk.
void HeroEquipPage::setHeroSuitShow() {
    // Both lines are hidden first, so the early return and a hero with fewer than two effects
    // leave no text of the previous hero on show.
    for (eng::Text* line : _heroSuits)
        line->setVisible(false);
    const WuJiangInfo* h = hero();
    // The lines' ground shows only under a line.
    _heroSuitPanel->setVisible(h && !h->suitEffects.empty());
    if (!h) return;
    const auto* suits = cscommon::ZhuangBeiSuitInfo::getInstance();
    std::size_t n = 0;
    for (const EquipSuitEffectInfo& effect : h->suitEffects) {
        const cscommon::SUIT_INFO_CFG suit = suits->getSuitInfoById(effect.id);
        if (!effect.skill.empty()) {
            _heroSuits[0]->setString(suit.desc1);
            _heroSuits[1]->setString(suit.desc2);
            _heroSuits[0]->setVisible(true);
            _heroSuits[1]->setVisible(true);
            return;
        }
        // From the third plain effect on nothing is written, but the walk continues, because a
        // later effect with a skill must still be able to take both lines.
        if (n < _heroSuits.size()) {
            _heroSuits[n]->setString(suit.desc1);
            _heroSuits[n]->setVisible(true);
        }
        ++n;
    }
}

// Shows the suit texts of one piece. A null piece hides the lines and their ground, which is how
// loadCurEquipInfo clears them for an empty slot.
void HeroEquipPage::setEquipSuitShow(const ZhuangBeiInfo* equipment) {
    for (eng::Text* line : _equipSuits)
        line->setVisible(false);
    if (!equipment) {
        _equipSuitPanel->setVisible(false);
        return;
    }
    const cscommon::SUIT_INFO_CFG suit =
        cscommon::ZhuangBeiSuitInfo::getInstance()->getSuitInfoByEquipId(equipment->id);
    // The texts' ground shows only under the texts of a suit.
    _equipSuitPanel->setVisible(suit.suitid > 1000);
    // The same bound decides the ground above and the texts here, so the two must change together.
    // A suitid of exactly 1000 shows neither.
    if (suit.suitid <= 1000) return;
    _equipSuits[0]->setString(suit.desc1);
    _equipSuits[1]->setString(suit.desc2);
    _equipSuits[0]->setVisible(true);
    _equipSuits[1]->setVisible(true);
}

// Brings the side panel in line with the selected slot: the detail if something is worn, otherwise
// the list of what could be worn. _curSlot indexes kSlotNames directly, so it must be 0 to 4 on
// entry.
void HeroEquipPage::loadCurEquipInfo() {
    _slotName->setString(uitext::get(kSlotNames[_curSlot]));
    // The mount has its own lookup, as a horse is a HorseInfo and not a ZhuangBeiInfo.
    const bool worn = _curSlot == kMount ? wornHorse() != nullptr : wornInSlot() != nullptr;
    if (worn) {
        loadEquipmentDetail();
        setEquipSuitShow(wornInSlot());
    } else {
        loadEquipmentList();
        // loadEquipmentDetail refreshes the hero's attribute lines itself and loadEquipmentList
        // does not, so this branch has to. Without the call the lines would keep the bonus of the
        // slot shown before.
        loadHeroAttrWith();
        setEquipSuitShow(nullptr);
    }
    updateSelectedState();
}

void HeroEquipPage::switchSubPage(EquipPageSubPageType panel) {
    // Every switch starts from all three buttons visible and the plain caption, and each case then
    // only takes away or renames. This is what removes the upgrade caption after a skill was
    // shown.
    _action->setVisible(true);
    _replace->setVisible(true);
    _strengthen->setVisible(true);
    _actionCaption->setString(uitext::get(kTextAction));
    switch (panel) {
    case EquipPageSubPageType::None:
        _detail->setVisible(false);
        _list->setVisible(false);
        _action->setVisible(false);
        break;
    case EquipPageSubPageType::EquipDetail: {
        _list->setVisible(false);
        _action->setVisible(false);
        _detail->setVisible(true);
        // With nothing worn there is nothing to strengthen or refine, so that button goes while
        // the replace button stays.
        const bool empty = _curSlot == kMount ? !wornHorse() : !wornInSlot();
        if (empty) _strengthen->setVisible(false);
        const bool mount = _curSlot == kMount;
        _replaceCaption->setString(uitext::get(mount ? kTextRelease : kTextReplace));
        _strengthenCaption->setString(uitext::get(mount ? kTextRefine : kTextStrengthen));
        break;
    }
    case EquipPageSubPageType::EquipList:
        _detail->setVisible(false);
        _list->setVisible(true);
        // The button acts on the selected cell, so it shows only if an entry is already selected
        // when the list opens.
        _action->setVisible(_selectedUid != kNoUid);
        break;
    case EquipPageSubPageType::SkillDetail: {
        _detail->setVisible(false);
        _list->setVisible(false);
        const HeroSkill* skill = selectedSkill();
        // The upgrade is offered up to level 9. At kTopSkillLevel, or when the hero has no active
        // skill, the button is hidden.
        if (!skill || skill->level >= kTopSkillLevel) {
            _action->setVisible(false);
        } else {
            _actionCaption->setString(uitext::get(kTextUpgrade));
            _action->setTouchEnabled(true);
        }
        break;
    }
    }
    _subPage = panel;
}

// Fills the detail panel from the worn piece, the worn horse or, with neither, with blanks, then
// slides it in from the right. Each of the three branches sets the name, description, icon, frame
// and power, so nothing of the previous slot stays.
void HeroEquipPage::loadEquipmentDetail() {
    switchSubPage(EquipPageSubPageType::EquipDetail);
    const float width = eng::Director::get().getWinSize().width;
    // The closing MoveBy is relative, so a running slide must be stopped and the panel put exactly
    // one screen width right of home. With a width of 960 and home at 600 it starts at 1560 and
    // ends at 600. Left at 1000 by a broken-off slide, it would end at 40.
    _detail->stopAllActions();
    _detail->setPosition({_detailHome.x + width, _detailHome.y});
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
    const ZhuangBeiInfo* equipment = wornInSlot();
    const HorseInfo* horse = _curSlot == kMount ? wornHorse() : nullptr;
    if (equipment) {
        _detailName->setString(brokenName(catalogue->getGoodsName(equipment->id)));
        _detailDesc->setString(catalogue->getGoodsDesc(equipment->id));
        UICommonInterface::setImgBgOfGoods(equipment->effect.equipType, _detailFrame,
                                           cscommon::GoodsEquipment);
        _detailFrame->setVisible(true);
        _detailIcon->loadTexture(GameTools::checkedSpriteName(equipment->id + ".png"));
        const bool strengthened = equipment->power >= 1;
        _detailPower->setString(strengthened ? fmt::format("+{}", equipment->power) : "");
        _detailPower->setVisible(strengthened);
        _detailPowerMark->setVisible(strengthened);
    } else if (horse) {
        // A horse has no goods id of its own here: its star leads to the horse id, and that id
        // gives the description and the picture's file name.
        const auto& horses = catalogue->horses();
        const std::string horseId = horses.getHorseId(horse->star);
        _detailName->setString(horses.getHorseName(horse->star));
        _detailDesc->setString(catalogue->getGoodsDesc(horseId));
        UICommonInterface::setImgBgOfGoods(horse->star, _detailFrame, cscommon::GoodsProp);
        _detailFrame->setVisible(true);
        _detailIcon->loadTexture(GameTools::checkedSpriteName(horseId + ".png"));
        _detailPower->setString("");
        _detailPower->setVisible(false);
        _detailPowerMark->setVisible(false);
    } else {
        _detailName->setString("");
        _detailDesc->setString("");
        _detailIcon->loadTexture(GameTools::kEmptyPicture);
        UICommonInterface::setImgBgOfGoods(0, _detailFrame, cscommon::GoodsEquipment);
        _detailPower->setString("");
        _detailPower->setVisible(false);
        _detailPowerMark->setVisible(false);
    }
    loadHeroAttrWith();
    // For a horse, equipment is null and this call hides all the rows. It must therefore run
    // before the block below, which shows the first two again.
    loadEquipmentAttr(_detailRows, equipment);
    if (horse) {
        // A horse's bonuses are its strength and steering shares.
        const float bonuses[] = {horse->effect.li, horse->effect.zhuan}; // percentages
        for (std::size_t k = 0; k < _detailRows.size(); ++k) {
            const bool shown = k < 2;
            _detailRows[k].label->setVisible(shown);
            _detailRows[k].value->setVisible(shown);
            if (!shown) continue;
            _detailRows[k].label->setString(uitext::get(k == 0 ? 10535 : 10536));
            // The format always writes a sign and the cast drops the fraction: 12.7 shows as
            // "+12%" and 0 as "+0%".
            _detailRows[k].value->setString(fmt::format("{:+d}%", static_cast<int>(bonuses[k])));
        }
    }
    _detail->runAction(eng::easeBackOut(eng::MoveBy::create(kSlide, {-width, 0})));
}

// Fills up to kDetailRows rows, the main attribute first and then the piece's other values above
// 0. It serves both the detail panel and the pop-up; a null piece just hides the rows.
void HeroEquipPage::loadEquipmentAttr(const std::array<AttrRow, kDetailRows>& rows,
                                      const ZhuangBeiInfo* equipment) {
    for (const AttrRow& row : rows) {
        row.label->setVisible(false);
        row.value->setVisible(false);
    }
    if (!equipment) return;
    const cscommon::EquimentEffect& e = equipment->effect;
    std::size_t next = 0;
    // A piece without a main attribute (the server named none) starts with its other values.
    if (e.mainPro != cscommon::AttribNone) {
        if (const int name = attributeName(e.mainPro); name != 0) rows[0].label->setString(uitext::get(name));
        rows[0].value->setString(valueText(e.mainPro, e.mainValue));
        rows[0].label->setVisible(true);
        rows[0].value->setVisible(true);
        ++next;
    }
    // The order is a priority, since the rows can run out. A piece with a main attribute and five
    // other values shows the main one and the first three others in this order.
    constexpr int kOrder[] = {cscommon::AttribCrit,   cscommon::AttribXue,   cscommon::AttribAtn,
                              cscommon::AttribApn,    cscommon::AttribAddef, cscommon::AttribApdef,
                              cscommon::AttribSpeed,  cscommon::AttribParry, cscommon::AttribDodge,
                              cscommon::AttribBodynum};
    for (int attribute : kOrder) {
        if (next >= rows.size()) break;
        const float value = ownValue(e, attribute);
        // A value of 0 or less takes no row, so the rows shown stay next to each other without
        // gaps.
        if (value <= 0) continue;
        rows[next].label->setString(uitext::get(attributeName(attribute)));
        rows[next].value->setString(valueText(attribute, value));
        rows[next].label->setVisible(true);
        rows[next].value->setVisible(true);
        ++next;
    }
}

// Refreshes all the attribute lines: the hero's base and, beside it, the bonus of the piece in the
// selected slot. Server numbers already contain that piece, so the base is fetched for the slot
// without it; otherwise the piece would count in both figures. Without a hero all bases are 0.
void HeroEquipPage::loadHeroAttrWith() {
    const WuJiangInfo* h = hero();
    // The server's numbers hold the worn pieces; numbers from the formulas hold none.
    const cscommon::HeroDataAttribute base =
        !h ? cscommon::HeroDataAttribute{}
        : hasServerNumbers(*h)
            ? WuJiangInfo::getHeroProInfoWithoutEquip(_heroUid, static_cast<cscommon::EquimentType>(_curSlot))
            : sheetOf(*h);
    const ZhuangBeiInfo* worn = wornInSlot();
    for (std::size_t k = 0; k < _attrLines.size(); ++k)
        setAttrDetail(k, kLineAttributes[k], heroValue(base, kLineAttributes[k]), worn);
}

void HeroEquipPage::setAttrDetail(std::size_t index, int attribute, float base,
                                  const ZhuangBeiInfo* equipment) {
    AttrLine& line = _attrLines[index];
    line.line->setVisible(true);
    line.base->setVisible(true);
    line.base->setString(valueText(attribute, std::max(0.0f, base)));
    int bonus = 0;
    // Suit effects are counted only while a piece is worn in the selected slot; an empty slot
    // shows no bonus at all. Example: an own value of 12.5 and a main value of 30.4 make 42.9, cut
    // to 42, and a suit bonus of 34 brings it to 76.
    if (equipment) {
        float value = ownValue(equipment->effect, attribute);
        if (equipment->effect.mainPro == attribute) value += equipment->effect.mainValue;
        bonus = static_cast<int>(value);
        if (const WuJiangInfo* h = hero()) bonus += suitBonus(*h, attribute);
    }
    const bool shown = bonus > 0;
    if (shown) line.bonus->setString(valueText(attribute, static_cast<float>(bonus)));
    line.bonus->setVisible(shown);
    line.mark->setVisible(shown);
}

// Collects the backpack's pieces for the selected slot that the hero's level allows, in display
// order. The pointers are borrowed from the backpack's items, so the result is for immediate use
// and not for keeping.
std::vector<ZhuangBeiInfo*> HeroEquipPage::getEquipmentsInPack() const {
    std::vector<ZhuangBeiInfo*> found;
    const WuJiangInfo* h = hero();
    if (!h) return found;
    for (const auto& item : backPack().getEquimentInfos()) {
        auto* equipment = dynamic_cast<ZhuangBeiInfo*>(item.get());
        if (!equipment || equipment->slot != _curSlot) continue;
        // A hero of level 50 gets every piece of the slot, even one whose needLevel is higher.
        if (equipment->needLevel <= h->level || h->level == 50) found.push_back(equipment);
    }
    auto key = [](const ZhuangBeiInfo* e) {
        // Smaller keys come first, so locked pieces lead and the minus signs put higher levels and
        // then higher equipType first. A locked piece of level 10 stands before an unlocked one of
        // level 30. The stable sort leaves equal pieces in backpack order.
        return std::tuple(e->isLock ? 0 : 1, -e->needLevel, -e->effect.equipType, e->slot);
    };
    std::stable_sort(found.begin(), found.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    return found;
}

std::vector<const HorseInfo*> HeroEquipPage::getMountsCanEquip() const {
    std::vector<const HorseInfo*> found;
    const WuJiangInfo* h = hero();
    // Only a hero that has reached its maxStar can take a horse; for others the list stays empty.
    if (!h || h->star < h->maxStar) return found;
    for (const auto& [uid, horse] : HorseManager::getInstance()->horses())
        if (!wuJiangManager().getWuJiangById(horse->riderUid)) found.push_back(horse.get());
    return found;
}

void HeroEquipPage::initEquipmentList(int count) {
    // Rounds up to full rows: 7 entries give 11 / 5 = 2 rows, 5 give 9 / 5 = 1, and 0 give 4 / 5 =
    // 0.
    const std::size_t rows = static_cast<std::size_t>((count + kCellsPerRow - 1) / kCellsPerRow);
    while (_list->getItemCount() > rows)
        _list->removeLastItem();
    // Rows already in the list are reused and only the shortfall is built. The default item is
    // just the holder; the cells come from a clone of the row template placed inside it.
    while (_list->getItemCount() < rows) {
        _list->pushBackDefaultItem();
        eng::Widget* item = _list->getItem(_list->getItemCount() - 1);
        item->setName(fmt::format("row_{}", _list->getItemCount() - 1));
        eng::Ptr<eng::Widget> cells = _rowTemplate->clone();
        cells->setAnchorPoint({0, 0});
        cells->setPosition({0, 0});
        item->addChild(cells);
    }
    _listCells.clear();
    // _pressedCell points into _listCells, so it must be dropped whenever the vector is rebuilt.
    _pressedCell = nullptr;
    for (std::size_t r = 0; r < _list->getItemCount(); ++r) {
        eng::Widget* row = _list->getItem(r);
        for (int k = 1; k <= kCellsPerRow; ++k) {
            ListCell cell;
            cell.button = findIn<eng::Button>(row, fmt::format("Button_39_{}", k));
            cell.button->setTouchEnabled(true);
            cell.icon = findIn<eng::ImageView>(cell.button, "Image_39_1_1");
            cell.power = findIn<eng::Text>(cell.button, "Text_24");
            cell.powerMark = findIn<eng::ImageView>(cell.button, "Image_10");
            cell.quality = findIn<eng::Text>(cell.button, "Text_26");
            cell.name = findIn<eng::Text>(cell.button, "Text_25");
            cell.power->setString("");
            cell.power->setVisible(false);
            // A reused cell still carries its former uid, power and guide tag. They are cleared
            // here, so a cell that is not filled afterwards matches no selection and is left out
            // of listUids.
            setCellValue(cell.button, kNoUid);
            cell.button->setTag(eng::Node::kInvalidTag);
            listen(cell.button);
            _listCells.push_back(cell);
        }
    }
    _list->refreshView();
}

// Builds the list for the selected slot and slides it in. The list stays hidden while its cells
// are filled and the selection frame is placed, and appears only when it is ready to move.
void HeroEquipPage::loadEquipmentList() {
    switchSubPage(EquipPageSubPageType::EquipList);
    const float width = eng::Director::get().getWinSize().width;
    _list->stopAllActions();
    _list->setVisible(false);
    _list->setPosition({_listHome.x + width, _listHome.y});
    std::size_t filled = 0;
    if (_curSlot == kMount) {
        const auto horses = getMountsCanEquip();
        // Must come before the fill: it guarantees at least as many cells as entries, so
        // _listCells[filled] stays in range.
        initEquipmentList(static_cast<int>(horses.size()));
        for (; filled < horses.size(); ++filled)
            setEquipCellOfListForMount(_listCells[filled], *horses[filled]);
    } else {
        const auto pieces = getEquipmentsInPack();
        initEquipmentList(static_cast<int>(pieces.size()));
        for (; filled < pieces.size(); ++filled)
            setEquipCellOfList(_listCells[filled], *pieces[filled]);
    }
    // The tag marks the first cell only while the novice guide is still running.
    if (!NoviceGuide::_guideOver && !_listCells.empty()) _listCells[0].button->setTag(kFirstListCellTag);
    // Rows are built whole, so the rest of the last one is hidden: 7 pieces make 10 cells, and
    // cells 7 to 9 disappear.
    for (std::size_t k = filled; k < _listCells.size(); ++k)
        _listCells[k].button->setVisible(false);
    // Has to follow the fill and the hiding, because the frame looks for a visible cell by its
    // uid.
    updateSelectedStateOfList();
    _list->setVisible(true);
    _list->runAction(eng::easeBackOut(eng::MoveBy::create(kSlide, {-width, 0})));
}

void HeroEquipPage::setEquipCellOfList(ListCell& cell, const ZhuangBeiInfo& equipment) {
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
    // A piece the goods table does not know is not drawn; its cell keeps kNoUid from
    // initEquipmentList.
    if (!catalogue->getGoodsInfo(equipment.id)) return;
    setCellValue(cell.button, equipment.uid);
    const bool strengthened = equipment.power > 0;
    cell.power->setString(strengthened ? fmt::format("+{}", equipment.power) : "");
    cell.power->setVisible(strengthened);
    cell.powerMark->setVisible(strengthened);
    const int quality = qualityOf(equipment);
    cell.quality->setString(qualityCaption(uitext::get(kFirstQualityName + quality - 1)));
    cell.name->setString(brokenName(catalogue->getGoodsName(equipment.id)));
    UICommonInterface::setBtnBgOfGoods(quality, cell.button, cscommon::GoodsEquipment);
    cell.icon->loadTexture(GameTools::checkedSpriteName(equipment.id + ".png"));
    cell.button->setVisible(true);
}

void HeroEquipPage::setEquipCellOfListForMount(ListCell& cell, const HorseInfo& horse) {
    const auto& horses = cscommon::csGoodsCfg::getInstance()->horses();
    cell.button->setVisible(true);
    setCellValue(cell.button, horse.uid);
    UICommonInterface::setBtnBgOfGoods(horse.star, cell.button, cscommon::GoodsProp);
    cell.icon->loadTexture(GameTools::checkedSpriteName(horses.getHorseId(horse.star) + ".png"));
    // The power text was already emptied by initEquipmentList, but the mark was not, and in a
    // reused row it may still show from a strengthened piece.
    cell.powerMark->setVisible(false);
    cell.quality->setString("");
    cell.name->setString(horses.getHorseName(horse.star));
}

void HeroEquipPage::loadPopEquipDetail(const ListCell& cell) {
    // In the mount slot a cell's value is a horse's uid, which has to be looked up in HorseManager
    // and not in the backpack.
    if (_curSlot == kMount) return loadPopMountDetail(cell);
    const auto* equipment =
        dynamic_cast<const ZhuangBeiInfo*>(backPack().getGoodsInfo(cellValue(cell.button)));
    // The piece is looked up afresh by uid; if the backpack no longer has it, the pop-up is left
    // as it was.
    if (!equipment) return;
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
    _pop->setVisible(true);
    _popName->setString(brokenName(catalogue->getGoodsName(equipment->id)));
    _popDesc->setString(catalogue->getGoodsDesc(equipment->id));
    loadEquipmentAttr(_popRows, equipment);
}

void HeroEquipPage::loadPopMountDetail(const ListCell& cell) {
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(cellValue(cell.button));
    if (!horse) return;
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
    _pop->setVisible(true);
    _popName->setString(catalogue->horses().getHorseName(horse->star));
    _popDesc->setString(catalogue->getGoodsDesc(catalogue->horses().getHorseId(horse->star)));
    // The pop-up gives a horse only its name and description, so rows left from an earlier piece
    // or skill are hidden.
    for (const AttrRow& row : _popRows) {
        row.label->setVisible(false);
        row.value->setVisible(false);
    }
}

// The skill's name and level and its description, in the pop-up that holds the upgrade button.
void HeroEquipPage::loadSkillDetail() {
    const HeroSkill* skill = selectedSkill();
    // Leaves before the switch, so without an active skill the current panel stays as it is.
    if (!skill) return;
    switchSubPage(EquipPageSubPageType::SkillDetail);
    const auto& base = SkillsCfg::getInstance()->base;
    _pop->setVisible(true);
    _popName->setString(fmt::format("{}  Lv {}", base.getSkillName(skill->id), skill->level));
    _popDesc->setString(base.getSkillDesc(skill->id, skill->level));
    for (const AttrRow& row : _popRows) {
        row.label->setVisible(false);
        row.value->setVisible(false);
    }
    // Also brings the level on the page's skill cell up to date, not just the pop-up.
    _skillLevel->setString(fmt::format("{}", skill->level));
}

void HeroEquipPage::updateSelectedStateOfList() {
    if (!_listFrame) return;
    // There is one frame for the whole list, moved from cell to cell. _listFrame holds it while it
    // has no parent, so detaching it does not destroy it.
    _listFrame->removeFromParent(false);
    _listFrame->setVisible(false);
    if (_selectedUid == kNoUid) return;
    for (const ListCell& cell : _listCells)
        if (cell.button->isVisible() && cellValue(cell.button) == _selectedUid) {
            const eng::Size size = cell.button->getContentSize();
            // The frame becomes a child of the button, so the position is in the button's own
            // coordinates: half its size is its centre. The order 999 draws it over the cell's
            // other parts.
            _listFrame->setPosition({size.width / 2, size.height / 2});
            cell.button->addChild(_listFrame, 999);
            _listFrame->setVisible(true);
            return;
        }
}

// Hidden cells at the end of the last row and cells without an entry are both left out, so the
// result can be shorter than _listCells.
std::vector<int> HeroEquipPage::listUids() const {
    std::vector<int> uids;
    for (const ListCell& cell : _listCells)
        if (cell.button->isVisible() && cellValue(cell.button) != kNoUid)
            uids.push_back(cellValue(cell.button));
    return uids;
}

int HeroEquipPage::listRows() const {
    return static_cast<int>(_list->getItemCount());
}
