#include "features/heroes/wnd/HeroEquipPage.h"

#include <fmt/format.h>

#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/GoodsDataInteract.h"
#include "data/tables/SkillsCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/strengthen/EquipStrengthenWndNew.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/heroes/wnd/SkillUpgradeWnd.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/horse/HorseManager.h"
#include "features/items/stable/HorseRefineWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"
#include "ui/group/CellValue.h"
#include "ui/menu/ConditionManager.h"
#include "ui/widgets/UIAnimationMgr.h"

#include <algorithm>

namespace {

using cscommon::HeroAttribIdx;

constexpr int kBehaviorEquip = 301;
constexpr int kBehaviorStrengthen = 302;
constexpr int kTipRelease = 3021;
constexpr int kTipNoStrengthen = 3010;
constexpr int kTipTopStrengthen = 3004;
constexpr int kTextAction = 38;
constexpr int kTextUpgrade = 79;
constexpr int kTextReplace = 80;
constexpr int kTextStrengthen = 10537;
constexpr int kTextRelease = 82;
constexpr int kTextRefine = 81;
constexpr int kFirstQualityName = 10540; // the quality names, 1 to 5
constexpr int kGuideEquip = 340;
constexpr int kCoverWorn = 0; // the equip request replaces what the slot holds
constexpr unsigned kHorseEquipSeconds = 1000;
constexpr float kSlide = 0.3f;
constexpr int kPopupAbove = 100;        // windows the page opens over itself
constexpr float kSlotFrameScale = 0.8f; // the ring fits the slot cells
constexpr float kPictureDelay = 0.1f;
constexpr const char* kFrameFile = "tx_wjtjTouXiangKuang.csb";
constexpr const char* kPlusFile = "tx_zblJiaHao.csb";
constexpr const char* kPlusName = "plusTip"; // the tip animation's node in "Image_7_2"
constexpr const char* kPlusPicture = "wjJiaHao.png";
constexpr const char* kLockedPicture = "wjxxKuangHei.png";

// The slot cells by slot, the placeholders by slot, and the slots' names (UI texts of this page).
struct SlotCellName {
    int slot;
    const char* cell;
};
constexpr SlotCellName kSlotCells[] = {{0, "Button_7"}, {1, "Button_8"}, {3, "Button_9"}, {4, "Button_10"}};
constexpr const char* kPlaceholders[HeroEquipPage::kSlots] = {"wuqi.png", "yifu.png", "zuoqi.png",
                                                              "toukui.png", "yaodai.png"};
constexpr int kSlotNames[HeroEquipPage::kSlots] = {10530, 10531, 10532, 10533, 10534};

// The hero attribute lines: the attribute each shows, in order.
constexpr int kLineAttributes[HeroEquipPage::kHeroAttributes] = {
    cscommon::AttribXue,   cscommon::AttribAtn,    cscommon::AttribApn,   cscommon::AttribAddef,
    cscommon::AttribApdef, cscommon::AttribCrit,   cscommon::AttribSpeed, cscommon::AttribParry,
    cscommon::AttribDodge, cscommon::AttribBodynum};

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
    const int whole = static_cast<int>(value);
    return attribute == cscommon::AttribCrit ? fmt::format("{}%", whole) : fmt::format("{}", whole);
}

std::string checked(std::string name) {
    GameTools::checkSpriteName(name);
    return name;
}

// A goods name breaks before its first "(".
std::string brokenName(std::string name) {
    if (const auto at = name.find('('); at != std::string::npos) name.insert(at, "\n");
    return name;
}

// The byte length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t charLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string> utf8Chars(const std::string& text) {
    std::vector<std::string> chars;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = std::min(charLength(static_cast<unsigned char>(text[at])), text.size() - at);
        chars.push_back(text.substr(at, n));
        at += n;
    }
    return chars;
}

// A piece's quality, 1 to 5: the server's, or the table's grade when the server gave none.
int qualityOf(const ZhuangBeiInfo& equipment) {
    const int quality = equipment.effect.equipType > 0
                            ? equipment.effect.equipType
                            : cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(equipment.id);
    return std::clamp(quality, 1, 5);
}

void waitTimeoutBox() {
    MessageBoxKv::show(Tip::NoAnswer);
}

} // namespace

