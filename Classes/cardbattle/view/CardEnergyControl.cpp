/*
 * Runs the player's command panel: it shows tokens and energy points, offers attack, skill and
 * duel in an own hero's round, and switches between manual and automatic fighting. Round events
 * from the bus drive it: CanAct slides the panel up, and ControlBegin is sent once the slide ends,
 * or at once when there is nothing for the player to command. RoundEnd slides it away again. Token
 * counts are polled every frame and compared with _shownTokens, the last count drawn. The mode is
 * kept in _auto, in the control manager and in the user's settings, and toggleAuto updates all
 * three.
 */
#include "cardbattle/view/CardEnergyControl.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/login/BehaviorRecordInteract.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/shader/GrayShader.h"

#include <algorithm>
#include <fmt/format.h>

using namespace cardbattle;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
// May be null, so the readers below treat a missing pool as zero tokens and zero points.
CardTokenPool* pool() {
    return Card_HeroControlMgr::getInstance()->getTokenPool();
}

constexpr const char* kOperationModelKey = "cardBattleOperationModel";
constexpr int kNoModel = 0;
constexpr int kManualModel = 1;
constexpr int kAutoModel = 2;
constexpr int kSlots = 10;
constexpr float kFlagScale = 0.65f;
constexpr float kAppearSeconds = 0.15f;
constexpr float kEaseRate = 0.3f;
constexpr float kToggleGrow = 1.4f;
constexpr int kHighlightZ = 101;
constexpr int kAutoBehaviour = 1001;
// These pairs are a chapter and a mission, passed in that order to isMissionFinished.
constexpr std::pair<int, int> kToggleOpensAfter{1, 2};
constexpr std::pair<int, int> kDuelLessonStage{1, 1};
constexpr float kRewardRingScale = 0.8f;
constexpr int kDuelLessonGuide = 220;
constexpr int kRewardLevelLast = 11, kRewardLevelFirstHint = 6, kRewardCounts = 14;
constexpr int kRewardFirstText = 10333, kRewardSecondText = 10334;
constexpr const char* kRewardMark = "jiangLiMingZhong1.png";

// Returns a node only if it has a timeline too, so a caller that got a node may use the timeline
// unchecked. On failure the timeline is null as well, which updateModeOfAction relies on for the
// toggle.
eng::Ptr<eng::Node> effect(const char* file, eng::Timeline*& timeline) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    timeline = node ? eng::EffectLoader::timelineOf(node.get()) : nullptr;
    if (!timeline) return nullptr;
    return node;
}

// The centre is in the node's own coordinates, which is what a child placed on it needs.
eng::Vec2 centreOf(const eng::Node* node) {
    return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}
} // namespace

CardEnergyControl::CardEnergyControl() : WndBase(kLayout, Placement::ByCreator) {}

