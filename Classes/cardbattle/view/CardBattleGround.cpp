/*
 * Builds the battlefield and drives the show around each hero's round. A round-begin event stores
 * the acting hero and plants the pennant; when the pennant's first clip ends, the hero, pedestal
 * and rings rise, and an event passes the round on. A round-end event waits a moment, sinks them
 * again and then tells the time bar, so the battle's flow depends on these shows running to their
 * end. Cards are looked up by uid through the players' manager at each use, while pedestals are
 * kept here under the same uid. Duel requests are passed on to the two windows handed in after
 * init.
 */
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardEnergyControl.h"

#include "battle/core/BgAnimateNode.h"
#include "cardbattle/buffshow/CardBuffUiCrtl.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/duel/CardBattleActiveJiaoZhen.h"
#include "cardbattle/duel/CardBattleFight.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "data/tables/BattleCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace cardlook;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
// Events carry a hero's uid as a pointer to int. A null pointer becomes -1, the same value _acting
// holds before the first round.
int uidOf(void* pointer) {
    return pointer ? *static_cast<int*>(pointer) : -1;
}
constexpr float kColumnX[] = {150, 360, 570};
constexpr float kOwnFront = 470, kOwnBack = 300, kEnemyFront = 820, kEnemyBack = 990;
constexpr int kGroundZ = -10;                      // the field's picture or drawn ground, behind every card
constexpr int kPedestalZ = 9;                      // under the cards (kCardZ 10)
constexpr int kRingLowZ = 9;                       // round the pedestal, under the card
constexpr int kRingHighZ = 10001;                  // its light over the card's foot
constexpr int kFlagZ = 10009;                      // the pennant over everything on the field
constexpr int kAnimTopZ = 20000, kAnimBottomZ = 2; // the ground's animations: over all, or on the ground
constexpr const char* kOwnPedestal = "dizuo.png";
constexpr const char* kEnemyPedestal = "dizuo1.png";
constexpr const char* kRingFile = "tx_woFangXuanZhongJiaoXiaQuanQuan.csb";
constexpr const char* kFlagFile = "tx_xuanZhongQiZi.csb";
// Three clips per team, in playing order: planting, one wave, then the standing loop. initArm
// chains them by index, so the order matters.
constexpr const char* kOwnFlag[] = {"animation_DFxuanZhongQiZi1", "animation_DFxuanZhongQiZi2",
                                    "animation_DFxuanZhongQiZi3"};
constexpr const char* kEnemyFlag[] = {"animation_WFxuanZhongQiZi1", "animation_WFxuanZhongQiZi2",
                                      "animation_WFxuanZhongQiZi3"};
constexpr float kEaseRate = 3;
// Lets a move be stopped by tag without stopping the timeline, which is also an action on the same
// node.
constexpr int kMarkMoveTag = 7402; // the marks' moves, apart from their timelines
constexpr float kRoundEndPause = 0.25f;

// The hop of the acting hero: up 30, down 10, up 5 (25 in all); and back down 25 at its round's end.
eng::Ptr<eng::FiniteTimeAction> hopUp() {
    // The steps must add up to kRise (30 - 10 + 5 = 25), because the pennant is brought down by
    // exactly kRise afterwards. The whole hop takes 0.25 seconds.
    return eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::In, eng::MoveBy::create(0.1f, {0, 30}), kEaseRate),
         eng::Ease::create(eng::EaseKind::In, eng::MoveBy::create(0.1f, {0, -10}), kEaseRate),
         eng::Ease::create(eng::EaseKind::In, eng::MoveBy::create(0.05f, {0, 5}), kEaseRate)});
}
// Goes to an absolute point instead of moving by -25, so a hop that was cut short leaves no
// lasting offset.
eng::Ptr<eng::FiniteTimeAction> sinkTo(eng::Vec2 rest) {
    return eng::Ease::create(eng::EaseKind::In, eng::MoveTo::create(0.02f, rest), kEaseRate);
}
constexpr eng::Color4 kBand{0x2a, 0x22, 0x1c};     // the band where the two lines meet
constexpr eng::Color4 kSlotEdge{0x5a, 0x4a, 0x36}; // the frame of an empty formation slot
constexpr float kSlotMargin = 6;                   // between a card and its slot's frame
} // namespace

CardBattleGround* CardBattleGround::_instence = nullptr;

CardBattleGround::CardBattleGround(const CardBattleSceneDef& def) : _def(def) {}

