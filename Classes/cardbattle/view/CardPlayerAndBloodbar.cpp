#include "cardbattle/view/CardPlayerAndBloodbar.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/common/Vocabulary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <random>

using namespace cardlook;

namespace {
constexpr float kFloatRise = 70;
constexpr int kNotesRising = 3; // at once over one card
constexpr float kFloatSeconds = 0.9f;
// Sizes of the rising notes: healing and damage, a critical hit larger, the quiet ones smaller.
constexpr float kAmountNoteSize = 34;
constexpr float kCriticalNoteSize = 40;
constexpr float kPlainNoteSize = 30;
constexpr float kBlockedNoteSize = 28;
constexpr int kNoteTag = 7301;
constexpr float kNoteWait = 0.2f; // a note's wait for room above the card
// The tombstone: it falls, waits looping, and lifts when the hero rises, at 0.6 of its pace.
constexpr const char* kTombFile = "tx_kaPaiMuBei.csb";
constexpr const char* kTombFallClip = "animation_wuJiangSiWangMuBei";
constexpr const char* kTombWaitClip = "animation_wuJiangDengDaiFuHuo";
constexpr const char* kTombReviveClip = "animation_wuJiangFuHuo";
constexpr float kReviveSpeed = 0.6f;
constexpr int kTombZ = 102;
constexpr int kTombFall = 0;
constexpr float kShakeEaseRate = 3;
constexpr float kBreathEaseRate = 2;
constexpr int kNoteZ = 50;      // rising notes: over the buff icons, under the attribute clips
constexpr int kAttributeZ = 60; // under the buffs' own shows on the card
constexpr int kRingZ = 500;
constexpr eng::Vec2 kRingOffset{0, -30};  // from the card's middle
constexpr int kExpressionZ = 1;           // over the figure it belongs to
constexpr float kAttributeSeconds = 1.2f; // how long an attribute clip that cannot play holds its place
constexpr const char* kOwnRing = "tx_woFangShouJiQuanQuan.csb";
constexpr const char* kEnemyRing = "tx_shouJiDeDao.csb";
constexpr const char* kOwnBlood = "xuetiao2.png";
constexpr const char* kEnemyBlood = "xuetiao.png";
constexpr const char* kReplacingExpression = "tx_DZ";
constexpr const char* kDuelGlowFile = "tx_jiaoZhenDeGuXiaoAnNiu.csb";
constexpr const char* kDuelReadyClip = "animation_jiaoZhenG";
constexpr const char* kDuelChosenClip = "animation_jiaoZhenH";
constexpr int kToTheEnd = 100; // percent of the time bar
// The duel bonus: its picture 70 points below the card rises 220 points and fades.
constexpr float kBonusBelow = 70;
constexpr float kBonusRise = 220;
constexpr int kBonusZ = 10009;
constexpr float kBonusTextSize = 20;
constexpr eng::Vec2 kBonusTextAt{44, 23};
// The tuning values the card reads from the UI texts, when a text is no number.
constexpr float kShakeSeconds = 0.1f, kShakeDegrees = 5, kBreathSeconds = 1.4f, kBreathScale = 1.02f;

CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}

// A number of the UI texts, or the fallback when the text is none.
float tuning(int index, float fallback) {
    const std::string text = uitext::get(index);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end != text.c_str() ? value : fallback;
}

eng::Vec2 centreOf(const eng::Node* node) {
    return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}
} // namespace

eng::Ptr<CardPlayerAndBloodbar> CardPlayerAndBloodbar::create(int uid, int team, int position) {
    eng::Ptr<CardPlayerAndBloodbar> card(new (std::nothrow) CardPlayerAndBloodbar(uid, team, position));
    if (!card || !card->init()) return nullptr;
    return card;
}

CardPlayerAndBloodbar::CardPlayerAndBloodbar(int uid, int team, int position)
    : _uid(uid), _team(team), _position(position) {}

