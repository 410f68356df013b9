/*
 * Shows one hero's sheet: figure, stars, level and experience, attribute rows, skills, and the
 * experience pills he can be given. While visible, the page redraws on two data changes, the hero
 * list through loadHeroInfo and the backpack through loadJYDInfo. A touch on a pill starts a timer
 * that counts pills and draws a preview without changing the stored data; lifting the finger sends
 * one request with the count. The numbers from before that request are kept, so that the next
 * loadHeroInfo can show what grew. Hiding the page ends a hold and drops the listeners.
 */
#include "features/heroes/wnd/HeroInfoPage.h"

#include <fmt/format.h>

#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/GoodsDataInteract.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/heroes/handbook/HeroCollectionWnd.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroSkillTexts.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"
#include "ui/menu/GeneralMenuMgr.h"
#include "ui/widgets/TipsWindow.h"
#include "ui/widgets/UIAnimationMgr.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kHoldTimer = "pillHold";
// Indexed by pill, like getJingYanDanId and the buttons Button_4_1 onwards, so this order must
// follow theirs.
constexpr const char* kPillAnimations[HeroInfoPage::kPills] = {
    "tx_jingYanDanDa.csb", "tx_jingYanDanZhong.csb", "tx_jingYanDanXiao.csb"};
constexpr int kActiveKindLabel = 10462;
constexpr int kPassiveKindLabel = 10463;
constexpr int kActiveKindText = 10151;
constexpr int kPassiveKindText = 10153;
constexpr int kHandbookClosedTip = 3000;
constexpr int kHandbookClosedOffset = 22;
constexpr unsigned kUseTimeout = 20;
const eng::Vec2 kGainAt{135, 777};
constexpr float kGainRise = 180;
const eng::Vec2 kHintHome{80, 80};

// The ten rows: the attribute shown, and whether it is a share ("%.1f%%") and has a grade badge.
struct RowSpec {
    cscommon::FThreshold cscommon::HeroDataAttribute::*value;
    bool share;
    int coefficient; // HeroAttribIdx of the badge, or AttribNone
};
// The order is the one in which init fills _rows: the first five rows have a badge, the last five
// have none. A row moved across that border needs its coefficient and its place in the layout
// changed with it.
const RowSpec kRows[HeroInfoPage::kAttributeRows] = {
    {&cscommon::HeroDataAttribute::atn, false, cscommon::AttribAtn},
    {&cscommon::HeroDataAttribute::apn, false, cscommon::AttribApn},
    {&cscommon::HeroDataAttribute::addef, false, cscommon::AttribAddef},
    {&cscommon::HeroDataAttribute::apdef, false, cscommon::AttribApdef},
    {&cscommon::HeroDataAttribute::xue, false, cscommon::AttribXue},
    {&cscommon::HeroDataAttribute::speed, false, cscommon::AttribNone},
    {&cscommon::HeroDataAttribute::minjie, true, cscommon::AttribNone},
    {&cscommon::HeroDataAttribute::parry, true, cscommon::AttribNone},
    {&cscommon::HeroDataAttribute::dodge, true, cscommon::AttribNone},
    {&cscommon::HeroDataAttribute::bodynum, false, cscommon::AttribNone},
};
} // namespace

HeroInfoPage::HeroInfoPage() : HeroDetailPage(kLayout) {}

HeroInfoPage::~HeroInfoPage() = default;