HeroEquipPage::HeroEquipPage() : HeroDetailPage(kLayout) {}

HeroEquipPage::~HeroEquipPage() = default;

std::string HeroEquipPage::qualityCaption(const std::string& name) {
    const std::vector<std::string> chars = utf8Chars(name);
    if (chars.size() < 2) return name;
    return chars[1] + chars[chars.size() - 2];
}

int HeroEquipPage::suitBonus(const WuJiangInfo& hero, int attribute) {
    const cscommon::HeroDataAttribute d = sheetOf(hero);
    int bonus = 0;
    auto part = [](int value, float base) {
        return std::max(0, static_cast<int>(static_cast<float>(value) * base) / 100);
    };
    for (const EquipSuitEffectInfo& effect : hero.suitEffects) {
        switch (effect.type) {
        case EquipSuitEffectInfo::Xue:
            if (attribute == cscommon::AttribXue) bonus += part(effect.value, d.xue.value);
            break;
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
        default:
            break;
        }
    }
    return bonus;
}

bool HeroEquipPage::init() {
    _pad = find<eng::Widget>("Image_pad");
    listen(_pad);
    eng::Node* hero = findNode("0");
    _pre = findIn<eng::Button>(hero, "Button_5");
    _next = findIn<eng::Button>(hero, "Button_6");
    listen(_pre);
    listen(_next);
    HeroDetailWnd::setNextJianTouArm(_pre);
    HeroDetailWnd::setNextJianTouArm(_next);
    _figure = findIn<eng::ImageView>(hero, "Image_1");
    _figure->ignoreContentAdaptWithSize(true);
    _name = findIn<eng::Text>(hero, "Label_7");
    _level = findIn<eng::Text>(findIn<eng::Widget>(hero, "Image_0"), "Text_1");
    for (int k = 0; k < 5; ++k) {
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

void HeroEquipPage::registeFunc() {
    if (_registered) return;
    _registered = true;
    listenTo(DataChange::HeroListChanged, [this] { onUpdateData(); });
    listenTo(DataChange::BackpackChanged, [this] { updateRedPointAndTip(); });
    listenTo(DataChange::HeroSkillLevelChanged, [this] {
        if (_selectionKind == kSkillKind) loadSkillDetail();
    });
    listenTo(DataChange::HorseRefineKept, [this] { loadCurEquipInfo(); });
}

void HeroEquipPage::unregisteFunc() {
    if (!_registered) return;
    _registered = false;
    stopListening();
}

void HeroEquipPage::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        registeFunc();
        onUpdateData();
        UIShowMgr::getInstance()->setCurUIType(UIShowType::HeroEquipPage, this, true);
        return;
    }
    unregisteFunc();
    if (UIShowMgr* list = UIShowMgr::peekInstance())
        list->removeUIType(UIShowType::HeroEquipPage, this, false);
}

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
    if (!skills.empty()) _skillId = skills.begin()->first;
}

const HeroSkill* HeroEquipPage::selectedSkill() const {
    const WuJiangInfo* h = hero();
    return h && !_skillId.empty() ? h->getSkillById(_skillId, cscommon::SkillActive) : nullptr;
}

ZhuangBeiInfo* HeroEquipPage::wornInSlot() const {
    const WuJiangInfo* h = hero();
    return h && _curSlot != kMount ? h->getEquiment(static_cast<cscommon::EquimentType>(_curSlot)) : nullptr;
}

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
    if (_selectionKind == kSkillKind && selectedSkill())
        loadSkillDetail();
    else {
        _selectionKind = kSlotKind;
        loadCurEquipInfo();
    }
    updateRedPointAndTip();
}

void HeroEquipPage::hidePop() {
    _pop->setVisible(false);
}