CardPlayerAndBloodbar::~CardPlayerAndBloodbar() {
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

_CARD_BATTLE_HERO_INFO* CardPlayerAndBloodbar::hero() const {
    auto* manager = Card_BattleUserManager::existing();
    return manager ? manager->getHeroInfo(_uid) : nullptr;
}

bool CardPlayerAndBloodbar::hasPicture(const std::string& file) {
    return eng::FileUtils::getInstance()->isFileExist(file);
}

eng::Node* CardPlayerAndBloodbar::node(const char* name) const {
    auto it = _bound.find(name);
    return it == _bound.end() ? nullptr : it->second;
}

void CardPlayerAndBloodbar::visitNode(eng::Node* at, const std::string& name) {
    // Children come first; a name met again further up keeps its first node.
    for (const auto& child : at->getChildren())
        visitNode(child.get(), child->getName());
    if (!name.empty()) _bound.emplace(name, at);
}

bool CardPlayerAndBloodbar::bindNodes() {
    for (const char* name : kNodes)
        if (!node(name)) {
            eng::log::error("ui", "{}: widget \"{}\" is missing", kLayout, name);
            return false;
        }
    _body = node("Node_card");
    _holder = node("Image_4");
    _portrait = dynamic_cast<eng::ImageView*>(node("Image_1"));
    _ground = dynamic_cast<eng::ImageView*>(node("Image_8"));
    _touchArea = dynamic_cast<eng::Widget*>(node("Image_7"));
    _badge = dynamic_cast<eng::ImageView*>(node("Image_3"));
    _name = dynamic_cast<eng::Text*>(node("Text_1"));
    _bar = dynamic_cast<eng::LoadingBar*>(node("LoadingBar_2"));
    _stars = dynamic_cast<eng::Text*>(node("Text_2"));
    _iconPanel = node("Panel_1");
    _iconTemplate = dynamic_cast<eng::ImageView*>(node("Image_5"));
    _skillButton = dynamic_cast<eng::Widget*>(node("Image_11"));
    _duelButton = dynamic_cast<eng::Widget*>(node("Image_12"));
    _duelGlowHolder = dynamic_cast<eng::ImageView*>(node("Image_12_1"));
    _duelChosen = dynamic_cast<eng::Widget*>(node("Image_12_2"));
    if (!_portrait || !_ground || !_touchArea || !_badge || !_name || !_bar || !_stars || !_iconTemplate ||
        !_skillButton || !_duelButton || !_duelGlowHolder || !_duelChosen ||
        !dynamic_cast<eng::Text*>(node("Text_5_1"))) {
        eng::log::error("ui", "{}: a widget is not of the kind the card expects", kLayout);
        return false;
    }
    _iconTemplate->setVisible(false);
    _portrait->ignoreContentAdaptWithSize(true);
    // The card's touch area and the duel drum take touches; the skill button never shows.
    eng::WeakPtr<CardPlayerAndBloodbar> self(this);
    _touchArea->setTouchEnabled(true);
    _touchArea->setSwallowTouches(false);
    _touchArea->addTouchEventListener([self](eng::Ref*, eng::TouchEventType type) {
        CardPlayerAndBloodbar* card = self.get();
        if (!card || type != eng::TouchEventType::Ended) return;
        int uid = card->_uid;
        bus()->notificationEvent(CardBattleEventType::TouchHero, &uid);
    });
    _skillButton->setTouchEnabled(true);
    _skillButton->setVisible(false);
    node("Image_11_4")->setVisible(false);
    node("Node_11_1")->setVisible(false);
    _duelButton->setTouchEnabled(true);
    _duelButton->setVisible(false);
    _duelButton->addTouchEventListener([self](eng::Ref*, eng::TouchEventType type) {
        CardPlayerAndBloodbar* card = self.get();
        if (!card) return;
        if (type == eng::TouchEventType::Began) UICommonInterface::playEffectOfClickTollgateOrLabel();
        if (type == eng::TouchEventType::Ended && card->_duelButton->isVisible()) card->queueDuel();
    });
    return true;
}

bool CardPlayerAndBloodbar::init() {
    if (!Node::init()) return false;
    eng::Ptr<eng::Node> layout = eng::LayoutLoader::load(kLayout);
    if (!layout) {
        eng::log::error("ui", "{}: the layout cannot be loaded", kLayout);
        return false;
    }
    auto* h = hero();
    if (!h) return false;
    setContentSize(layout->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    addChild(layout);
    visitNode(layout.get(), layout->getName());
    if (!bindNodes()) return false;
    // Each card is found by the uid of its hero ("card1001", "card4002").
    setName("card" + std::to_string(_uid));
    initTomb();
    setHeroInfo(*h);
    initArm();
    return true;
}

void CardPlayerAndBloodbar::setHeroInfo(const _CARD_BATTLE_HERO_INFO& h) {
    _heroId = h.heroId;
    const std::string name = h.heroName.empty() ? h.heroId : h.heroName;
    _name->setString(fmt::format("{} {}", h.level, name));
    UICommonInterface::setHeroImgBg(h.grade, _ground);
    setBloodBar(static_cast<int>(h.hp()), static_cast<int>(h.maxHp()));
    setStarNum(h.star);
    setUnitsTypeImg(static_cast<HeroUnitsType>(h.unitsType));
    setHeroImg(h);
    updateHeroState(h);
    initSkillOrJiaoZhen();
    bus()->registe(CardBattleNotificationType::Blood, this, _uid, [this](void* payload) {
        if (payload) updateBlood(*static_cast<CardBloodChange*>(payload));
    });
    bus()->registeEvent(CardBattleEventType::DieEnd, this, [this](void*, void* uid, void*) {
        if (uid && *static_cast<int*>(uid) == _uid) heroDieEnd();
    });
    bus()->registeEvent(CardBattleEventType::ReliveBegin, this, [this](void*, void* uid, void*) {
        if (uid && *static_cast<int*>(uid) == _uid) heroRelive();
    });
    bus()->registe(CardBattleNotificationType::AutoHeroInfo, this, [this] { updateSkillOrJiaoZhen(); });
    updateSkillOrJiaoZhen();
}

void CardPlayerAndBloodbar::setBloodBar(int hp, int maxHp) {
    // The player's side bleeds jade, every other side red.
    const char* picture = _uid >= 1001 && _uid <= 3000   ? kOwnBlood
                          : _uid >= 3001 && _uid <= 5000 ? kEnemyBlood
                                                         : nullptr;
    if (picture && hasPicture(picture)) _bar->loadTexture(picture);
    _bar->setPercent(maxHp > 0 ? static_cast<float>(static_cast<double>(hp) / maxHp * 100.0) : 0.0f);
}

void CardPlayerAndBloodbar::setStarNum(int star) {
    _stars->setString(fmt::format("{}", star));
}

void CardPlayerAndBloodbar::setHeroImg(const _CARD_BATTLE_HERO_INFO& h) {
    // The hero's whole figure, the anchor of the hero table on the holder; where the holder stands in the
    // card's window decides how much of the figure shows.
    const int shape = std::max(1, h.shape);
    const auto& anchors = cscommon::cHeroCfg::getInstance()->anchors;
    _portrait->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(h.heroId, shape)));
    const float scale = static_cast<float>(anchors.getHeroScale(h.heroId, shape)) / 100.0f;
    const eng::Size picture = _portrait->getTextureSize();
    _portrait->ignoreContentAdaptWithSize(false);
    _portrait->setContentSize({picture.width * scale, picture.height * scale});
    const auto [ax, ay] = anchors.getHeroAnchor(h.heroId, shape);
    _portrait->setAnchorPoint({ax, ay});
    _portrait->setPosition(centreOf(_holder));
    buildExpression(h, scale);
    // The portrait breathes: it swells and settles again, for ever.
    const float seconds = tuning(kBreathSecondsText, kBreathSeconds);
    const float factor = tuning(kBreathScaleText, kBreathScale);
    if (seconds > 0 && factor > 0)
        _portrait->runAction(eng::Forever::create(eng::Sequence::create(
            {eng::Ease::create(eng::EaseKind::InOut, eng::ScaleBy::create(seconds, factor), kBreathEaseRate),
             eng::Ease::create(eng::EaseKind::InOut, eng::ScaleBy::create(seconds, 1.0f / factor),
                               kBreathEaseRate)})));
}