// Finds the widgets by their layout names. The methods below mostly use them without a test, so a
// node renamed in the layout has to be renamed here too.
bool HeroInfoPage::init() {
    _touchPad = find<eng::Widget>("Image_74");
    listen(_touchPad);
    _pre = find<eng::Button>("Button_5");
    _next = find<eng::Button>("Button_6");
    listen(_pre);
    listen(_next);
    HeroDetailWnd::setNextJianTouArm(_pre);
    HeroDetailWnd::setNextJianTouArm(_next);

    eng::Node* frame = findNode("Image_72");
    _heroPanel = findIn<eng::Widget>(frame, "Image_72_1");
    _glow = findIn<eng::ImageView>(_heroPanel, "Image_48");
    _figure.bind(findIn<eng::ImageView>(_heroPanel, "Image_8"));
    _name = findIn<eng::Text>(findIn<eng::Widget>(_heroPanel, "Image_8_100"), "Label_8_1");
    // The layout counts from 1 and the array from 0: Image_8_1 goes to _stars[0], Image_8_5 to
    // _stars[4].
    for (int k = 1; k <= 5; ++k)
        _stars[static_cast<std::size_t>(k - 1)] =
            findIn<eng::ImageView>(_heroPanel, fmt::format("Image_8_{}", k));

    _attributePanel = findIn<eng::Widget>(frame, "Image_72_2");
    // Each pass fills two rows. For k = 2, Text_12_2 gives _rows[2] with its badge, and Text_2_2
    // gives _rows[7], whose null badge makes loadHeroInfo skip the grade.
    for (int k = 0; k < 5; ++k) {
        eng::Widget* row = findIn<eng::Widget>(_attributePanel, fmt::format("Text_12_{}", k));
        _rows[static_cast<std::size_t>(k)] = {findIn<eng::Text>(row, "Text_12_11"),
                                              findIn<eng::ImageView>(row, "Image_12_11")};
        eng::Widget* plain = findIn<eng::Widget>(_attributePanel, fmt::format("Text_2_{}", k));
        // The value of each of these rows is named like the first row itself: it is looked for below the row.
        _rows[static_cast<std::size_t>(k + 5)] = {findIn<eng::Text>(plain->getChildByName("v"), "Text_2_0"),
                                                  nullptr};
    }

    eng::Widget* pills = findIn<eng::Widget>(frame, "Image_72_4");
    pills->setVisible(true);
    for (int k = 0; k < kPills; ++k) {
        Pill& pill = _pills[static_cast<std::size_t>(k)];
        pill.goodsId = cscommon::csGoodsCfg::getJingYanDanId(k);
        pill.button = findIn<eng::Button>(pills, fmt::format("Button_4_{}", k + 1));
        pill.icon = findIn<eng::ImageView>(pill.button, "Image_21");
        pill.name = findIn<eng::Text>(pill.button, "Text_21");
        pill.countText = findIn<eng::Text>(pill.button, "Text_22");
        pill.hint = findIn<eng::ImageView>(pill.button, "Image_1");
        listen(pill.button);
        if (eng::Ptr<eng::Node> glow =
                UIAnimationMgr::getInstance()->load(kPillAnimations[k], true, false, {})) {
            // The animation is centred by the icon's size, read while the icon still has its
            // laid-out texture; the empty picture loaded below then leaves the animation to be
            // seen in its place.
            const eng::Size size = pill.icon->getContentSize();
            glow->setPosition({size.width / 2, size.height / 2});
            pill.icon->addChild(glow);
        }
        pill.icon->loadTexture(GameTools::kEmptyPicture);
        pill.icon->setScale(1);
    }
    // A starting place for the guide's tag; onUpdateData moves it once the counts are known.
    _pills[0].button->setTag(kPillGuideTag);

    eng::Widget* levelPanel = findIn<eng::Widget>(frame, "Image_2");
    _level = findIn<eng::Text>(levelPanel, "Text_30");
    eng::Widget* bar = findIn<eng::Widget>(levelPanel, "Image_80");
    _expBar = findIn<eng::LoadingBar>(bar, "ProgressBar_80_1");
    _expNow = findIn<eng::Text>(bar, "Label_80_1");
    _expNeed = findIn<eng::Text>(bar, "Label_80_3");
    _handbook = findIn<eng::Button>(frame, "Button_15");
    listen(_handbook);

    _skillPanel = find<eng::Widget>("Image_71");
    // Slot k is the button numbered k + 4, so slot 0, kept for the active skill, is Button_2_4.
    for (int k = 0; k < kSkillSlots; ++k) {
        Skill& skill = _skills[static_cast<std::size_t>(k)];
        skill.button = findIn<eng::Button>(_skillPanel, fmt::format("Button_2_{}", k + 4));
        skill.icon = findIn<eng::ImageView>(skill.button, "Image_9");
        skill.kindLabel = findIn<eng::Text>(skill.button, "Text_38");
        skill.name = findIn<eng::Text>(skill.button, "Text_1");
        listen(skill.button);
    }
    eng::Widget* detail = findIn<eng::Widget>(_skillPanel, "Panel_2");
    eng::Widget* detailHead = findIn<eng::Widget>(detail, "Image_2_8");
    _detailIcon = findIn<eng::ImageView>(detailHead, "Image_9");
    _detailName = findIn<eng::Text>(detailHead, "Text_1");
    _detailKind = findIn<eng::Text>(detail, "Text_9");
    _detailText = findIn<eng::Text>(detail, "TextField_1");

    UICommonInterface::bgHeroShow(_glow, 1.0f, _skillPanel->getParent(), true);
    setUIShowType(UIShowType::HeroInfoPage);
    return true;
}