void HeroEquipPage::loadHeroInfo() {
    const WuJiangInfo* h = hero();
    _figure->setVisible(h != nullptr);
    _skillCell->setVisible(h && selectedSkill());
    if (!h) {
        _name->setString("");
        _level->setString("");
        return;
    }
    const int shape = std::max(1, h->shape); // a hero without a chosen figure wears his first
    _figure->loadTexture(checked(GameTools::getHeroShapeSpriteName(h->id, shape)));
    const auto anchor = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(h->id, shape);
    if (!_figurePlaced) {
        _figurePlaced = true;
        _figureAt = _figure->getPosition();
        _figure->setVisible(false);
        eng::WeakPtr<eng::ImageView> figure(_figure);
        const eng::Vec2 at = _figureAt;
        _figure->runAction(
            eng::Sequence::create({eng::Delay::create(kPictureDelay), eng::Call::create([figure, anchor, at] {
                                       if (eng::ImageView* f = figure.get()) {
                                           f->setAnchorPoint({anchor.first, anchor.second});
                                           f->setPosition(at);
                                           f->setVisible(true);
                                       }
                                   })}));
    } else {
        _figure->setPosition(_figureAt);
        _figure->setAnchorPoint({anchor.first, anchor.second});
    }
    UICommonInterface::heroExpressionShow(_figure, true, h->id, h->state);
    _name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(h->id));
    UICommonInterface::setStarImgsOfHero({_stars.begin(), _stars.end()}, h->star, h->id, false, 380,
                                         _stars[0]->getPositionX(), 0, 0);
    _level->setString(fmt::format("{}", h->level));
    if (const HeroSkill* skill = selectedSkill()) {
        _skillIcon->loadTexture(checked(skill->id + ".png"));
        _skillLevel->setString(fmt::format("{}", skill->level));
    }
}

void HeroEquipPage::clearEquipInfos() {
    for (auto& [slot, cell] : _slotCells) {
        cell.icon->loadTexture(checked(kPlaceholders[slot]));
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
            if (found == _slotCells.end()) continue;
            SlotCell& cell = found->second;
            UICommonInterface::setBtnBgOfGoods(equipment->effect.equipType, cell.button,
                                               cscommon::GoodsEquipment);
            cell.icon->loadTexture(checked(equipment->id + ".png"));
            if (equipment->power >= 1) {
                cell.power->setString(fmt::format("+{}", equipment->power));
                cell.power->setVisible(true);
            }
        }
    setHeroSuitShow();
}

// Two lines: effects without a skill take a line each (the first two are shown); the first effect with a
// skill fills both and ends the walk.
void HeroEquipPage::setHeroSuitShow() {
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
        if (n < _heroSuits.size()) {
            _heroSuits[n]->setString(suit.desc1);
            _heroSuits[n]->setVisible(true);
        }
        ++n;
    }
}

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
    if (suit.suitid <= 1000) return;
    _equipSuits[0]->setString(suit.desc1);
    _equipSuits[1]->setString(suit.desc2);
    _equipSuits[0]->setVisible(true);
    _equipSuits[1]->setVisible(true);
}

void HeroEquipPage::loadCurEquipInfo() {
    _slotName->setString(uitext::get(kSlotNames[_curSlot]));
    const bool worn = _curSlot == kMount ? wornHorse() != nullptr : wornInSlot() != nullptr;
    if (worn) {
        loadEquipmentDetail();
        setEquipSuitShow(wornInSlot());
    } else {
        loadEquipmentList();
        loadHeroAttrWith();
        setEquipSuitShow(nullptr);
    }
    updateSelectedState();
}