void CardPlayerAndBloodbar::updateHeroState(const _CARD_BATTLE_HERO_INFO& h) {
    if (h.hp() > 0) return;
    // A hero carried over fallen starts under his tombstone.
    _dead = true;
    _portrait->setVisible(false);
    _bar->setPercent(0);
    playMuBeiArm(kTombFall);
}

void CardPlayerAndBloodbar::initTomb() {
    _tomb = eng::EffectLoader::load(kTombFile);
    _tombTimeline = _tomb ? eng::EffectLoader::timelineOf(_tomb.get()) : nullptr;
    if (!_tombTimeline) return;
    _tomb->setAnchorPoint({0.5f, 0.5f});
    _tomb->setPosition(centreOf(this));
    eng::WeakPtr<CardPlayerAndBloodbar> self(this);
    _tombTimeline->setAnimationEndCallback(kTombFallClip, [self] {
        if (auto* card = self.get()) card->onTombFallen();
    });
    _tombTimeline->setAnimationEndCallback(kTombReviveClip, [self] {
        if (auto* card = self.get()) card->onRevived();
    });
}

void CardPlayerAndBloodbar::initArm() {
    _ring = eng::EffectLoader::load(_team == cardbattle::kTeamSelf ? kOwnRing : kEnemyRing);
    _ringTimeline = _ring ? eng::EffectLoader::timelineOf(_ring.get()) : nullptr;
    if (_ring) {
        _ring->setPosition(centreOf(this) + kRingOffset);
        _ring->setLocalZOrder(kRingZ);
        if (_ringTimeline) _ringTimeline->pause();
    }
}

