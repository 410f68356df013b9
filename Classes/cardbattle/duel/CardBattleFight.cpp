/*
 * Offers a duel after an enemy's attack, waits for the strike on the drum and leads into the duel
 * stage; it also starts the capture fight. onJiaoZhen stores the two uids and opens the window,
 * then either the drum clip runs out and resets it, or a strike goes on to jiaoZhenSucc, at once
 * or later through the pending flag. The success show's callback finally calls getIntoDanTiao. The
 * uids outlive resetVariable, while the offering and answered flags are cleared by it.
 */
#include "cardbattle/duel/CardBattleFight.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/duel/CardDuelDefs.h"
#include "cardbattle/duel/CardDuelShow.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleControl.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/battle/Random.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "features/home/GuidesMgr.h"
#include "features/social/guild/GuildCopyManager.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"

#include <cctype>
#include <fmt/format.h>

using namespace cardbattle;

namespace {
constexpr const char* kDrumFile = "tx_jiaoZhenDeGu.csb";
constexpr const char* kSuccessFile = "tx_jiaoZhenChengGong.csb";
constexpr const char* kDrumClip = "animation_jiaoZhenA";
constexpr const char* kWaitingClip = "animation_jiaoZhenF";
constexpr const char* kEnterKey = "1";
constexpr int kAcceptBehaviour = 1601;
constexpr int kDuelBehaviour = 1603;
constexpr int kCaptureBehaviour = 904;
constexpr std::pair<int, int> kTutorialCaptureStage{1, 9};

_CARD_BATTLE_HERO_INFO* heroOf(int uid) {
    auto* manager = Card_BattleUserManager::existing();
    return manager ? manager->getHeroInfo(uid) : nullptr;
}

// A hero that cannot be found counts as gone, as does one waiting to be revived, so callers need
// no null check of their own.
bool gone(const _CARD_BATTLE_HERO_INFO* hero) {
    return !hero || hero->dead || hero->reviving;
}

bool inGuildCopy() {
    return GuildCopyManager::exists() && GuildCopyManager::getInstance()->isGuildFight;
}

// Returns the node without a parent; it is attached when a challenge needs it. Null means the file
// or its timeline could not be loaded, which makes init fail.
eng::Ptr<eng::Node> centred(const char* file, eng::Timeline*& timeline) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    timeline = node ? eng::EffectLoader::timelineOf(node.get()) : nullptr;
    if (!node || !timeline) return nullptr;
    node->setPosition(eng::Director::get().getWinSize().width / 2,
                      eng::Director::get().getWinSize().height / 2);
    eng::TimelineCache::get().remove(file);
    return node;
}

void showHead(eng::ImageView* frame, eng::ImageView* head, const _CARD_BATTLE_HERO_INFO& hero) {
    head->loadTexture(fmt::format("tx_{}.png", hero.heroId));
    UICommonInterface::setImgBgofHero(hero.grade, frame);
}
} // namespace

CardBattleFight::CardBattleFight() : WndBase(kLayout, Placement::ByCreator) {}

CardBattleFight::~CardBattleFight() {
    // The Capture listener holds this window's pointer, so it must be removed before the window
    // dies. The notification object may not exist at that point, hence the check.
    if (auto* bus = CardBattleNotification::existing()) bus->unregisteAll(this);
}

bool CardBattleFight::init() {
    // The challenge stands over the battle until it is struck or runs out: the cards below hear nothing.
    eng::Director::get().getEventDispatcher().setModal(this, true);
    _button = find<eng::ImageView>("Image_2_1");
    _enemyFrame = find<eng::ImageView>("Image_2_1_1");
    _enemyHead = findIn<eng::ImageView>(_enemyFrame, "Image_44");
    _ownFrame = find<eng::ImageView>("Image_2_1_2");
    _ownHead = findIn<eng::ImageView>(_ownFrame, "Image_44");
    find<eng::ImageView>("Image_2_2")->setVisible(false);
    // The drum effect draws the drum; the button is only where it is struck.
    const eng::Size size = _button->getContentSize();
    // Loading another picture can change the widget's size, so the size taken before is put back
    // to keep the touch area.
    _button->loadTexture(GameTools::kEmptyPicture);
    _button->setContentSize(size);
    _button->setTag(kChallengeTag);
    _button->setTouchEnabled(true);
    listen(_button);
    _drum = centred(kDrumFile, _drumTimeline);
    _success = centred(kSuccessFile, _successTimeline);
    if (!_drum || !_success) return false;
    // The drum sounds where it is struck.
    if (eng::Node* parent = _button->getParent())
        _drum->setPosition(parent->convertToWorldSpace(_button->getPosition()));
    // The callback belongs to the drum clip alone; the looping waiting clip does not trigger it. A
    // strike sets _answered, so a clip end arriving afterwards is not taken for a time-out.
    _drumTimeline->setAnimationEndCallback(kDrumClip, [this] {
        if (!_answered) onTimedOut();
    });
    CardBattleNotification::getInstance()->registeEvent(
        CardBattleEventType::Capture, this, [this](void* heroId, void*, void*) {
            // A null argument becomes an empty id, for which onTriggerCapture asks the capture
            // manager instead.
            onTriggerCapture(heroId ? *static_cast<std::string*>(heroId) : std::string());
        });
    setVisible(false);
    return true;
}