CardBattleGround* CardBattleGround::current() {
    return _instence;
}

CardBattleGround::~CardBattleGround() {
    // Cleared only if it still points here: a newer battlefield may have taken the place in its
    // init before this one is destroyed.
    if (_instence == this) _instence = nullptr;
    _buffShow.reset(); // its displays reach the cards, which go with this layer
    // The handlers registered in init capture this layer, so they must be gone before it is.
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

eng::Vec2 CardBattleGround::slotPosition(int team, int position) {
    // The formation table when it has the slot; otherwise two rows of three, the front rows facing.
    const auto table = team == cardbattle::kTeamSelf
                           ? CardFormatPosCfg::getInstance()->getSelfFormatPosInfo()
                           : CardFormatPosCfg::getInstance()->getEnemyFormatPosInfo();
    if (auto it = table.find(position); it != table.end()) return {it->second.x, it->second.y};
    // The fallback numbers slots from 1, with 1 to 3 in front and 4 to 6 behind. Position 5 gives
    // column (5 - 1) % 3 = 1, so x is 360, and y is 300 for the player's side or 990 for the
    // enemy's.
    const int column = (position - 1) % 3;
    const bool front = position <= 3;
    const float y =
        team == cardbattle::kTeamSelf ? (front ? kOwnFront : kOwnBack) : (front ? kEnemyFront : kEnemyBack);
    return {kColumnX[column], y};
}

// The drawn ground is used both when the scene names no picture and when the picture can't be
// created.
void CardBattleGround::drawGround() {
    if (!_def.background.empty())
        if (auto picture = eng::Sprite::create(_def.background + ".jpg")) {
            picture->setPosition(kScreen.x / 2, kScreen.y / 2);
            addChild(picture, kGroundZ);
            return;
        }
    // Ink ground with a paper band where the two lines meet.
    auto ground = eng::DrawNode::create();
    ground->drawSolidRect({0, 0}, kScreen, eng::Color4f(kInk));
    ground->drawSolidRect({0, 600}, {kScreen.x, 690}, eng::Color4f(kBand));
    ground->drawSegment({30, 645}, {kScreen.x - 30, 645}, 1.5f, eng::Color4f(kGold));
    for (int team : {cardbattle::kTeamSelf, cardbattle::kTeamEnemy})
        for (int position = 1; position <= 6; ++position) {
            const eng::Vec2 at = slotPosition(team, position);
            // Half a card plus the margin in each direction, so the frame lies 6 outside the card
            // on every side.
            const eng::Vec2 half{kCardWidth / 2 + kSlotMargin, kCardHeight / 2 + kSlotMargin};
            ground->drawRect(at - half, at + half, eng::Color4f(kSlotEdge));
        }
    addChild(ground, kGroundZ);
}

bool CardBattleGround::init() {
    if (!Layer::init()) return false;
    _instence = this;
    drawGround();
    initPedestals();
    initArm(_def.background);
    // The stage and the buff display get a lookup instead of card pointers, so each use finds the
    // card that the manager holds at that moment.
    _stage = std::make_unique<CardBattleStage>(this, [this](int uid) { return getPlayerByUid(uid); });
    _buffShow = CardBuffUiCrtl::create(this, [this](int uid) { return getPlayerByUid(uid); });
    bus()->registeEvent(CardBattleEventType::RoundBegin, this,
                        [this](void* uid, void*, void*) { onRoundBegin(uidOf(uid)); });
    bus()->registeEvent(CardBattleEventType::RoundEnd, this,
                        [this](void* uid, void*, void*) { onRoundEnd(uidOf(uid)); });
    eng::Ptr<CardEnergyControl> panel = CardEnergyControl::create();
    // By now the events are registered and the instance pointer is set; when init fails here, the
    // destructor is what takes both back.
    if (!panel) return false;
    _energy = panel.get();
    addChild(panel, kEnergyZ);
    panel->open();
    return true;
}

void CardBattleGround::startAction() {
    if (_energy) _energy->setVisible(true);
}

void CardBattleGround::stopAction() {
    if (_energy) _energy->setVisible(false);
}

CardPlayerAndBloodbar* CardBattleGround::getPlayerByUid(int uid) const {
    // With no players' manager there is no card, and callers have to accept null.
    CardPlayersManager* cards = CardPlayersManager::peekInstance();
    return cards ? cards->getPlayerByUid(uid) : nullptr;
}

const std::map<int, eng::Ptr<CardPlayerAndBloodbar>>& CardBattleGround::cards() const {
    // Static, so the reference returned when there is no manager stays valid after the call.
    static const CardPlayersManager::Cards none;
    CardPlayersManager* cards = CardPlayersManager::peekInstance();
    return cards ? cards->getPlayerElements() : none;
}

// Gives a pedestal to each hero whose team, formation slot and uid are all known. A hero left out
// here still gets his rounds, but playHeroShow then skips the rise and the sinking for him.
void CardBattleGround::initPedestals() {
    auto* uids = CardElementsUidMaker::getInstance();
    const auto own = CardFormatPosCfg::getInstance()->getSelfFormatPosInfo();
    const auto enemy = CardFormatPosCfg::getInstance()->getEnemyFormatPosInfo();
    for (const auto& hero : _def.heroes) {
        const bool self = hero->team == cardbattle::kTeamSelf;
        if (!self && hero->team != cardbattle::kTeamEnemy) continue;
        // The table is used directly, without slotPosition's fallback: a slot missing from it gets
        // no pedestal.
        const auto& table = self ? own : enemy;
        const auto at = table.find(hero->position);
        if (at == table.end()) continue;
        int uid = -1;
        if (!uids->getElemUid(hero->team, hero->hero.heroId, hero->position, uid)) continue;
        eng::Ptr<eng::Sprite> pedestal = eng::Sprite::create(self ? kOwnPedestal : kEnemyPedestal);
        if (!pedestal) continue;
        // The pedestal stands 70 under the slot's point, so a slot at y 470 has its pedestal at
        // 400. playHeroShow works out its resting place with the same offset.
        pedestal->setPosition(at->second.x, at->second.y - kPedestalBelow);
        addChild(pedestal, kPedestalZ);
        _pedestals[uid] = pedestal.get();
    }
}

// Loads the marks once and keeps them hidden between rounds. The ring file is loaded twice because
// its two parts lie at different depths: frames 0 to 90 loop under the card and frames 200 to 290
// over it. A mark is added to the field only when both its node and its timeline were found.
void CardBattleGround::initArm(const std::string& background) {
    _ringLow = eng::EffectLoader::load(kRingFile);
    _ringHigh = eng::EffectLoader::load(kRingFile);
    _flag = eng::EffectLoader::load(kFlagFile);
    if (_ringLow && (_ringLowTimeline = eng::EffectLoader::timelineOf(_ringLow.get()))) {
        _ringLowTimeline->gotoFrameAndPlay(0, 90, true);
        // Paused until playHeroShow resumes it, so the loop doesn't run while the ring is hidden.
        _ringLowTimeline->pause();
        _ringLow->setVisible(false);
        addChild(_ringLow, kRingLowZ);
    }
    if (_ringHigh && (_ringHighTimeline = eng::EffectLoader::timelineOf(_ringHigh.get()))) {
        _ringHighTimeline->gotoFrameAndPlay(200, 290, true);
        _ringHighTimeline->pause();
        _ringHigh->setVisible(false);
        addChild(_ringHigh, kRingHighZ);
    }
    if (_flag && (_flagTimeline = eng::EffectLoader::timelineOf(_flag.get()))) {
        _flag->setVisible(false);
        addChild(_flag, kFlagZ);
        // The callbacks are keyed by clip name, so both teams' chains are set up once on the one
        // timeline. The captured pointer refers to a static array and outlives this loop.
        for (const auto* clips : {kOwnFlag, kEnemyFlag}) {
            // Planted, it waves once while the hero rises, then stands.
            _flagTimeline->setAnimationEndCallback(clips[0], [this, clips] {
                _flagTimeline->play(clips[1], false);
                playHeroShow(true);
            });
            // The end of the wave starts the standing clip as a loop, which runs until the next
            // planting replaces it.
            _flagTimeline->setAnimationEndCallback(clips[1],
                                                   [this, clips] { _flagTimeline->play(clips[2], true); });
        }
    }
    initBgAnimate(background);
}

void CardBattleGround::initBgAnimate(const std::string& background) {
    if (background.empty() || !BattleCfg::exists()) return;
    for (const BgAnimateInfo& entry : BattleCfg::getInstance()->backgrounds.getBgAnimates(background))
        if (eng::Ptr<eng::Node> node = createBgAnimateNode(entry))
            addChild(node, entry.placeTop ? kAnimTopZ : kAnimBottomZ);
}

eng::Node* CardBattleGround::getPedestal(int uid) const {
    auto it = _pedestals.find(uid);
    return it == _pedestals.end() ? nullptr : it->second;
}

bool CardBattleGround::aimRingsShown() const {
    return (_ringLow && _ringLow->isVisible()) || (_ringHigh && _ringHigh->isVisible());
}

// Hides the rings and pauses their timelines; the pennant is left alone, since playHeroShow fades
// it itself.
void CardBattleGround::hideCurHeroAim() {
    if (!aimRingsShown()) return;
    for (auto& [ring, timeline] :
         {std::pair{_ringLow.get(), _ringLowTimeline}, std::pair{_ringHigh.get(), _ringHighTimeline}}) {
        if (ring) ring->setVisible(false);
        if (timeline) timeline->pause();
    }
}

void CardBattleGround::onRoundBegin(int uid) {
    // The previous hero's mark is taken off before _acting is overwritten, as his uid is lost
    // after that. If the same hero acts again, his mark is simply set anew two steps later.
    if (auto* old = getPlayerByUid(_acting)) old->setActing(false);
    _acting = uid;
    auto* card = getPlayerByUid(uid);
    if (card) card->setActing(true);
    // The pennant is planted beside the acting card; once it stands the hero rises (playHeroShow).
    if (!card || !_flag || !_flagTimeline) return playHeroShow(true);
    // A move or fade left from the last round's end would otherwise carry the pennant off its new
    // place or make it vanish again.
    _flag->stopAllActionsByTag(kMarkMoveTag); // its timeline runs on as an action of its own
    _flag->setPosition(card->homePosition() + kFlagOffset);
    // The last round's end faded the pennant to 0 without hiding it, so its opacity has to be
    // restored.
    _flag->setOpacity(255);
    _flag->setVisible(true);
    _flagTimeline->play(card->getTeam() == cardbattle::kTeamSelf ? kOwnFlag[0] : kEnemyFlag[0], false);
}

// Either direction ends in one event, sent when the card's own movement is over or at once when
// nothing can move. CurAttackHero lets the round go on; RoundEndToTimeBar closes it.
void CardBattleGround::playHeroShow(bool begin) {
    const int uid = _acting;
    CardPlayerAndBloodbar* card = getPlayerByUid(uid);
    eng::Node* pedestal = getPedestal(uid);
    // The uid is captured by value, because _acting may already name another hero when the
    // movement ends.
    auto next = [uid, begin, this] {
        if (!begin) hideCurHeroAim();
        // The event gets the address of this local, which is valid only until the lambda returns,
        // so a receiver that needs the uid later has to copy it.
        int acting = uid;
        bus()->notificationEvent(
            begin ? CardBattleEventType::CurAttackHero : CardBattleEventType::RoundEndToTimeBar, &acting);
    };
    // Without a pedestal (a slot without a screen point) the hero neither rises nor sinks: the round goes on.
    if (!card || !pedestal) {
        // The sinking that normally takes off the acting mark is skipped here, so it is taken off
        // directly.
        if (!begin && card) card->setActing(false);
        return next();
    }
    // Finds the hero's entry in the scene by team and position, to get at his formation slot.
    const auto it = std::find_if(_def.heroes.begin(), _def.heroes.end(), [card](const auto& hero) {
        return hero->team == card->getTeam() && hero->position == card->getPosition();
    });
    // Local copies: the table reference and the slot iterator below point into them, so they have
    // to live until the resting point is worked out.
    const auto own = CardFormatPosCfg::getInstance()->getSelfFormatPosInfo();
    const auto enemy = CardFormatPosCfg::getInstance()->getEnemyFormatPosInfo();
    const auto& table = card->getTeam() == cardbattle::kTeamSelf ? own : enemy;
    const auto slot = it == _def.heroes.end() ? table.end() : table.find((*it)->position);
    // The resting point comes from the formation table, not from where the pedestal is now, which
    // may be 25 too high. The present position serves only when the slot isn't found.
    const eng::Vec2 pedestalRest = slot == table.end()
                                       ? pedestal->getPosition()
                                       : eng::Vec2{slot->second.x, slot->second.y - kPedestalBelow};
    if (begin) {
        for (auto& [ring, timeline] :
             {std::pair{_ringLow.get(), _ringLowTimeline}, std::pair{_ringHigh.get(), _ringHighTimeline}}) {
            if (!ring) continue;
            // A sinking that is still running would pull the ring down during the hop, so it is
            // stopped and the ring is put back at its resting point first.
            ring->stopAllActionsByTag(kMarkMoveTag);
            ring->setPosition(pedestalRest);
            ring->setVisible(true);
            if (timeline) timeline->resume();
        }
        // Pedestal, rings and pennant each get a hop of their own, since an action belongs to one
        // node. They start together with the card's and so keep level with it.
        for (eng::Node* node : {pedestal, _ringLow.get(), _ringHigh.get(), _flag.get()})
            if (node) node->runAction(hopUp())->setTag(kMarkMoveTag);
        card->setLift(kRise);
        // The event hangs on the card's action: the attack is called for 0.25 seconds after the
        // rise begins, when the hop is done.
        card->runAction(eng::Sequence::create({hopUp(), eng::Call::create(next)}));
        return;
    }
    pedestal->runAction(sinkTo(pedestalRest))->setTag(kMarkMoveTag);
    for (eng::Node* ring : {_ringLow.get(), _ringHigh.get()})
        if (ring) ring->runAction(sinkTo(pedestalRest))->setTag(kMarkMoveTag);
    // The pennant drops by kRise and fades at the same time. Both actions carry the move tag, so
    // the next planting can cancel them together.
    if (_flag) {
        _flag->runAction(eng::MoveBy::create(0.02f, {0, -kRise}))->setTag(kMarkMoveTag);
        _flag->runAction(eng::FadeTo::create(0.01f, 0))->setTag(kMarkMoveTag);
    }
    // A card still on its way back from its attack goes straight home from where it is.
    const bool returning = card->getActionByTag(CardPlayerAndBloodbar::kReturnTag) != nullptr;
    // Whether the card was returning had to be read before this, because stopping the action
    // removes it. Left running, the old return would compete with the move home below.
    card->stopAllActionsByTag(CardPlayerAndBloodbar::kReturnTag);
    card->setLocalZOrder(CardPlayerAndBloodbar::kCardZ);
    card->setLift(0);
    // A returning card may be far from its slot, so it gets the stage's full return time; one
    // standing in its slot only has to drop, in 0.02 seconds.
    auto home = returning ? eng::MoveTo::create(CardBattleStage::kReturnSeconds, card->homePosition())
                          : sinkTo(card->homePosition());
    // The acting mark goes and the time bar is told only after the card is home, so the next round
    // doesn't start while this one is still moving.
    card->runAction(eng::Sequence::create({home, eng::Call::create([card, next] {
                                               card->setActing(false);
                                               next();
                                           })}));
}

// For the acting hero the time bar hears the end after the pause and the way down, normally 0.25 +
// 0.02 = 0.27 seconds later.
void CardBattleGround::onRoundEnd(int uid) {
    if (uid != _acting) {
        // A round end of a hero whose round did not begin here: the time bar hears it at once.
        int acting = uid;
        bus()->notificationEvent(CardBattleEventType::RoundEndToTimeBar, &acting);
        return;
    }
    // The blow's last notes settle before the hero sinks back.
    runAction(eng::Sequence::create(
        {eng::Delay::create(kRoundEndPause), eng::Call::create([this] { playHeroShow(false); })}));
}

void CardBattleGround::setSelectAimVisible(int uid, bool visible) {
    if (auto* card = getPlayerByUid(uid)) card->setSelectAimVisible(visible);
}

void CardBattleGround::hideAllAims() {
    for (const auto& [uid, card] : cards())
        card->setSelectAimVisible(false);
}

// Needs a successful init first, because the stage is used at once. The windows are kept as plain
// pointers and not owned. The hook reads _fight at the moment of the enemy's attack, so a later
// call with other windows takes effect, and null simply means no duel.
void CardBattleGround::setDuelWindows(CardBattleFight* fight, CardBattleActiveJiaoZhen* active) {
    _fight = fight;
    _active = active;
    _stage->setEnemyAttackHook([this](int attackerUid, int targetUid) {
        if (_fight) _fight->onJiaoZhen(attackerUid, targetUid);
    });
}

bool CardBattleGround::hasPendingDuel() const {
    return _fight && _fight->pending();
}

bool CardBattleGround::startPendingDuel() {
    if (!_fight || !_fight->pending()) return false;
    // Cleared before the duel starts, so the same pending duel can't be started a second time from
    // here.
    _fight->clearPending();
    return _fight->jiaoZhenSucc();
}

bool CardBattleGround::startActiveDuel(int attackerUid, int targetUid) {
    // False without a window, or when the window itself turns the duel down.
    return _active && _active->handleJiaoZhenActive(attackerUid, targetUid);
}