void CardPlayerAndBloodbar::setUnitsTypeImg(HeroUnitsType type) {
    if (type < kUnitsInfantry || type > kUnitsDemon) return;
    _badge->loadTexture(vocab::heroUnitTypePicture(type));
}

void CardPlayerAndBloodbar::initSkillOrJiaoZhen() {
    int team = 0;
    if (!CardElementsUidMaker::getInstance()->getTeam(_uid, team) || team != cardbattle::kTeamSelf) return;
    _ownCard = true;
    _duelGlowHolder->loadTexture(GameTools::kEmptyPicture);
    _duelGlow = eng::EffectLoader::load(kDuelGlowFile);
    if (_duelGlow) {
        _duelGlow->setPosition(centreOf(_duelGlowHolder));
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_duelGlow.get())) t->pause();
    }
}

bool CardPlayerAndBloodbar::isDuelChosen() const {
    return _duelChosen && _duelChosen->isVisible();
}

void CardPlayerAndBloodbar::updateSkillOrJiaoZhen() {
    if (!_ownCard) return;
    auto playGlow = [this](const char* clip) {
        if (!_duelGlow) return;
        if (!_duelGlow->getParent()) _duelGlowHolder->addChild(_duelGlow);
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_duelGlow.get())) t->play(clip, true);
    };
    _duelTouchable = false;
    if (!Card_HeroControlMgr::getInstance()->isAutoFight()) {
        if (_duelGlow && _duelGlow->getParent()) _duelGlow->removeFromParent(false);
        _duelButton->setVisible(false);
        return;
    }
    const _CARD_BATTLE_HERO_INFO* h = hero();
    auto* manager = Card_BattleUserManager::existing();
    const _CARD_BATTLE_PLAY_INFO* team = manager ? manager->selfTeam() : nullptr;
    if (!h || h->dead || h->skillQueued) {
        _duelButton->setVisible(false);
    } else if (h->duelQueued) {
        _duelChosen->setVisible(true);
        _duelButton->setVisible(true);
        playGlow(kDuelChosenClip);
    } else if (team && static_cast<int>(team->generalTokens) > cardbattle::kDuelTokenCost - 1) {
        _duelChosen->setVisible(false);
        _duelButton->setVisible(true);
        _duelTouchable = true;
        playGlow(kDuelReadyClip);
    } else {
        _duelButton->setVisible(false);
    }
}

void CardPlayerAndBloodbar::queueDuel() {
    _CARD_BATTLE_HERO_INFO* h = hero();
    if (!h || !_duelTouchable) return;
    h->duelQueued = true;
    int cost = -cardbattle::kDuelTokenCost;
    bus()->notification(CardBattleNotificationType::GeneralToken, 0, &cost);
    // The hero's round comes next: its icon goes to the end of the time bar.
    int uid = _uid;
    int percent = kToTheEnd;
    bus()->notificationEvent(CardBattleEventType::ResetTimeBar, &uid, nullptr, &percent);
    updateSkillOrJiaoZhen();
}