void HeroEquipPage::switchSubPage(EquipPageSubPageType panel) {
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
        _action->setVisible(_selectedUid != kNoUid);
        break;
    case EquipPageSubPageType::SkillDetail: {
        _detail->setVisible(false);
        _list->setVisible(false);
        const HeroSkill* skill = selectedSkill();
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

void HeroEquipPage::loadEquipmentDetail() {
    switchSubPage(EquipPageSubPageType::EquipDetail);
    const float width = eng::Director::get().getWinSize().width;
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
        _detailIcon->loadTexture(checked(equipment->id + ".png"));
        const bool strengthened = equipment->power >= 1;
        _detailPower->setString(strengthened ? fmt::format("+{}", equipment->power) : "");
        _detailPower->setVisible(strengthened);
        _detailPowerMark->setVisible(strengthened);
    } else if (horse) {
        const auto& horses = catalogue->horses();
        const std::string horseId = horses.getHorseId(horse->star);
        _detailName->setString(horses.getHorseName(horse->star));
        _detailDesc->setString(catalogue->getGoodsDesc(horseId));
        UICommonInterface::setImgBgOfGoods(horse->star, _detailFrame, cscommon::GoodsProp);
        _detailFrame->setVisible(true);
        _detailIcon->loadTexture(checked(horseId + ".png"));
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
            _detailRows[k].value->setString(fmt::format("{:+d}%", static_cast<int>(bonuses[k])));
        }
    }
    _detail->runAction(eng::easeBackOut(eng::MoveBy::create(kSlide, {-width, 0})));
}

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
    constexpr int kOrder[] = {cscommon::AttribCrit,   cscommon::AttribXue,   cscommon::AttribAtn,
                              cscommon::AttribApn,    cscommon::AttribAddef, cscommon::AttribApdef,
                              cscommon::AttribSpeed,  cscommon::AttribParry, cscommon::AttribDodge,
                              cscommon::AttribBodynum};
    for (int attribute : kOrder) {
        if (next >= rows.size()) break;
        const float value = ownValue(e, attribute);
        if (value <= 0) continue;
        rows[next].label->setString(uitext::get(attributeName(attribute)));
        rows[next].value->setString(valueText(attribute, value));
        rows[next].label->setVisible(true);
        rows[next].value->setVisible(true);
        ++next;
    }
}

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

std::vector<ZhuangBeiInfo*> HeroEquipPage::getEquipmentsInPack() const {
    std::vector<ZhuangBeiInfo*> found;
    const WuJiangInfo* h = hero();
    if (!h) return found;
    for (const auto& item : backPack().getEquimentInfos()) {
        auto* equipment = dynamic_cast<ZhuangBeiInfo*>(item.get());
        if (!equipment || equipment->slot != _curSlot) continue;
        if (equipment->needLevel <= h->level || h->level == 50) found.push_back(equipment);
    }
    auto key = [](const ZhuangBeiInfo* e) {
        return std::tuple(e->isLock ? 0 : 1, -e->needLevel, -e->effect.equipType, e->slot);
    };
    std::stable_sort(found.begin(), found.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    return found;
}

std::vector<const HorseInfo*> HeroEquipPage::getMountsCanEquip() const {
    std::vector<const HorseInfo*> found;
    const WuJiangInfo* h = hero();
    if (!h || h->star < h->maxStar) return found;
    for (const auto& [uid, horse] : HorseManager::getInstance()->horses())
        if (!wuJiangManager().getWuJiangById(horse->riderUid)) found.push_back(horse.get());
    return found;
}

void HeroEquipPage::initEquipmentList(int count) {
    const std::size_t rows = static_cast<std::size_t>((count + kCellsPerRow - 1) / kCellsPerRow);
    while (_list->getItemCount() > rows)
        _list->removeLastItem();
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
            setCellValue(cell.button, kNoUid);
            cell.button->setTag(eng::Node::kInvalidTag);
            listen(cell.button);
            _listCells.push_back(cell);
        }
    }
    _list->refreshView();
}

void HeroEquipPage::loadEquipmentList() {
    switchSubPage(EquipPageSubPageType::EquipList);
    const float width = eng::Director::get().getWinSize().width;
    _list->stopAllActions();
    _list->setVisible(false);
    _list->setPosition({_listHome.x + width, _listHome.y});
    std::size_t filled = 0;
    if (_curSlot == kMount) {
        const auto horses = getMountsCanEquip();
        initEquipmentList(static_cast<int>(horses.size()));
        for (; filled < horses.size(); ++filled)
            setEquipCellOfListForMount(_listCells[filled], *horses[filled]);
    } else {
        const auto pieces = getEquipmentsInPack();
        initEquipmentList(static_cast<int>(pieces.size()));
        for (; filled < pieces.size(); ++filled)
            setEquipCellOfList(_listCells[filled], *pieces[filled]);
    }
    if (!NoviceGuide::_guideOver && !_listCells.empty()) _listCells[0].button->setTag(kFirstListCellTag);
    for (std::size_t k = filled; k < _listCells.size(); ++k)
        _listCells[k].button->setVisible(false);
    updateSelectedStateOfList();
    _list->setVisible(true);
    _list->runAction(eng::easeBackOut(eng::MoveBy::create(kSlide, {-width, 0})));
}