CardEnergyControl::~CardEnergyControl() {
    // The bus callbacks capture this panel, so they must be gone before it is. It asks for an
    // existing bus and skips the step when there is none.
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

// Both action buttons use the same names for their inner parts, so these are searched from the
// button and not from the window. The layout must hold all of them, as they are used without a
// check.
CardEnergyControl::ActionButton CardEnergyControl::bindAction(const char* name) {
    ActionButton action;
    action.button = find<eng::ImageView>(name);
    action.forbidden = findIn<eng::Widget>(action.button, "Image_176_0_1");
    action.short_ = findIn<eng::Widget>(action.button, "Image_176_0_3");
    action.cost = findIn<eng::Text>(action.button, "Text_104");
    action.forbidden->setVisible(false);
    action.short_->setVisible(false);
    listen(action.button);
    return action;
}

bool CardEnergyControl::init() {
    _background = find<eng::Widget>("Panel_2");
    _background->setSwallowTouches(false);
    listen(_background);
    _actions = find<eng::Widget>("Image_48");
    _actions->setPosition(kPanelX, kPanelHiddenY);
    _attack = find<eng::Button>("Button_1");
    listen(_attack);
    _skill = bindAction("Image_176_0");
    _skill.button->setTag(kSkillTag);
    _duel = bindAction("Image_176_2");
    // The duel has one fixed price, written here once; the skill's price changes with the hero and
    // is written by handleSkillInfo.
    _duel.cost->setString(fmt::format("{}", kDuelTokenCost));
    _skillPanel = find<eng::Widget>("Image_48_1");
    _skillName = findIn<eng::Text>(_skillPanel, "Text_1");
    _skillText = findIn<eng::Text>(_skillPanel, "Text_2");
    _skillText->setTouchEnabled(false);
    _skillPanel->setVisible(false);
    _duelPanel = find<eng::Widget>("Image_48_2");
    _duelPanel->setVisible(false);
    _bubble = find<eng::Widget>("Image_98");
    _bubbleName = findIn<eng::Text>(_bubble, "Text_98_1");
    _bubbleText = findIn<eng::Text>(_bubble, "Text_98_2");
    _bubbleCost = findIn<eng::Text>(_bubble, "Text_98_3");
    _bubble->setVisible(false);
    _toggle = find<eng::Button>("Button_2");
    _toggle->setTag(kToggleTag);
    listen(_toggle);
    _lockTip = find<eng::Widget>("Text_3");
    _lockTip->setVisible(false);
    _shortTip = find<eng::Widget>("Image_shortTip");
    _shortTipText = findIn<eng::Text>(_shortTip, "Text_shortTip");
    _shortTip->setVisible(false);
    _priorityToggle = find<eng::Button>("Button_33");
    _priorityToggle->setVisible(false);
    listen(_priorityToggle);
    _priorityPanel = find<eng::Widget>("Image_22");
    _reward = find<eng::Button>("Button_34");
    _reward->setVisible(false);
    listen(_reward);
    _rewardTip = findIn<eng::Node>(_reward, "Node_34_1");
    _rewardTip->setVisible(false);
    findIn<eng::Text>(_reward, "Text_5_1")->setString("");
    // The layout numbers the pips from 1, the array from 0. The pip's own picture is emptied and
    // the looping glow is what the player sees; a glow that fails to load leaves the pip blank
    // without failing init.
    for (int n = 1; n <= static_cast<int>(_pips.size()); ++n) {
        eng::ImageView* pip = find<eng::ImageView>(fmt::format("Image_123_{}", n));
        pip->loadTexture(GameTools::kEmptyPicture);
        eng::Timeline* timeline = nullptr;
        if (eng::Ptr<eng::Node> glow = effect("tx_jiangJunLingYuan.csb", timeline)) {
            glow->setPosition(centreOf(pip));
            pip->addChild(glow);
            timeline->gotoFrameAndPlay(0, true);
        }
        pip->setVisible(false);
        _pips[static_cast<size_t>(n - 1)] = pip;
    }

    // Registered before the steps that can make init fail; the destructor unregisters in either
    // case. An event without a uid is passed on as -1.
    bus()->registeEvent(CardBattleEventType::RoundEnd, this,
                        [this](void* uid, void*, void*) { onRoundEnd(uid ? *static_cast<int*>(uid) : -1); });
    bus()->registeEvent(CardBattleEventType::CanAct, this, [this](void* uid, void*, void*) {
        onRoundBegin(uid ? *static_cast<int*>(uid) : -1);
    });
    bus()->registe(CardBattleNotificationType::SkillBtnVisible, this, [this] { handleBtnVisible(); });
    bus()->registe(CardBattleNotificationType::AutoHeroInfo, this, [this] { updateAutoHeroInfos(); });

    // These steps come before the mode is applied: handleBtnVisible needs the highlight made by
    // the first, and the last hides the priority panel, which updateModeOfAction shows again for
    // automatic fighting.
    if (!initBtnSelectArm() || !initGeneralTokenArm() || !initPriorityInfo()) return false;
    // The player's last choice: 1 manual, 2 automatic. A player who never chose fights by hand, and that
    // is remembered as his choice.
    int model = MyUserDefault::getInstance()->getIntegerForKey(kOperationModelKey, kNoModel);
    if (model == kNoModel) {
        model = kManualModel;
        MyUserDefault::getInstance()->setIntegerForKey(kOperationModelKey, model);
    }
    // Any stored value other than 1 counts as automatic.
    _auto = model != kManualModel;
    Card_HeroControlMgr::getInstance()->setIsAutoFight(_auto);
    handleBtnVisible();
    initModeToggle();
    initLvRewardInfo();
    // Tokens and points change inside the rules; the panel catches up with them once a frame.
    scheduleUpdate();
    return true;
}

bool CardEnergyControl::initBtnSelectArm() {
    eng::Timeline* timeline = nullptr;
    _highlight = effect("tx_kaPaiShouDongQieHuanGuang.csb", timeline);
    if (!_highlight) return false;
    _highlight->setScale(0.9f);
    _highlight->setVisible(false);
    // The highlight hangs on the action panel and so slides with it.
    _actions->addChild(_highlight, kHighlightZ);
    timeline->gotoFrameAndPlay(0, true);
    return true;
}

bool CardEnergyControl::initGeneralTokenArm() {
    eng::ImageView* bar = find<eng::ImageView>("Image_123");
    eng::ImageView* model = find<eng::ImageView>("Image_123_6");
    model->loadTexture(GameTools::kEmptyPicture);
    eng::Node* parent = model->getParent();
    if (!parent) return false;
    // Content sizes ignore scale, so both widths are multiplied by it first. With a bar of 500,
    // the first slot at 30 and slots 40 wide, the gap is (470 + 20 - 400) / 9 = 10, and the tenth
    // slot is centred at 480, half a slot inside the edge.
    const float barWidth = bar->getContentSize().width * bar->getScaleX();
    const float w = model->getContentSize().width * model->getScaleX();
    const float x0 = model->getPositionX();
    // The ten slots run from the model's place to half a slot inside the bar's right edge.
    const float gap = ((barWidth - x0) + w * 0.5f - w * kSlots) / (kSlots - 1);
    for (int i = 0; i < kSlots; ++i) {
        eng::Ptr<eng::Widget> made = model->clone();
        auto* copy = dynamic_cast<eng::ImageView*>(made.get());
        if (!copy) return false;
        copy->setPosition(x0 + i * (w + gap), model->getPositionY());
        copy->setVisible(false);
        parent->addChild(made);
        TokenSlot slot;
        slot.slot = copy;
        // The flag is only kept here, not attached; showSlot adds it when the token is held.
        slot.flag = effect("tx_tieXueLingQiZi.csb", slot.timeline);
        if (!slot.flag) return false;
        slot.flag->setPosition(centreOf(copy));
        slot.flag->setScale(kFlagScale);
        // Keys start at 1, so slot n belongs to the n-th token and is visible while at least n are
        // held.
        _slots[i + 1] = std::move(slot);
    }
    model->setVisible(false);
    return true;
}

// Pairs the heads with the player's heroes in order of position, so the first head is the hero
// with the lowest one. Fails if a head in use has no description place configured.
bool CardEnergyControl::initPriorityInfo() {
    for (size_t n = 0; n < _heads.size(); ++n) {
        PriorityHeaderInfo& head = _heads[n];
        head.button = find<eng::Button>(fmt::format("Button_22_{}", n + 1));
        head.head = findIn<eng::ImageView>(head.button, "Image_22_1_1");
        head.on = findIn<eng::Widget>(head.button, "Image_22_1_2");
        head.off = findIn<eng::Widget>(head.button, "Image_22_1_3");
    }
    CardBattle* battle = CardBattle::getInstance();
    // With no battle the list is empty, and the loop below hides and disables all heads.
    std::vector<CardBattlePlayerDef*> own =
        battle ? battle->sceneDef().heroesOfTeam(kTeamSelf) : std::vector<CardBattlePlayerDef*>{};
    std::sort(own.begin(), own.end(), [](auto* a, auto* b) { return a->position < b->position; });
    const auto places = CardFormatPosCfg::getInstance()->getSkillDescPosInfo();
    for (size_t n = 0; n < _heads.size(); ++n) {
        PriorityHeaderInfo& head = _heads[n];
        if (n >= own.size()) {
            head.button->setEnabled(false);
            head.button->setVisible(false);
            continue;
        }
        const CardBattlePlayerDef& def = *own[n];
        head.uid = CardElementsUidMaker::getInstance()->getElemUid(def.team, def.position, def.hero.heroId);
        head.position = def.position;
        const int grade = def.hero.base.grade;
        // A grade outside 1 to 6 falls back to the first frame picture, so 7 loads xuiWPK1.png.
        head.button->loadTextureNormal(fmt::format("xuiWPK{}.png", grade >= 1 && grade <= 6 ? grade : 1));
        auto place = places.find(static_cast<int>(n + 1));
        if (place == places.end()) return false;
        head.descX = place->second.x;
        head.descY = place->second.y;
        head.head->loadTexture(fmt::format("tx_{}.png", def.hero.heroId));
        // The marks start from the hero's definition; later updateAutoHeroInfos sets them from the
        // running hero.
        head.on->setVisible(def.firstSkill);
        head.off->setVisible(!def.firstSkill);
        listen(head.button);
    }
    _priorityPanel->setVisible(false);
    return true;
}

void CardEnergyControl::initModeToggle() {
    // Until that mission is finished the switch is grey and has no animation, but the current mode
    // is still applied to the panels.
    _toggleOpen =
        PveScoreRecord::getInstance()->isMissionFinished(kToggleOpensAfter.first, kToggleOpensAfter.second);
    if (!_toggleOpen) {
        GrayShader::convertToGray(_toggle);
        updateModeOfAction();
        return;
    }
    // A larger touch area with the same look.
    const eng::Size size = _toggle->getContentSize();
    _toggle->setContentSize({size.width * kToggleGrow, size.height * kToggleGrow});
    _toggle->setScale(1.0f / kToggleGrow);
    _toggle->loadTextureNormal(GameTools::kEmptyPicture);
    eng::Ptr<eng::Node> light = effect("tx_ziDongZhanDou.csb", _toggleTimeline);
    if (light) {
        light->setPosition(centreOf(_toggle));
        _toggle->addChild(light);
    }
    updateModeOfAction();
}

void CardEnergyControl::initLvRewardInfo() {
    const UserInfo& role = userInfo();
    // The hint ends above level 11 or above 14 in pveHitTime. Below that the second version
    // replaces the first above level 6 or above 14 in pveContactTime, so level 6 can still get the
    // first and level 7 gets the second. Leaving early keeps the button hidden, as init set it.
    if (role.level > kRewardLevelLast || role.pveHitTime > kRewardCounts) return;
    const bool second = role.level > kRewardLevelFirstHint || role.pveContactTime > kRewardCounts;
    const char* picture = second ? "tx_buLianShi.png" : "tx_xiaoQiao.png";
    // A hint without its hero's portrait would promise nobody: it stays away.
    if (!eng::FileUtils::getInstance()->isFileExist(picture)) return;
    eng::ImageView* head = findIn<eng::ImageView>(_reward, "Image_34_1");
    head->loadTexture(picture);
    findIn<eng::Text>(_reward, "Text_5_1")
        ->setString(uitext::get(second ? kRewardSecondText : kRewardFirstText));
    if (second && eng::FileUtils::getInstance()->isFileExist(kRewardMark))
        findIn<eng::ImageView>(_reward, "Image_34_3")->loadTexture(kRewardMark);
    eng::Timeline* timeline = nullptr;
    if (eng::Ptr<eng::Node> glow = effect("tx_wuJiangShengJiJiangLiGuangQuan.csb", timeline)) {
        glow->setPosition(centreOf(_reward));
        glow->setScale(kRewardRingScale); // the ring stays clear of the AUTO switch below it
        // One layer below the portrait, so the ring does not cover it.
        _reward->addChild(glow, head->getLocalZOrder() - 1);
        timeline->gotoFrameAndPlay(0, true);
        eng::TimelineCache::get().remove("tx_wuJiangShengJiJiangLiGuangQuan.csb");
    }
    _reward->setVisible(true);
}

void CardEnergyControl::update(float) {
    onTokensChanged();
}

int CardEnergyControl::getGeneralToken() const {
    return pool() ? pool()->getGeneralToken() : 0;
}

// Runs on the AutoHeroInfo notification, which setAuto sends too.
void CardEnergyControl::updateAutoHeroInfos() {
    onTokensChanged();
    // The priority heads follow the heroes' own choice, which the automatic fight reads.
    auto* manager = Card_BattleUserManager::existing();
    auto* team = manager ? manager->selfTeam() : nullptr;
    if (!team) return;
    for (PriorityHeaderInfo& head : _heads) {
        // Heads without a hero or without their marks are passed over.
        if (head.uid < 0 || !head.on || !head.off) continue;
        const _CARD_BATTLE_HERO_INFO* hero = manager->getHeroInfo(team, head.position);
        if (!hero) continue;
        head.on->setVisible(hero->autoSkill);
        head.off->setVisible(!hero->autoSkill);
    }
}

void CardEnergyControl::onTokensChanged() {
    const int now = getGeneralToken();
    if (now != _shownTokens) {
        // The drawing works from the old count and the change, so _shownTokens may be replaced
        // only afterwards. Going from 3 to 5 passes a change of 2 and brings in slots 4 and 5.
        updateGeneralTokenUI(now - _shownTokens);
        _shownTokens = now;
    }
    updateLoadingBar();
}

// Gains are queued and appear one after another, while losses take effect at once. A fall from 5
// to 3 hides slots 4 and 5.
void CardEnergyControl::updateGeneralTokenUI(int change) {
    if (change > 0) {
        for (int key = _shownTokens + 1; key <= _shownTokens + change; ++key) {
            // The first key starts its animation at once; for the others the call returns early,
            // and they wait in the queue.
            _appearing.push_back(key);
            jiangJunLingFadeTo();
        }
        return;
    }
    if (_animating) {
        // A loss cuts the arrivals short: every token still held shows at once.
        _animating = false;
        _appearing.clear();
        for (int key = 1; key <= _shownTokens; ++key)
            showSlot(key, false);
    }
    for (auto& [key, slot] : _slots) {
        if (key <= std::max(0, _shownTokens + change)) continue;
        slot.slot->stopAllActions();
        slot.slot->setVisible(false);
        // The slot still holds the flag after it is detached, so showSlot can attach the same one
        // again.
        if (slot.flag->getParent()) slot.flag->removeFromParent(false);
        slot.timeline->pause();
    }
}

// Shows one held token, from a tenth of its size if the caller is about to grow it. Keys without a
// slot are ignored, so a count above ten still shows ten.
void CardEnergyControl::showSlot(int key, bool grow) {
    auto it = _slots.find(key);
    if (it == _slots.end()) return;
    TokenSlot& slot = it->second;
    slot.slot->stopAllActions();
    slot.slot->setVisible(true);
    slot.slot->setScale(grow ? 0.1f : 1.0f);
    if (!slot.flag->getParent()) slot.slot->addChild(slot.flag);
    slot.timeline->gotoFrameAndPlay(0, true);
}

// Takes one token from the queue and calls itself again when that token has grown, so three gained
// together take about 0.45 seconds. The _animating flag keeps a second chain from starting beside
// the first.
void CardEnergyControl::jiangJunLingFadeTo() {
    if (_animating) return;
    while (!_appearing.empty()) {
        const int key = _appearing.front();
        _appearing.pop_front();
        auto it = _slots.find(key);
        // Skipped before the flag is set; otherwise a key without a slot would leave it set with
        // no action to clear it.
        if (it == _slots.end()) continue;
        _animating = true;
        showSlot(key, true);
        it->second.slot->runAction(
            eng::Sequence::create({eng::ScaleTo::create(kAppearSeconds, 1.0f), eng::Call::create([this] {
                                       _animating = false;
                                       jiangJunLingFadeTo();
                                   })}));
        return;
    }
}

void CardEnergyControl::updateLoadingBar() {
    // Points above zero light that many pips from the first on, so 3 shows three.
    const int points = pool() ? pool()->energyPoints() : 0;
    if (points > 0) _pointsSeen = true;
    // The pips stay hidden until the first point; right after five points became tokens all five show.
    const int shown = !_pointsSeen ? 0 : points == 0 ? static_cast<int>(_pips.size()) : points;
    for (size_t i = 0; i < _pips.size(); ++i)
        _pips[i]->setVisible(static_cast<int>(i) < shown);
}

void CardEnergyControl::onRoundEnd(int) {
    // The energy point of an own hero's round is the token pool's; the panel only tidies up.
    _skillPanel->stopAllActions();
    _skillPanel->setVisible(false);
    // A panel that is already down is left where it is.
    if (_actions->getPositionY() > 0)
        _actions->runAction(eng::Ease::create(
            eng::EaseKind::In, eng::MoveTo::create(kSlideSeconds, {kPanelX, kPanelHiddenY}), kEaseRate));
}

// Shows at most one of the two overlays, with the price taking precedence: a forbidden skill that
// also costs too much shows only short_. The button takes touches only when neither reason holds.
void CardEnergyControl::setActionState(ActionButton& action, bool tooDear, bool barred) {
    action.short_->setVisible(tooDear);
    action.forbidden->setVisible(!tooDear && barred);
    const bool usable = !tooDear && !barred;
    action.button->setTouchEnabled(usable);
    if (usable) action.button->setSwallowTouches(false);
}

// Only fills in the icon, price and texts; whether the button can be pressed is settled by
// handleIsCanSkill.
void CardEnergyControl::handleSkillInfo(int uid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    if (!hero) return;
    // A hero without an active skill keeps the last icon; his skill button stays shut.
    if (!hero->activeSkill.skillId.empty()) {
        std::string picture = hero->activeSkill.skillId + ".png";
        GameTools::checkSpriteName(picture);
        _skill.button->loadTexture(picture);
    }
    _skill.cost->setString(fmt::format("{}", hero->activeSkill.tokenCost));
    auto* texts = CardRuleTexts::getInstance();
    _skillName->setString(texts->name(hero->activeSkill.skillId));
    _skillText->setString(texts->desc(hero->activeSkill.skillId));
}

void CardEnergyControl::handleIsCanSkill(const _CARD_BATTLE_HERO_INFO& hero) {
    const bool noSkill = hero.activeSkill.skillId.empty();
    // A hero without a skill is handled like one who cannot pay. Holding exactly the price is
    // enough, so 3 tokens buy a skill that costs 3.
    setActionState(_skill, noSkill || hero.activeSkill.tokenCost > getGeneralToken(),
                   hero.getAttribute(kAttrForbidSkill, true) > 0);
}

void CardEnergyControl::handleCouldDanTiao(const _CARD_BATTLE_HERO_INFO& hero) {
    // The duel is taught in the first stage; until then its button stays away.
    const bool duelLesson =
        !NoviceGuide::_guideOver && GuidesMgr::getInstance() &&
        !GuidesMgr::getInstance()->isGuidePlayed(kDuelLessonGuide) &&
        !PveScoreRecord::getInstance()->isMissionFinished(kDuelLessonStage.first, kDuelLessonStage.second);
    _duel.button->setVisible(!duelLesson);
    // The attribute that forbids skills bars the duel as well.
    setActionState(_duel, getGeneralToken() < kDuelTokenCost, hero.getAttribute(kAttrForbidSkill, true) > 0);
}

// Opens the panel only for a hero of the player's team, in manual mode, who can attack or use a
// skill. In every other case ControlBegin goes out immediately and the panel stays as it is.
void CardEnergyControl::onRoundBegin(int uid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    _actingUid = uid;
    int acting = uid;
    if (!hero || hero->teamId != kTeamSelf || _auto ||
        (!Card_HeroControlMgr::isCanAttackByAttr(hero) && !Card_HeroControlMgr::isCanSkillByAttr(hero))) {
        bus()->notificationEvent(CardBattleEventType::ControlBegin, &acting);
        return;
    }
    // The normal attack is preselected without an AttackMode event; choose then reports only a
    // departure from it.
    _mode = kAttackModeNormal;
    handleSkillInfo(uid);
    handleIsCanSkill(*hero);
    handleCouldDanTiao(*hero);
    // The attack button stays shut during the slide and opens in the callback, just before
    // ControlBegin.
    _attack->setTouchEnabled(false);
    _actions->stopAllActions();
    _actions->setPosition(kPanelX, kPanelHiddenY);
    _actions->runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::In, eng::MoveTo::create(kSlideSeconds, {kPanelX, kPanelShownY}),
                           kEaseRate),
         eng::Call::create([this, uid] {
             if (_auto) {
                 _actions->setPosition(kPanelX, kPanelHiddenY);
             } else {
                 _attack->setTouchEnabled(true);
                 moveHighlight(_attack);
             }
             // The event takes a pointer, and the local of the outer function is gone by the time
             // the slide ends, so the callback makes its own.
             int acting = uid;
             bus()->notificationEvent(CardBattleEventType::ControlBegin, &acting);
         })}));
}