void CardPlayerAndBloodbar::playGetDanTiaoBuffShow(const std::string& skillId, int percent) {
    static const std::pair<const char*, const char*> kPictures[] = {{"cjn_dt_gong", "dtGong.png"},
                                                                    {"cjn_dt_fang", "dtFang.png"},
                                                                    {"cjn_dt_bao", "dtBao.png"},
                                                                    {"cjn_dt_xue", "dtXue.png"}};
    const char* picture = nullptr;
    for (const auto& [id, file] : kPictures)
        if (skillId == id) picture = file;
    eng::Node* field = getParent();
    if (!picture || !field || !hasPicture(picture)) return;
    auto image = eng::Sprite::create(picture);
    if (!image) return;
    if (auto text = label(fmt::format("{}%", percent), kBonusTextSize, kPaper)) {
        text->setAnchorPoint({0, 0.5f});
        text->setPosition(kBonusTextAt);
        image->addChild(text);
    }
    image->setPosition(_home.x, _home.y - kBonusBelow);
    field->addChild(image, kBonusZ);
    image->runAction(eng::Parallel::create(
        {eng::Sequence::create({eng::Delay::create(1.35f), eng::FadeTo::create(0.5f, 0)}),
         eng::Sequence::create(
             {eng::Ease::create(eng::EaseKind::Out, eng::MoveBy::create(1.8f, {0, kBonusRise}), 2),
              eng::RemoveSelf::create()})}));
}

void CardPlayerAndBloodbar::buildExpression(const _CARD_BATTLE_HERO_INFO& h, float scale) {
    const cscommon::HeroExpressInfo express =
        cscommon::cHeroCfg::getInstance()->expressions.getHeroExpressId(h.heroId, h.shape);
    if (express.filename.empty()) return;
    _expression = eng::EffectLoader::load(express.filename + ".csb");
    if (!_expression) return;
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(_expression.get())) t->play(express.framename, true);
    _expressionReplaces = express.filename.find(kReplacingExpression) != std::string::npos;
    _expression->setPosition(centreOf(_portrait));
    _expression->setScale(scale);
    _expression->setVisible(false);
    _portrait->addChild(_expression, kExpressionZ);
}

void CardPlayerAndBloodbar::setExpressionVisible(bool visible) {
    if (!visible || !_expression) return;
    _expression->setVisible(true);
    if (_expressionReplaces) _portrait->loadTexture(GameTools::kEmptyPicture);
}

void CardPlayerAndBloodbar::setHomePosition(eng::Vec2 home) {
    _home = home;
    setPosition(home);
}

void CardPlayerAndBloodbar::setSelectAimVisible(bool visible) {
    if (!_ring) return;
    if (visible) {
        if (!_ring->getParent()) addChild(_ring, kRingZ);
        if (_ringTimeline) _ringTimeline->gotoFrameAndPlay(0, true);
        return;
    }
    if (_ring->getParent()) _ring->removeFromParent(false);
    if (_ringTimeline) _ringTimeline->pause();
}

bool CardPlayerAndBloodbar::getIsAimVisible() const {
    return _ring && _ring->getParent() && _ring->isVisible();
}

void CardPlayerAndBloodbar::redrawBlood() {
    if (auto* h = hero()) setBloodBar(static_cast<int>(h->hp()), static_cast<int>(h->maxHp()));
}

void CardPlayerAndBloodbar::showFloatingText(const std::string& text, eng::Color4 color, float size) {
    // A note starts clear of the card's top edge and of the row of state icons on it (which the blow may
    // bring while the note rises), so that the portrait, the states and the name stay readable, and above
    // the notes still rising, so that none covers another; when three are on their way it waits its turn.
    int rising = 0;
    for (const auto& child : getChildren())
        rising += child->getTag() == kNoteTag;
    if (rising >= kNotesRising) {
        runAction(eng::Sequence::create(
                      {eng::Delay::create(kNoteWait), eng::Call::create([this, text, color, size] {
                           showFloatingText(text, color, size);
                       })}))
            ->setTag(kNoteTag);
        return;
    }
    auto note = label(text, size, color);
    if (!note) return;
    const float half = note->getContentSize().height / 2;
    float at = kCardHeight + kIconSize / 2 + half;
    for (const auto& child : getChildren())
        if (child->getTag() == kNoteTag)
            at = std::max(at, child->eng::Node::getPosition().y + child->getContentSize().height / 2 + half);
    note->setTag(kNoteTag);
    note->setPosition(kCardWidth / 2, at);
    addChild(note, kNoteZ);
    note->runAction(eng::Sequence::create(
        {eng::Parallel::create({eng::MoveBy::create(kFloatSeconds, {0, kFloatRise}),
                                eng::Sequence::create({eng::Delay::create(kFloatSeconds * 0.6f),
                                                       eng::FadeTo::create(kFloatSeconds * 0.4f, 0)})}),
         eng::RemoveSelf::create()}));
}