// The listeners live only while the page is in sight. _registered keeps a repeated showing from
// adding them twice, yet the data is still reloaded each time.
void HeroInfoPage::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        if (!_registered) {
            _registered = true;
            listenTo(DataChange::HeroListChanged, [this] { loadHeroInfo(); });
            listenTo(DataChange::BackpackChanged, [this] { loadJYDInfo(); });
        }
        onUpdateData();
        UIShowMgr::getInstance()->setCurUIType(UIShowType::HeroInfoPage, this, true);
        return;
    }
    // Out of sight, a hold ends like a cancelled touch: nothing is sent.
    cancelHold();
    if (_registered) {
        _registered = false;
        stopListening();
    }
    // Only an existing manager is asked, so hiding the page does not create one.
    if (UIShowMgr* list = UIShowMgr::peekInstance())
        list->removeUIType(UIShowType::HeroInfoPage, this, false);
}

// The hints are first stopped and put home, then the counts are loaded, and only then do the pills
// in stock start to bob, since that choice depends on the fresh counts.
void HeroInfoPage::onUpdateData() {
    for (int k = 0; k < kPills; ++k)
        playAniamte(k, false);
    loadHeroInfo();
    loadJYDInfo();
    for (int k = 0; k < kPills; ++k)
        if (_pills[static_cast<std::size_t>(k)].count > 0) playAniamte(k, true);
    // The tutorial's pill guide points at the first pill the lord has.
    std::size_t guided = 0;
    // With counts 0, 4, 2 this stops at index 1. The bound keeps it inside the array, so with no
    // pills at all the last button gets the tag.
    while (guided + 1 < _pills.size() && _pills[guided].count <= 0)
        ++guided;
    for (std::size_t k = 0; k < _pills.size(); ++k)
        _pills[k].button->setTag(k == guided ? kPillGuideTag : eng::Node::kInvalidTag);
}