void CardEnergyControl::moveHighlight(eng::Node* onto) {
    // The position is copied as it stands, so it fits only buttons that share the highlight's
    // parent.
    _highlight->setPosition(onto->getPosition());
    _highlight->setVisible(true);
}

// Pressing the button already chosen sends nothing. The mode is stored before the event, so it is
// current if a listener leads back here.
void CardEnergyControl::choose(int mode, eng::Node* button) {
    if (mode == _mode) return;
    moveHighlight(button);
    _mode = mode;
    int chosen = mode;
    bus()->notificationEvent(CardBattleEventType::AttackMode, nullptr, nullptr, &chosen);
}

// Shuts the three buttons and hides both detail panels; onRoundBegin opens the buttons again
// according to the hero.
void CardEnergyControl::handleBtnVisible() {
    _attack->setTouchEnabled(false);
    _skill.button->setTouchEnabled(false);
    _duel.button->setTouchEnabled(false);
    _highlight->setVisible(false);
    _skillPanel->setVisible(false);
    _duelPanel->setVisible(false);
    _skillText->setVisible(true);
}

// Automatic mode drops the action panel at once, without the slide. Manual mode does not raise it:
// that waits for the next own round that reaches onRoundBegin.
void CardEnergyControl::updateModeOfAction() {
    if (_auto) {
        if (_toggleTimeline) _toggleTimeline->play("animation_ziDongZhanDouA", true);
        handleBtnVisible();
        _actions->stopAllActions();
        _actions->setPosition(kPanelX, kPanelHiddenY);
        _priorityPanel->setVisible(true);
    } else {
        if (_toggleTimeline) _toggleTimeline->play("animation_ziDongZhanDouB", false);
        _priorityPanel->setVisible(false);
        _priorityToggle->setVisible(false);
    }
}

void CardEnergyControl::setAuto(bool autoFight) {
    _auto = autoFight;
    updateModeOfAction();
    Card_HeroControlMgr::getInstance()->setIsAutoFight(autoFight);
    // Sent last, when the control manager already has the new mode, so listeners refresh from the
    // changed state.
    bus()->notification(CardBattleNotificationType::AutoHeroInfo);
}

void CardEnergyControl::toggleAuto() {
    if (!_auto) BehaviorRecordInteract::getInstance()->sendBehavior(kAutoBehaviour);
    // At this point _auto is still the old mode, so the value saved is its opposite: leaving
    // automatic stores 1, entering it stores 2. The behaviour record above is sent only on
    // entering, and setAuto has to come last because it changes the flag both lines read.
    MyUserDefault::getInstance()->setIntegerForKey(kOperationModelKey, _auto ? kManualModel : kAutoModel);
    UICommonInterface::playEffectOfGeneralBtn();
    setAuto(!_auto);
}