void CardPlayerAndBloodbar::clearFloatingText() {
    stopAllActionsByTag(kNoteTag);
    while (getChildByTag(kNoteTag))
        removeChildByTag(kNoteTag);
}

void CardPlayerAndBloodbar::updateBlood(const CardBloodChange& change) {
    if (change.amount >= 0) shake();
    if (change.dodge)
        showFloatingText("Dodge", kPaper, kPlainNoteSize);
    else if (change.amount < 0)
        showFloatingText(fmt::format("+{}", -change.amount), kHeal, kAmountNoteSize);
    else if (change.amount == 0)
        showFloatingText("Blocked", kMuted, kBlockedNoteSize);
    else if (change.crit)
        showFloatingText(fmt::format("Critical {}", change.amount), kCritical, kCriticalNoteSize);
    else if (change.parry)
        showFloatingText(fmt::format("Parry {}", change.amount), kMuted, kPlainNoteSize);
    else
        showFloatingText(fmt::format("-{}", change.amount), kDamage, kAmountNoteSize);
    redrawBlood();
}

void CardPlayerAndBloodbar::shake() {
    // A blow tilts the card to one side and sets it straight again; a shake under way is not started again.
    if (_shaking) return;
    _shaking = true;
    std::mt19937 draw{std::random_device{}()};
    const float sign = std::uniform_real_distribution<float>(0, 1)(draw) < 0.5f ? -1.0f : 1.0f;
    const float degrees = sign * tuning(kShakeAngleText, kShakeDegrees);
    const float seconds = std::max(0.0f, tuning(kShakeDurationText, kShakeSeconds));
    _body->runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::In, eng::RotateBy::create(seconds, degrees), kShakeEaseRate),
         eng::Ease::create(eng::EaseKind::Out, eng::RotateBy::create(0, -degrees), kShakeEaseRate),
         eng::Call::create([this] { _shaking = false; })}));
}

const CardPlayerAndBloodbar::StateIcon* CardPlayerAndBloodbar::findIcon(int fromUid,
                                                                        const std::string& buffId) const {
    for (const StateIcon& icon : _icons)
        if (icon.fromUid == fromUid && icon.buffId == buffId) return &icon;
    return nullptr;
}

eng::Node* CardPlayerAndBloodbar::stateIcon(int fromUid, const std::string& buffId) const {
    const StateIcon* icon = findIcon(fromUid, buffId);
    return icon ? icon->node : nullptr;
}

eng::Text* CardPlayerAndBloodbar::stateIconStacks(int fromUid, const std::string& buffId) const {
    const StateIcon* icon = findIcon(fromUid, buffId);
    return icon ? icon->count : nullptr;
}

void CardPlayerAndBloodbar::addBuffStatePic(int fromUid, const std::string& buffId,
                                            const std::string& picture) {
    for (StateIcon& icon : _icons)
        if (icon.fromUid == fromUid && icon.buffId == buffId) {
            ++icon.holders;
            return;
        }
    eng::Ptr<eng::Widget> made = _iconTemplate->clone();
    eng::Ptr<eng::ImageView> copy(dynamic_cast<eng::ImageView*>(made.get()));
    if (!copy) return;
    copy->loadTexture(picture);
    copy->setName("state_" + buffId); // for scripts that look for a state on a card
    StateIcon state{fromUid, buffId, 1, copy, nullptr};
    if (auto* count = dynamic_cast<eng::Text*>(copy->findDescendant("Text_5_1"))) {
        count->setVisible(false);
        state.count = count;
    }
    _iconPanel->addChild(copy);
    _icons.push_back(std::move(state));
    layoutIcons();
}

void CardPlayerAndBloodbar::removeBuffStatePic(int fromUid, const std::string& buffId) {
    for (auto it = _icons.begin(); it != _icons.end(); ++it) {
        if (it->fromUid != fromUid || it->buffId != buffId) continue;
        if (--it->holders > 0) return;
        it->node->removeFromParent();
        _icons.erase(it);
        layoutIcons();
        return;
    }
}