void HeroEquipPage::setEquipCellOfList(ListCell& cell, const ZhuangBeiInfo& equipment) {
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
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
    cell.icon->loadTexture(checked(equipment.id + ".png"));
    cell.button->setVisible(true);
}

void HeroEquipPage::setEquipCellOfListForMount(ListCell& cell, const HorseInfo& horse) {
    const auto& horses = cscommon::csGoodsCfg::getInstance()->horses();
    cell.button->setVisible(true);
    setCellValue(cell.button, horse.uid);
    UICommonInterface::setBtnBgOfGoods(horse.star, cell.button, cscommon::GoodsProp);
    cell.icon->loadTexture(checked(horses.getHorseId(horse.star) + ".png"));
    cell.powerMark->setVisible(false);
    cell.quality->setString("");
    cell.name->setString(horses.getHorseName(horse.star));
}

void HeroEquipPage::loadPopEquipDetail(const ListCell& cell) {
    if (_curSlot == kMount) return loadPopMountDetail(cell);
    const auto* equipment =
        dynamic_cast<const ZhuangBeiInfo*>(backPack().getGoodsInfo(cellValue(cell.button)));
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
    for (const AttrRow& row : _popRows) {
        row.label->setVisible(false);
        row.value->setVisible(false);
    }
}

// The skill's name and level and its description, in the pop-up that holds the upgrade button.
void HeroEquipPage::loadSkillDetail() {
    const HeroSkill* skill = selectedSkill();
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
    _skillLevel->setString(fmt::format("{}", skill->level));
}

void HeroEquipPage::updateSelectedState() {
    if (!_slotFrame) return;
    _slotFrame->removeFromParent(false);
    const auto found = _slotCells.find(_curSlot);
    eng::Button* target = _selectionKind == kSkillKind
                              ? _skillCell
                              : (found == _slotCells.end() ? nullptr : found->second.button);
    if (!target) {
        _slotFrame->setVisible(false);
        return;
    }
    const eng::Size size = target->getContentSize();
    _slotFrame->setPosition({size.width / 2, size.height / 2});
    target->addChild(_slotFrame, 100);
    _slotFrame->setVisible(true);
}