// The three panels are hidden before the hero is looked up, so without a hero they stay hidden
// instead of showing the former one's numbers.
void HeroInfoPage::loadHeroInfo() {
    _heroPanel->setVisible(false);
    _attributePanel->setVisible(false);
    _skillPanel->setVisible(false);
    const WuJiangInfo* h = hero();
    if (!h) return;

    _figure.show(*h);
    _figure.image()->ignoreContentAdaptWithSize(true);
    UICommonInterface::setStarImgsOfHero({_stars.begin(), _stars.end()}, h->star, h->id, false, 0, 0, 0, 0);
    _name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(h->id));
    _level->setString(fmt::format("{}", h->level));
    _level->setVisible(true);
    _expNow->setString(fmt::format("{}", GameTools::calculateCurExpOfLevel(h->level, h->exp)));
    _expNeed->setString(fmt::format("{}", GameTools::calculateExpNeedOfNextLevel(h->level)));
    _expBar->setPercent(GameTools::calculateExpPercentOfLevel(h->level, h->exp) * 100);

    const cscommon::HeroDataAttribute data = sheetOf(*h);
    const auto coefficients = cscommon::csHeroCfg::getInstance()->heroBase.getHeroCoeOfAttrib(h->id);
    const auto& grades = cscommon::csHeroCfg::getInstance()->xishuGrades;
    for (std::size_t k = 0; k < _rows.size(); ++k) {
        const float value = (data.*kRows[k].value).value;
        // A share keeps one decimal, 12.34 giving "12.3%"; other values lose their fraction, 57.9
        // giving "57".
        _rows[k].value->setString(kRows[k].share ? fmt::format("{:.1f}%", value)
                                                 : fmt::format("{}", static_cast<int>(value)));
        if (!_rows[k].badge) continue;
        std::string badge = grades.getPngNameByXishu(coefficients[kRows[k].coefficient]);
        // A grade without a picture name, or with a name that has no sprite, hides the badge, so
        // that one from the former hero is not left standing.
        const bool shown = !badge.empty() && GameTools::checkSpriteName(badge);
        if (shown) _rows[k].badge->loadTexture(badge);
        _rows[k].badge->setVisible(shown);
    }
    loadHeroSkillInfo();
    // This must follow loadHeroSkillInfo, because the detail panel is filled from what that call
    // stored in the slot.
    onBtnSkill(0);
    _heroPanel->setVisible(true);
    _attributePanel->setVisible(true);
    _skillPanel->setVisible(true);
    // Set by onBtnPlusJYD, so the gains are shown by the first redraw with a hero after a request,
    // and cleared at once so that later redraws stay quiet.
    if (_gainPending) {
        onShowAttrChange();
        _gainPending = false;
    }
}

void HeroInfoPage::loadHeroSkillInfo() {
    const WuJiangInfo* h = hero();
    if (!h) return;
    // Fills the button and also keeps the icon name, kind text and description in the slot, where
    // onBtnSkill reads them without going back to the tables.
    auto fill = [&](Skill& skill, const std::string& id, int label, int kind) {
        skill.iconName = GameTools::checkedSpriteName(id + ".png");
        skill.icon->loadTexture(skill.iconName);
        skill.name->setString(heroskills::name(id));
        skill.kindLabel->setString(uitext::get(label));
        skill.kindText = uitext::get(kind);
        skill.description = heroskills::description(id);
        skill.button->setVisible(true);
    };
    const auto active = CardHeroSkillCfg::getInstance()->getActiveSkillById(h->id);
    if (!active.first.empty())
        fill(_skills[0], active.first, kActiveKindLabel, kActiveKindText);
    else
        _skills[0].button->setVisible(false);
    const auto passives = CardHeroSkillCfg::getInstance()->getPassiveSkillsAll(h->id);
    auto it = passives.begin();
    // Passives take the slots from 1 on in their container's order. With two of them, slots 1 and
    // 2 are filled and later ones hidden; passives beyond the last slot are not shown.
    for (std::size_t k = 1; k < _skills.size(); ++k) {
        if (it == passives.end()) {
            _skills[k].button->setVisible(false);
            continue;
        }
        fill(_skills[k], it->first, kPassiveKindLabel, kPassiveKindText);
        ++it;
    }
}

void HeroInfoPage::onBtnSkill(int slot) {
    if (slot < 0 || slot >= kSkillSlots) return;
    const Skill& skill = _skills[static_cast<std::size_t>(slot)];
    _detailIcon->loadTexture(skill.iconName.empty() ? GameTools::kEmptyPicture : skill.iconName);
    _detailName->setString(skill.name->getString());
    _detailKind->setString(skill.kindText);
    _detailText->setString(skill.description);
}

// Reads the stock of each pill from the backpack. The count kept here limits a hold, decides
// whether a tap sends anything and starts the hints; the uid is what the request names.
void HeroInfoPage::loadJYDInfo() {
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
    for (Pill& pill : _pills) {
        pill.name->setString(catalogue->getGoodsName(pill.goodsId));
        if (const GoodsInfo* goods = backPack().getGoodsInfo(pill.goodsId, cscommon::GoodsProp)) {
            pill.uid = goods->uid;
            pill.count = goods->count;
        } else {
            // With none in the backpack the old uid must go too, so the record never points at a
            // stack that has been used up.
            pill.uid = -1;
            pill.count = 0;
        }
        pill.countText->setString(fmt::format("{}", pill.count));
    }
}