void CardPlayerAndBloodbar::changeBuffStatePicTiers(int fromUid, const std::string& buffId, int stacks) {
    const StateIcon* icon = findIcon(fromUid, buffId);
    if (!icon || !icon->count) return;
    icon->count->setString(fmt::format("x{}", stacks));
    icon->count->setVisible(true);
}

void CardPlayerAndBloodbar::playAttributeUpAmt(const std::string& clip) {
    eng::Ptr<eng::Node> show = eng::EffectLoader::load(kAttributeFile);
    if (!show) return;
    show->setPosition(kCardWidth / 2, kCardHeight / 2);
    addChild(show, kAttributeZ);
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(show.get());
    eng::WeakPtr<eng::Node> node = show;
    if (timeline && timeline->play(clip, false)) {
        timeline->setAnimationEndCallback(clip, [node] {
            if (eng::Node* n = node.get()) n->removeFromParent();
        });
        return;
    }
    show->runAction(
        eng::Sequence::create({eng::Delay::create(kAttributeSeconds), eng::RemoveSelf::create()}));
}

void CardPlayerAndBloodbar::layoutIcons() {
    // Rows of five along the card's top edge, each row below the one before.
    for (size_t n = 0; n < _icons.size(); ++n) {
        const auto column = static_cast<float>(n % kIconsInARow);
        const auto row = static_cast<float>(n / kIconsInARow);
        _icons[n].node->setPosition(10 + kIconStepX * column, 10 - kIconStepY * row);
        _icons[n].node->setVisible(true);
    }
}

void CardPlayerAndBloodbar::heroDieEnd() {
    _dead = true;
    _portrait->setVisible(false);
    _skillButton->setVisible(false);
    _duelButton->setVisible(false);
    _bar->setPercent(0);
    for (StateIcon& icon : _icons)
        icon.node->removeFromParent();
    _icons.clear();
    playMuBeiArm(kTombFall);
    bus()->notification(CardBattleNotificationType::AutoHeroInfo);
}

void CardPlayerAndBloodbar::playMuBeiArm(int kind) {
    if (kind != kTombFall) return;
    _portrait->setVisible(false);
    if (!_tomb || !_tombTimeline) {
        onTombFallen();
        return;
    }
    if (!_tomb->getParent()) addChild(_tomb, kTombZ);
    _tombTimeline->setTimeSpeed(1.0f);
    _tombTimeline->play(kTombFallClip, false);
    const cscommon::HeroBaseInfo* base =
        cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(_heroId);
    UICommonInterface::playEffectOfCardHurt(base && base->sex == cscommon::SexFemale ? 1
                                                                                     : 0); // 1: a woman's cry
}

void CardPlayerAndBloodbar::onTombFallen() {
    if (_tombTimeline) _tombTimeline->play(kTombWaitClip, true);
    _deathShown = true;
    // Once a whole side lies under its stones, the battle judges its end.
    CardPlayersManager* cards = CardPlayersManager::peekInstance();
    if (!cards) return;
    auto allFallen = [](const CardPlayersManager::Cards& side) {
        return !side.empty() && std::all_of(side.begin(), side.end(),
                                            [](const auto& entry) { return entry.second->_deathShown; });
    };
    if (allFallen(cards->getSelf()) || allFallen(cards->getEnemys()))
        bus()->notification(CardBattleNotificationType::JudgeEnd);
}

void CardPlayerAndBloodbar::heroRelive() {
    _dead = true;
    _bar->setPercent(0);
    if (!_tomb || !_tombTimeline) {
        onRevived();
        return;
    }
    if (!_tomb->getParent()) addChild(_tomb, kTombZ);
    _tombTimeline->setTimeSpeed(kReviveSpeed);
    _tombTimeline->play(kTombReviveClip, false);
}

void CardPlayerAndBloodbar::onRevived() {
    if (_tomb && _tomb->getParent()) _tomb->removeFromParent(false);
    _portrait->setVisible(true);
    redrawBlood();
    int uid = _uid;
    bus()->notificationEvent(CardBattleEventType::ReliveEnd, nullptr, &uid);
    _dead = false;
    if (auto* h = hero()) h->reviving = false;
}

eng::Node* CardPlayerAndBloodbar::getPortrait() const {
    return _portrait;
}