void CardBattleFight::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void CardBattleFight::onTouchEnded(eng::Widget* widget) {
    if (widget == _button) handleJiaoZhenResult();
}

// The chance grows with rigidity: 110 passes on rolls 1 to 110, about 40 percent, and 275 or more
// passes on every roll. A missing hero fails the check.
bool CardBattleFight::checkIsJiaoZhen() const {
    const _CARD_BATTLE_HERO_INFO* challenged = heroOf(_challenged);
    const int roll = cscommon::RANDOM(1, kRigidityRoll);
    return challenged && challenged->getAttribute(kAttrRigidity, true) >= static_cast<float>(roll);
}

void CardBattleFight::onJiaoZhen(int attackerUid, int targetUid) {
    // One challenge at a time: a new attack must not overwrite the uids of a duel that is on offer
    // or waiting to start.
    if (_offering || _pending) return;
    // The uids are stored before the checks below, so they may name an attack that led to no
    // offer. step therefore also looks at _offering and the window's state.
    _challenger = attackerUid;
    _challenged = targetUid;
    const _CARD_BATTLE_HERO_INFO* enemy = heroOf(attackerUid);
    const _CARD_BATTLE_HERO_INFO* own = heroOf(targetUid);
    if (gone(enemy) || gone(own)) return;
    // The duel lesson's drum sounds for its one challenger, whatever the rigidity.
    const bool offered = CardBattleGuide::inDuelLesson() ? enemy->heroId == CardBattleGuide::kGuidedChallenger
                                                         : checkIsJiaoZhen();
    if (!offered) return;
    _offering = true;
    _answered = false;
    showHead(_enemyFrame, _enemyHead, *enemy);
    showHead(_ownFrame, _ownHead, *own);
    _enemyFrame->setVisible(true);
    _ownFrame->setVisible(true);
    // The drum is detached when a challenge times out or its duel begins, and the member pointer
    // keeps it alive for reuse here.
    if (!_drum->getParent()) addChild(_drum);
    // The last challenge may have left the timeline paused, so it is resumed before the clip
    // starts.
    _drumTimeline->resume();
    _drumTimeline->play(kDrumClip, false);
    _button->setVisible(true);
    _button->setTouchEnabled(true);
    showWindow();
    if (auto& check = CardBattleGuide::hooks().check) check(CardBattle::getInstance());
}

void CardBattleFight::showWindow() {
    // A hide still pending from this frame must not undo the showing.
    stopAllActions();
    open();
}

// Touch is switched off first so that a late strike is not taken; jiaoZhenFail turns it on again
// once the button is hidden, ready for the next offer.
void CardBattleFight::onTimedOut() {
    _button->setTouchEnabled(false);
    if (_drum->getParent()) _drum->removeFromParent(false);
    _drumTimeline->pause();
    jiaoZhenFail();
}

void CardBattleFight::jiaoZhenFail() {
    _button->setVisible(false);
    _button->setTouchEnabled(true);
    resetVariable();
}

// Leaves _pending alone, since whoever starts the waiting duel clears it, and keeps the uids.
void CardBattleFight::resetVariable() {
    if (isOpened()) close(false);
    setVisible(false);
    _offering = false;
    _answered = false;
}

void CardBattleFight::handleJiaoZhenResult() {
    // Strikes after the first one, or without an offer, are ignored.
    if (!_offering || _answered) return;
    BehaviorRecordInteract::getInstance()->sendBehavior(kAcceptBehaviour);
    _drumTimeline->pause();
    _answered = true;
    Card_HeroControlMgr* control = Card_HeroControlMgr::getInstance();
    if (control->inputLocked()) {
        // The round's action is still running: the duel starts when it ends.
        _pending = true;
        // The offer is over but the window stays open, and that is how step can still withdraw a
        // waiting duel whose hero falls.
        _offering = false;
        _drumTimeline->resume();
        _drumTimeline->play(kWaitingClip, true);
        return;
    }
    // Input is locked before the show starts and stays locked when jiaoZhenSucc returns true; a
    // refused duel releases it here.
    control->setInputLocked(true);
    control->duelReturnPoint = Card_HeroControlMgr::kDuelAccepted;
    if (!jiaoZhenSucc()) control->setInputLocked(false);
}

bool CardBattleFight::heroesFit() const {
    return !gone(heroOf(_challenger)) && !gone(heroOf(_challenged));
}