void HeroEquipPage::updateSelectedStateOfList() {
    if (!_listFrame) return;
    _listFrame->removeFromParent(false);
    _listFrame->setVisible(false);
    if (_selectedUid == kNoUid) return;
    for (const ListCell& cell : _listCells)
        if (cell.button->isVisible() && cellValue(cell.button) == _selectedUid) {
            const eng::Size size = cell.button->getContentSize();
            _listFrame->setPosition({size.width / 2, size.height / 2});
            cell.button->addChild(_listFrame, 999);
            _listFrame->setVisible(true);
            return;
        }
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

void HeroEquipPage::updateRedPointAndTip() {
    clearRedPointAndTip();
    if (!hero()) return;
    const ConditionManager* conditions = ConditionManager::getInstance();
    for (auto& [slot, cell] : _slotCells)
        cell.redPoint->setVisible(conditions->isCanStrengthenEquip(_heroUid, slot));
    updateTips();
}

void HeroEquipPage::updateTips() {
    const WuJiangInfo* h = hero();
    if (!h) return;
    const ConditionManager* conditions = ConditionManager::getInstance();
    for (auto& [slot, cell] : _slotCells) {
        cell.tip->loadTexture(checked(kPlusPicture));
        if (conditions->isCanEquipEquipment(_heroUid, slot)) {
            if (eng::Ptr<eng::Node> plus = UIAnimationMgr::getInstance()->load(kPlusFile, true, true, {})) {
                const eng::Size size = cell.tip->getContentSize();
                plus->setName(kPlusName);
                plus->setPosition({size.width / 2, size.height / 2});
                cell.tip->addChild(plus);
            }
            cell.tip->loadTexture(GameTools::kEmptyPicture);
            cell.tip->setVisible(true);
            continue;
        }
        // The first piece of the slot in the backpack that the hero's level does not allow yet.
        const ZhuangBeiInfo* locked = nullptr;
        if (!h->getEquiment(static_cast<cscommon::EquimentType>(slot)) && h->star >= h->maxStar)
            for (const auto& item : backPack().getEquimentInfos()) {
                const auto* e = dynamic_cast<const ZhuangBeiInfo*>(item.get());
                if (e && e->slot == slot &&
                    cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(e->id) == h->star &&
                    e->needLevel > h->level) {
                    locked = e;
                    break;
                }
            }
        if (locked) {
            cell.tip->loadTexture(checked(kLockedPicture));
            cell.tip->setVisible(true);
            cell.icon->loadTexture(checked(locked->id + ".png"));
            cell.tipCaption->setVisible(true);
            cell.needLevel->setString(fmt::format("{}", locked->needLevel));
            cell.needLevel->setVisible(true);
        } else {
            cell.tip->setVisible(false);
        }
    }
}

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

void HeroEquipPage::switchToPreEquip() {
    _curSlot = _curSlot == 0 ? kSlots - 1 : _curSlot - 1;
    _selectionKind = kSlotKind;
    _selectedUid = kNoUid;
    hidePop();
    loadCurEquipInfo();
}

void HeroEquipPage::switchToNextEquip() {
    _curSlot = _curSlot == kSlots - 1 ? 0 : _curSlot + 1;
    _selectionKind = kSlotKind;
    _selectedUid = kNoUid;
    hidePop();
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnSkillCell() {
    if (!selectedSkill()) return;
    _selectionKind = kSkillKind;
    loadSkillDetail();
    updateSelectedState();
}

const HeroEquipPage::SlotCell* HeroEquipPage::slotCellOf(const eng::Widget* widget) const {
    for (const auto& [slot, cell] : _slotCells)
        if (cell.button == widget) return &cell;
    return nullptr;
}

const HeroEquipPage::ListCell* HeroEquipPage::listCellOf(const eng::Widget* widget) const {
    for (const ListCell& cell : _listCells)
        if (cell.button == widget) return &cell;
    return nullptr;
}

void HeroEquipPage::onTouchBegan(eng::Widget* widget) {
    rememberTouchStart(widget);
    if (widget == _strengthen) {
        UICommonInterface::playEffectOfEquipmentPart();
        UICommonInterface::playAnimateOfManyBtns(_strengthen);
    } else if (widget == _action || widget == _replace || slotCellOf(widget)) {
        UICommonInterface::playEffectOfEquipmentPart();
    } else if (const ListCell* cell = listCellOf(widget)) {
        UICommonInterface::playEffectOfEquipmentPart();
        _pressedCell = cell;
    } else if (widget == _pre || widget == _next || widget == _slotPre || widget == _slotNext ||
               widget == _skillCell) {
        playClickSound();
    }
}

void HeroEquipPage::onTouchEnded(eng::Widget* widget) {
    const bool popShown = _pop->isVisible();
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
    turnHero(swipedTo(widget));
}

void HeroEquipPage::onBtnEquipCell(const SlotCell& cell) {
    const int slot = cellValue(cell.button);
    if (!hero() || slot == kMount) return;
    _action->setVisible(false);
    _selectedUid = kNoUid;
    updateSelectedStateOfList();
    _selectionKind = kSlotKind;
    _curSlot = slot;
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnEquipCellOfList(const ListCell& cell) {
    _selectedUid = cellValue(cell.button);
    _action->setVisible(_selectedUid != kNoUid);
    hidePop();
    loadPopEquipDetail(_pressedCell ? *_pressedCell : cell);
    updateSelectedStateOfList();
}

void HeroEquipPage::onWaitTimeout() {
    waitTimeoutBox();
}

void HeroEquipPage::onBtnEquip() {
    if (_selectionKind == kSkillKind) {
        const HeroSkill* skill = selectedSkill();
        if (!skill) return;
        eng::Ptr<SkillUpgradeWnd> upgrade = SkillUpgradeWnd::create();
        if (!upgrade) return;
        upgrade->setLocalZOrder(WndBase::_zOrder + 100);
        upgrade->setSkillInfo(_heroUid, skill->id);
        upgrade->open();
        return;
    }
    if (_curSlot == kMount)
        onEquipMount();
    else
        onEquipItem();
}

void HeroEquipPage::onEquipItem() {
    if (_selectedUid == kNoUid || !hero()) return;
    GoodsDataInteract::getInstance()->sendEquipItem(_selectedUid, _heroUid, kCoverWorn);
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorEquip, "");
    WaitingFor::show({.owner = this,
                      .success = DataChange::HeroEquipped,
                      .onSuccess = [this] { onHandleEquipSucc(); },
                      .onTimeout = [this] { onWaitTimeout(); }});
}

void HeroEquipPage::onEquipMount() {
    if (_selectedUid == kNoUid || !hero()) return;
    HorseDataInteract::getInstance()->sendEquip(_selectedUid, _heroUid);
    WaitingFor::show({.owner = this,
                      .success = DataChange::HorseEquipped,
                      .onSuccess = [this] { onHandleEquipMountSucc(); },
                      .onTimeout = [this] { onWaitTimeout(); },
                      .seconds = kHorseEquipSeconds});
}

void HeroEquipPage::onHandleEquipSucc() {
    _selectedUid = kNoUid;
    updateSelectedStateOfList();
    GuidesMgr* guides = GuidesMgr::getInstance();
    if (!NoviceGuide::_guideOver && !guides->isGuidePlayed(kGuideEquip)) {
        guides->addGuideIdxPlayed(kGuideEquip);
        GuidesInteract::getInstance()->sendGuidePlayed(kGuideEquip);
    }
}

void HeroEquipPage::onHandleEquipMountSucc() {
    _selectedUid = kNoUid;
    updateSelectedStateOfList();
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnReplace() {
    if (_curSlot == kMount) return onBtnRelease();
    _detail->setVisible(false);
    loadEquipmentList();
}

void HeroEquipPage::onBtnRelease() {
    const HorseInfo* horse = wornHorse();
    if (!horse) return;
    const int uid = horse->uid;
    eng::WeakPtr<HeroEquipPage> self(this);
    MessageBoxKv::show(kTipRelease, BtnType::EnsureCancel, [self, uid] {
        HeroEquipPage* page = self.get();
        if (!page) return;
        HorseDataInteract::getInstance()->sendRelease(uid);
        WaitingFor::show({.owner = page,
                          .success = DataChange::HorseReleased,
                          .onSuccess = [page] { page->onHandleAskReleaseSucc(); },
                          .onTimeout = [page] { page->onWaitTimeout(); }});
    });
}

void HeroEquipPage::onHandleAskReleaseSucc() {
    switchSubPage(EquipPageSubPageType::None);
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnStrengthen() {
    if (_curSlot == kMount) {
        if (wornHorse()) onBtnRefine();
        return;
    }
    const ZhuangBeiInfo* equipment = wornInSlot();
    if (!equipment) return;
    const auto* strengthen = cscommon::GoodsStrengthenCfg::getInstance();
    if (!strengthen->getBase(equipment->id)) {
        MessageBoxKv::show(kTipNoStrengthen);
        return;
    }
    if (equipment->power >= strengthen->maxPowerTimes()) {
        MessageBoxKv::show(kTipTopStrengthen);
        return;
    }
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorStrengthen, "");
    HeroWndMgr* group = HeroWndMgr::peekInstance();
    eng::Ptr<EquipStrengthenWndNew> wnd = EquipStrengthenWndNew::create();
    if (!group || !wnd || !wnd->setOperateEquip(_heroUid, static_cast<cscommon::EquimentType>(_curSlot)))
        return;
    group->addChild(wnd, EquipStrengthenWndNew::kZInGroup);
    wnd->open();
}

void HeroEquipPage::onBtnRefine() {
    const HorseInfo* horse = wornHorse();
    if (!horse) return;
    HorseDataInteract::getInstance()->sendAskRefine(horse->uid);
    WaitingFor::show({.owner = this,
                      .success = DataChange::HorseRefineOpened,
                      .onSuccess = [this] { onHandleAskRefineSucc(); },
                      .onTimeout = [this] { onWaitTimeout(); }});
}

void HeroEquipPage::onHandleAskRefineSucc() {
    const HorseInfo* horse = wornHorse();
    eng::Ptr<HorseRefineWnd> refine = HorseRefineWnd::create();
    if (!horse || !refine) return;
    addChild(refine, kPopupAbove);
    refine->setHorseId(horse->uid);
    refine->open();
}