// An index outside the pills gives 0, the same as a pill the player has run out of.
int HeroInfoPage::pillCount(int pill) const {
    return pill >= 0 && pill < kPills ? _pills[static_cast<std::size_t>(pill)].count : 0;
}

std::string HeroInfoPage::levelText() const {
    return _level->getString();
}

void HeroInfoPage::playAniamte(int pill, bool on) {
    eng::ImageView* hint = _pills[static_cast<std::size_t>(pill)].hint;
    // The old action is stopped first, so a second start does not add its movement to the first.
    hint->stopAllActions();
    if (!on) {
        hint->setPosition(kHintHome);
        return;
    }
    // The moves add up to nothing, 15 - 30 + 15 = 0, so from a height of 80 the hint goes to 95,
    // 65 and back to 80 every 1.2 s without drifting.
    hint->runAction(eng::Forever::create(
        eng::Sequence::create({eng::MoveBy::create(0.3f, {0, 15}), eng::MoveBy::create(0.6f, {0, -30}),
                               eng::MoveBy::create(0.3f, {0, 15})})));
}

int HeroInfoPage::pillOf(const eng::Widget* widget) const {
    for (std::size_t k = 0; k < _pills.size(); ++k)
        if (_pills[k].button == widget) return static_cast<int>(k);
    return -1;
}

// Starts from zero for each touch. The timer runs under a fixed name, by which stopHold finds it
// again.
void HeroInfoPage::startPress(int pill) {
    _held = 0;
    _counted = 0;
    _pressedPill = pill;
    schedule([this](float dt) { onHoldTick(dt); }, kTick, kHoldTimer);
}

void HeroInfoPage::onHoldTick(float dt) {
    if (_pressedPill < 0) return;
    // Once the first wait is over, each tick adds one pill up to the stock. With two pills the
    // count goes 1, 2 and stays there, and the preview is no longer redrawn.
    if (_held >= kHoldFirst && _counted < pillCount(_pressedPill)) {
        ++_counted;
        showPreview();
    }
    // The time is added after the test, so a tick is judged by the time held before it.
    _held += dt;
}

void HeroInfoPage::stopHold() {
    unschedule(kHoldTimer);
}

// A touch the engine took away (or a page that left the screen) ends the hold without a request; a
// preview drawn by it is put back to the hero's own numbers.
void HeroInfoPage::cancelHold() {
    stopHold();
    // Read before the reset below, which would wipe out the sign that a preview is on the screen.
    const bool previewed = _counted > 0;
    _pressedPill = -1;
    _counted = 0;
    _held = 0;
    if (previewed) {
        loadHeroInfo();
        loadJYDInfo();
    }
}

// Draws the sheet as it would be after the counted pills. Only texts and the bar change; the hero
// and the pill's count stay as they are, which is why cancelHold can restore the page by loading
// it again.
void HeroInfoPage::showPreview() {
    const WuJiangInfo* h = hero();
    if (!h || _pressedPill < 0) return;
    const Pill& pill = _pills[static_cast<std::size_t>(_pressedPill)];
    const int gain = cscommon::csGoodsCfg::getInstance()->getGoodsEffect(pill.goodsId);
    // With 500 experience, 100 per pill and 3 counted, the total is 800, and a stock of 10 is
    // shown as 7. The level is worked out from the total, so a long hold can pass several levels.
    const int total = h->exp + gain * _counted;
    const int level = GameTools::calculateHeroTargetLevel(total);
    const int within = GameTools::calculateCurExpOfLevel(level, total);
    const int need = GameTools::calculateExpNeedOfNextLevel(level);
    pill.countText->setString(fmt::format("{}", pill.count - _counted));
    _level->setString(fmt::format("{}", level));
    _level->setVisible(true);
    _expNow->setString(fmt::format("{}", within));
    _expNeed->setString(fmt::format("{}", need));
    _expBar->setPercent(GameTools::calculateExpPercentOfLevel(level, total) * 100);
    TipsWindow::show(fmt::format("{}: Exp +{} Lv: {} {}/{}",
                                 cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(h->id), gain, level,
                                 within, need),
                     1.0f, eng::Color3{255, 255, 255}, "");
}