bool CardBattleFight::jiaoZhenSucc() {
    // The duel lesson first teaches the launch on a field of its own; back from it, the duel begins.
    if (auto& lesson = CardBattleGuide::hooks().dashLesson; lesson && heroesFit() && lesson()) return true;
    if (_drum->getParent()) _drum->removeFromParent(false);
    _drumTimeline->pause();
    _enemyFrame->setVisible(false);
    _ownFrame->setVisible(false);
    // A waiting duel can start well after its strike, so both heroes are checked again at this
    // point.
    if (!heroesFit()) {
        _challenger = _challenged = -1;
        // A refused challenge leaves nothing on screen and can be offered again.
        resetVariable();
        return false;
    }
    _button->setVisible(false);
    // Also cancels a hide that is still pending, which could otherwise close the window during the
    // show.
    showWindow();
    if (!_success->getParent()) addChild(_success);
    _success->setVisible(true);
    // Each accepted duel registers the callback anew on the same timeline, so the earlier one
    // under this key is removed first.
    _successTimeline->removeFrameEndCallFunc(kEnterFrame, kEnterKey);
    _successTimeline->addFrameEndCallFunc(kEnterFrame, kEnterKey, [this] {
        // A battle that ended while the duel was announced has no duel left to fight.
        if (battleOver()) {
            _success->setVisible(false);
            _button->setVisible(true);
            resetVariable();
            return;
        }
        // The duel is entered before the reset, while the window state is still that of the
        // accepted challenge.
        getIntoDanTiao();
        resetVariable();
    });
    _successTimeline->gotoFrameAndPlay(0, kEnterFrame, false);
    return true;
}

// A missing battle or time bar counts as over, so the announced duel is dropped rather than
// entered.
bool CardBattleFight::battleOver() {
    CardBattle* battle = CardBattle::getInstance();
    return !battle || !battle->getHeroTimeBar() || battle->getHeroTimeBar()->model().ended();
}

void CardBattleFight::step(float) {
    if (_challenger < 0 || _challenged < 0) return;
    // While the success show is visible nothing is withdrawn; from then on its frame callback
    // decides.
    if (!heroesFit() && (_offering || isOpened()) && !_success->isVisible()) resetVariable();
}

void CardBattleFight::getIntoDanTiao() {
    BehaviorRecordInteract::getInstance()->sendBehavior(kDuelBehaviour);
    _success->setVisible(false);
    _button->setVisible(true);
    CardBattle* battle = CardBattle::getInstance();
    _CARD_BATTLE_HERO_INFO* enemy = heroOf(_challenger);
    _CARD_BATTLE_HERO_INFO* own = heroOf(_challenged);
    std::unique_ptr<TollgateInfo> stage;
    // The stage is built only with the battle and both heroes present; otherwise it stays null and
    // the failure path below resumes the card battle.
    if (battle && enemy && own) {
        const int level = battle->getTollgateInfo() ? battle->getTollgateInfo()->enemyLv : 1;
        // The attacking enemy comes first here, whereas a duel started by the player passes the
        // player's hero first. In both cases the challenger leads.
        stage = CardDuelDefs::buildDuel(battle->sceneDef(), level, *enemy, *own,
                                        CardDuelDefs::Owner::Challenge, inGuildCopy());
    }
    if (enemy) cardguild::enterDuel(*enemy);
    if (!CardDuelDefs::enter(std::move(stage), CardDuelDefs::kDuelTransition)) {
        cardguild::duelNotEntered();
        cardduel::resumeWithoutDuel();
    }
}

void CardBattleFight::onTriggerCapture(const std::string& captureHeroId) {
    // The flag is not cleared again in this class, so a window starts at most one capture, even if
    // the notification arrives twice.
    if (_captureStarted) return;
    _captureStarted = true;
    CardBattle* battle = CardBattle::getInstance();
    auto* capture = PveCaptureManager::getInstance();
    const std::string heroId = captureHeroId.empty() ? capture->getCaptureHeroId() : captureHeroId;
    TollgateManager* stages = TollgateManager::peekInstance();
    // True while the novice guide is unfinished and the current mission is exactly {1, 9}; it
    // affects which hero is chosen to fight.
    const bool tutorialStage =
        !NoviceGuide::_guideOver && stages && stages->getCurMissionSequence() == kTutorialCaptureStage;
    _CARD_BATTLE_HERO_INFO* fighter = CardDuelDefs::getSelfHeroInfo_Cap(tutorialStage);
    std::unique_ptr<TollgateInfo> stage;
    if (battle && fighter) {
        const int level = battle->getTollgateInfo() ? battle->getTollgateInfo()->enemyLv : 1;
        // The capture hero's star is the last digit of its figure's id.
        const std::string& sprite = capture->getCaptureHeroSpriteId();
        // An id ending in "3" gives star 3, from '3' - '0'. An empty id or one ending in a
        // non-digit gives 1.
        const int star = !sprite.empty() && std::isdigit(static_cast<unsigned char>(sprite.back()))
                             ? sprite.back() - '0'
                             : 1;
        stage = CardDuelDefs::buildCapture(battle->sceneDef(), level, *fighter, heroId,
                                           capture->getCaptureHeroLv(), star);
    }
    BehaviorRecordInteract::getInstance()->sendBehavior(kCaptureBehaviour);
    // The stage is null when there is no battle or no fighter, yet the same call handles that case
    // through its result.
    if (CardDuelDefs::enter(std::move(stage), CardDuelDefs::kCaptureTransition)) return;
    // No capture fight could be built: the won battle is confirmed as if the capture had been let go.
    capture->setIsBattleWin(false);
    if (battle && battle->getBattleCtrl()) battle->getBattleCtrl()->preBattleWin_True();
}