void HeroInfoPage::onBtnPlusJYD(int pill) {
    stopHold();
    // A press that was cancelled (the page went while the finger was down) ends with nothing.
    if (_pressedPill != pill) return;
    // The press is copied and then cleared before the returns below, so that no way out leaves a
    // pill marked as pressed.
    const int counted = _counted;
    const float held = _held;
    _pressedPill = -1;
    _counted = 0;
    _held = 0;
    Pill& record = _pills[static_cast<std::size_t>(pill)];
    if (record.count <= 0) return;
    if (record.count == 1) playAniamte(pill, false);
    int count = counted;
    // A quick tap ends before a tick has been added to _held and uses one pill. A touch held
    // longer but let go before the first pill was counted leaves 0 and sends nothing.
    if (count == 0 && held < kTick) count = 1;
    if (count == 0) return;
    const WuJiangInfo* h = hero();
    if (!h) return;
    // Experience, level and attributes are saved before the request goes out, because the answer
    // overwrites the hero and onShowAttrChange needs both sides of the difference.
    _gainPending = true;
    _savedExp = h->exp;
    _savedLevel = h->level;
    _savedAttr = sheetOf(*h);
    GoodsDataInteract::getInstance()->sendUseItemWithHero(record.uid, count, h->uid);
    // No success handler is needed, as the page's own listeners redraw it. A failure drops the
    // pending gains first, so that the reload, which also takes the preview away, does not
    // announce them.
    WaitingFor::show({.owner = this,
                      .success = DataChange::BackpackChanged,
                      .failure = DataChange::HeroExpDropFailed,
                      .onFailure =
                          [this] {
                              _gainPending = false;
                              loadHeroInfo();
                              loadJYDInfo();
                          },
                      .onTimeout = [this] { _gainPending = false; },
                      .seconds = kUseTimeout});
}

void HeroInfoPage::onShowAttrChange() {
    // Labels of an earlier gain may still be rising and are removed here; those that finished have
    // removed themselves, which the weak pointers show as null.
    for (const eng::WeakPtr<eng::Node>& label : _gainLabels)
        if (eng::Node* node = label.get()) node->removeFromParent();
    _gainLabels.clear();
    _gainPictures.clear();
    const WuJiangInfo* h = hero();
    if (!h) return;
    const cscommon::HeroDataAttribute now = sheetOf(*h);
    struct Gain {
        const char* picture;
        float grew;
    };
    const Gain gains[] = {
        {"addExp.png", static_cast<float>(h->exp - _savedExp)},
        {"addLev.png", static_cast<float>(h->level - _savedLevel)},
        {"addOffence.png", now.gong.value - _savedAttr.gong.value},
        {"addDefence.png", now.fang.value - _savedAttr.fang.value},
        {"addAgile.png", now.minjie.value - _savedAttr.minjie.value},
        {"addBlood.png", now.xue.value - _savedAttr.xue.value},
    };
    std::vector<eng::Node*> labels;
    for (const Gain& gain : gains) {
        // The fraction is cut off before the test, so a growth of 0.6 counts as 0 and gets no
        // label, and neither does a value that fell.
        const int grew = static_cast<int>(gain.grew);
        if (grew <= 0) continue;
        _gainPictures.emplace_back(gain.picture);
        eng::Ptr<eng::Sprite> label = eng::Sprite::create(GameTools::checkedSpriteName(gain.picture));
        label->setScale(1.5f);
        const eng::Size size = label->getContentSize();
        eng::Ptr<eng::Sprite> plus = eng::Sprite::create(GameTools::checkedSpriteName("add.png"));
        plus->setScale(1.5f);
        const float plusWidth = plus->getContentSize().width;
        // With a picture 60 wide and a plus of 20, the plus is centred at 75 and the number at 90
        // plus half its own width, so longer numbers grow to the right.
        plus->setPosition({size.width + 5 + plusWidth / 2, size.height / 2});
        label->addChild(plus);
        eng::Ptr<eng::Label> number = eng::Label::create(fmt::format("{}", grew), "32JianZhi.fnt", 40);
        number->setPosition(
            {size.width + 10 + plusWidth + number->getContentSize().width / 2, size.height / 2});
        label->addChild(number);
        label->setPosition(kGainAt);
        // All labels start at the same spot, so each stays invisible until its turn. The third
        // waits 0.4 s, is fully shown at 0.6 s and is gone at 1.6 s.
        label->setOpacity(0);
        addChild(label, 100);
        labels.push_back(label.get());
        _gainLabels.emplace_back(label.get());
    }
    // Each label fades in over 0.2 s; then the next starts while it rises, fades out and goes.
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k]->runAction(eng::Sequence::create(
            {eng::Delay::create(0.2f * static_cast<float>(k)), eng::FadeIn::create(0.2f),
             eng::Parallel::create(
                 {eng::MoveBy::create(1.0f, {0, kGainRise}),
                  eng::Sequence::create({eng::Delay::create(0.5f), eng::FadeOut::create(0.5f)})}),
             eng::RemoveSelf::create()}));
}

// Opens the handbook on this hero and arranges the way back. A closed building gives a tip, and a
// refused switch leaves the hero group as it is.
void HeroInfoPage::onBtnGotoTuJian() {
    if (!HomeLayerOpenStateMgr::getInstance()->isBuildOpen(kHandbookBuilding)) {
        MessageBoxKv::show(kHandbookClosedTip, kHandbookClosedOffset, BtnType::Ensure);
        return;
    }
    const WuJiangInfo* h = hero();
    if (!UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::HeroCollect, h ? h->uid : kNoHero)) return;
    HeroCollectionWnd* handbook = HeroCollectionWnd::peekInstance();
    HeroWndMgr* group = HeroWndMgr::peekInstance();
    if (!handbook || !group) return;
    // Leaving the handbook brings the hero group back; the handbook's own back button is restored then,
    // for its other openers.
    handbook->setQuitCallback([] {
        // The windows are looked up when the callback runs instead of being captured, since either
        // may have gone while the handbook was open.
        HeroCollectionWnd* book = HeroCollectionWnd::peekInstance();
        if (book) book->close(true);
        HeroWndMgr* heroes = HeroWndMgr::peekInstance();
        if (!heroes) return;
        heroes->show(eng::Director::get().getRunningScene());
        GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Heroes);
        // The callback is cleared by a scheduled call and not here, so that it is not replaced
        // while it is still running.
        heroes->scheduleOnce(
            [](float) {
                if (HeroCollectionWnd* again = HeroCollectionWnd::peekInstance()) again->setQuitCallback({});
            },
            0, "handbookBackRestored");
    });
    // The group is hidden last, once the callback that shows it again is in place.
    group->hide();
}

void HeroInfoPage::onTouchBegan(eng::Widget* widget) {
    if (widget == _touchPad) playClickSound();
    // Remembered for every widget, because onTouchEnded asks for a swipe whichever widget the
    // touch ended on.
    rememberTouchStart(widget);
    if (const int pill = pillOf(widget); pill >= 0) startPress(pill);
}

void HeroInfoPage::onTouchCanceled(eng::Widget* widget) {
    // Only pills have a hold to end; a cancelled touch on another widget changes nothing here.
    if (pillOf(widget) >= 0) cancelHold();
}

void HeroInfoPage::onTouchEnded(eng::Widget* widget) {
    if (widget == _pre)
        turnHero(-1);
    else if (widget == _next)
        turnHero(1);
    else if (widget == _handbook)
        onBtnGotoTuJian();
    else if (const int pill = pillOf(widget); pill >= 0)
        onBtnPlusJYD(pill);
    else
        for (std::size_t k = 0; k < _skills.size(); ++k)
            if (_skills[k].button == widget) {
                playClickSound();
                onBtnSkill(static_cast<int>(k));
            }
    // Runs after each of the branches above, so a swipe that began on a button or a pill is looked
    // at as well.
    turnHero(swipedTo(widget));
}
