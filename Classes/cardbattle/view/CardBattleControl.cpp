/*
 * Runs one card battle's timeline from its opening to its result page. The start passes through an
 * optional dialogue, the cards' entrance and the opening banner before the rounds begin. At the
 * end the outcome is collected once, then a won scene either leads into the stage's next one or
 * goes on through the capture question, end dialogue and closing show to the sender; other endings
 * reach the sender directly. Much of this waits on callbacks and delays, so one-way flags let each
 * stage through once. endBattle comes last, usually called by whoever received the outcome, and
 * opens the victory or defeat page.
 */
#include "cardbattle/view/CardBattleControl.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleDialogWnd.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardBattleMusicMgr.h"
#include "cardbattle/view/CardEnergyControl.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "cardbattle/view/CardWinLayer.h"
#include "core/PveScoreRecord.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/hero/HeroTables.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "features/pve/result/BattleLoseLayer.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/transition/TransitionLayer.h"

using namespace cardlook;
using namespace cardbattle;

namespace {
constexpr float kCardsEnterDelay = 0.1f;
// Counted from the cards' entrance, so the opening plays about 0.1 + 0.2 = 0.3 seconds after
// preStartBattle, while kExpressionsDelay runs from preStartBattle itself.
constexpr float kOpeningDelay = 0.2f;
constexpr float kExpressionsDelay = 1.6f;
constexpr const char* kOpeningEffect = "tx_kaiZhan.csb";
constexpr const char* kOpeningClip = "animation_kaiZhan";
constexpr const char* kInnerCourtEffect = "tx_houGongkaiQiZi.csb";
constexpr const char* kInnerCourtClip = "animation_houGongKaiQiZi";
constexpr float kTimeBarDelay = 0.3f;
constexpr int kBannerZ = 99999;
constexpr int kResultZ = 10002;
constexpr int kDialogueZ = 9999999;
constexpr float kNextSceneWait = 2.0f;
constexpr const char* kWinLayerName = "CardWinLayer";
constexpr const char* kLoseLayerName = "BattleLoseLayer";
constexpr int kCapturePromptBehaviour = 905;
// The capture panels show their own texts; the battle dialog still asks for one.
constexpr const char* kCapturePanelText = "11";
} // namespace

// Reads the battle's scene definition at once, so the battle must have set its definition before
// it creates this control.
CardBattleControl::CardBattleControl(CardBattle& battle, CardBattleResultSender sendResult)
    : _battle(battle), _sendResult(std::move(sendResult)) {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->insertScene(battle.sceneDef().sequence);
    const auto [chapter, mission] = stats->getCurMissionIdx();
    // Decided once for the whole battle and used for both the start and the end dialogue: a
    // mission already recorded as finished is replayed without either.
    _dialogues = !PveScoreRecord::getInstance()->isMissionFinished(chapter, mission);
}

// True means the start was accepted, not that the rounds are running: with a dialogue open they
// still wait for the player. A call while the battle is already started returns false and changes
// nothing.
bool CardBattleControl::onBattleStart() {
    if (_started) return false;
    _started = true;
    // The scene's start dialogue first, when it has one; the battle opens when the player closes it. It
    // is told once: a later battle of the same loaded stage opens at once.
    if (_dialogues && !_battle.sceneDef().startDialogue.empty()) {
        // Clears the stage's definition, not the battle's own copy, which still supplies the lines
        // shown below.
        if (TollgateInfo* stage = _battle.getTollgateInfo())
            if (CardBattleSceneDef* told = stage->getCurCardScene()) told->startDialogue.clear();
        // If the dialogue window cannot be created, control falls through to preStartBattle, so
        // the battle opens without it.
        if (auto dialogue = eng::createNode<CardBattleDialogWnd>()) {
            dialogue->setQuitCallback([this] { preStartBattle(); });
            _battle.addChild(dialogue, kDialogueZ);
            dialogue->setDlgContents(_battle.sceneDef().startDialogue);
            return true;
        }
    }
    preStartBattle();
    return true;
}

// Two independent sequences run on the ground: one brings the cards in and then plays the opening,
// the other only turns on the expressions. The cards' manager is looked up when each step fires,
// since it may not exist by then.
void CardBattleControl::preStartBattle() {
    CardBattle::playBattleMusic();
    CardBattleGround* ground = _battle.getBattleGround();
    // The cards take their places first; the opening banner follows and the rounds begin when it ends.
    ground->runAction(eng::Sequence::create(
        {eng::Delay::create(kCardsEnterDelay), eng::Call::create([] {
             if (CardPlayersManager* cards = CardPlayersManager::peekInstance()) cards->playStartAction();
         }),
         eng::Delay::create(kOpeningDelay), eng::Call::create([this] { playOpening(); })}));
    // The heroes' expressions once the cards have landed.
    ground->runAction(eng::Sequence::create({eng::Delay::create(kExpressionsDelay), eng::Call::create([] {
                                                 if (CardPlayersManager* cards =
                                                         CardPlayersManager::peekInstance())
                                                     cards->setPlayerExpressionVisible(true);
                                             })}));
}

// Plays the opening banner and starts the rounds when its clip ends. When the effect or its
// timeline is missing, the rounds start at once, so a lacking resource cannot hold up the battle.
void CardBattleControl::playOpening() {
    CardBattleGround* ground = _battle.getBattleGround();
    eng::Ptr<eng::Node> opening = eng::EffectLoader::load(kOpeningEffect);
    eng::Timeline* timeline = opening ? eng::EffectLoader::timelineOf(opening.get()) : nullptr;
    if (!timeline) {
        startBattle();
        return;
    }
    const eng::Size size = ground->getContentSize();
    opening->setPosition(size.width / 2, size.height / 2);
    ground->addChild(opening, kBannerZ);
    eng::AudioEngine::getInstance()->playEffect("Battle_Start.ogg", false, 1, 0, 1);
    eng::Node* node = opening.get();
    // The end callback is the one link from the banner to startBattle, so it is set before the
    // clip plays. The banner leaves through an action instead of being destroyed directly inside
    // its own timeline's callback.
    timeline->setAnimationEndCallback(kOpeningClip, [this, node] {
        node->runAction(eng::RemoveSelf::create());
        startBattle();
    });
    timeline->play(kOpeningClip, false);
}

void CardBattleControl::startBattle() {
    _battle.setChatPanelVisible(true);
    _battle.getBattleGround()->startAction();
    auto* control = Card_HeroControlMgr::getInstance();
    // The cast drops any fraction: start tokens of 3.7 count as 3, to which kGrantBase is added.
    // The notification gets a pointer to this local, which is valid only until the call returns.
    int start = static_cast<int>(_battle.sceneDef().startTokens) + CardTokenPool::kGrantBase;
    CardBattleNotification::getInstance()->notification(CardBattleNotificationType::GeneralToken, 0, &start);
    control->initHeroPassiveSkill();
    _battle.runAction(eng::Sequence::create({eng::Delay::create(kTimeBarDelay), eng::Call::create([this] {
                                                 _battle.getHeroTimeBar()->startAction();
                                             })}));
}

// Takes a snapshot of the player's side as the battle ends, because sending may come much later,
// after a prompt or a dialogue. Without an own team the tokens stay 0 and the blood map stays
// empty.
void CardBattleControl::collectOutcome(int kind) {
    _outcome = {};
    _outcome.endType = kind;
    _outcome.sceneSequence = _battle.sceneDef().sequence;
    auto* manager = Card_BattleUserManager::getInstance();
    _outcome.deadHeroes = manager->getCardCurDieHero(true);
    if (auto* self = manager->selfTeam()) {
        _outcome.tokensLeft = self->generalTokens;
        // Fallen heroes are listed too, and blood is floored at zero: a hero beaten down to -35 is
        // reported as 0.
        for (const auto& [position, hero] : self->heroes)
            _outcome.bloodByPosition[position] = std::max(0.0f, hero->hp());
    }
}

// Accepts the first ending of a started battle and refuses later ones, so a second report cannot
// replace the recorded outcome.
bool CardBattleControl::onBattleEnd(int kind) {
    if (!_started || _resultSent) return false;
    // Marks the ending as taken, not as sent; whether the result has gone out is tracked by
    // _outcomeSent.
    _resultSent = true;
    _battle.setChatPanelVisible(false);
    collectOutcome(kind);
    // A guild dungeon's fight has one scene and no capture: however it ended, its end goes to the server.
    if (cardguild::running()) {
        onBattleTimeOver();
        return true;
    }
    // A won scene that has a next one in its stage leads there; only the stage's last scene reports.
    if (kind == kCardBattleWin && _battle.getTollgateInfo()) {
        if (CardBattleSceneDef* next = _battle.getTollgateInfo()->getNextCardScene()) {
            gotoNextCardBattleScene(*next);
            return true;
        }
    }
    if (kind == kCardBattleWin) {
        // When the capture question is up, the win stops here and goes on from the player's
        // answer; otherwise it is confirmed right away.
        if (!judgeIsBattleEnd_Ture()) preBattleWin_True();
        return true;
    }
    // Anything but a win ends here, so a tie (3) or time over (4) is handled like a defeat (2).
    // The outcome keeps the original number, and the receiver can still tell them apart.
    preBattleLose();
    return true;
}

// Also ends guild fights of whatever kind, wins included. The sound and the result page follow the
// recorded endType, not the fact that this method was called.
void CardBattleControl::onBattleTimeOver() {
    sendOutcome();
}

void CardBattleControl::preBattleLose() {
    PveBattleStatistics::getInstance()->setBattleHeroAttr({});
    preBattleLose_ture();
}

void CardBattleControl::preBattleLose_ture() {
    sendOutcome();
}

void CardBattleControl::handleBattleWinTrue() {
    sendOutcome();
}

// True means the dialogue is open and will call the continuation when it closes. False means the
// continuation has not been called and will not be, so the caller must go on by itself.
bool CardBattleControl::showEndDialogue(std::function<void()> then) {
    const auto& lines = _battle.sceneDef().endDialogue;
    if (!_dialogues || lines.empty()) return false;
    auto dialogue = eng::createNode<CardBattleDialogWnd>();
    if (!dialogue) return false;
    dialogue->setQuitCallback(std::move(then));
    _battle.addChild(dialogue, kDialogueZ);
    dialogue->setDlgContents(lines);
    return true;
}

// Returns true when the capture question is shown and the win has to wait for it. It is asked at
// most once per battle, and only when a capture was triggered and names a hero.
bool CardBattleControl::judgeIsBattleEnd_Ture() {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    if (_capturePrompted || !capture->isTriggerCapture() || capture->getCaptureHeroId().empty()) return false;
    _capturePrompted = true;
    BehaviorRecordInteract::getInstance()->sendBehavior(kCapturePromptBehaviour);
    const std::string heroId = capture->getCaptureHeroId();
    const auto* base = cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(heroId);
    // The defeated side is named by its leader: the scene's key enemy, else its first.
    std::string enemyName = capture->getEnemyHeroName();
    // A name the capture manager already holds gives way only to a key enemy. With no name held
    // and enemies A, B (key) and C, A is taken first, then B replaces it and the loop stops.
    for (const CardBattlePlayerDef* enemy : _battle.sceneDef().heroesOfTeam(kTeamEnemy))
        if (enemyName.empty() || enemy->isKey) {
            enemyName = enemy->name;
            if (enemy->isKey) break;
        }
    capture->setEnemyHeroName(enemyName);
    BattleMessageBox::setCapture({.enemyName = enemyName,
                                  .heroName = capture->getCaptureHeroName(),
                                  .heroId = heroId,
                                  .heroGrade = base ? base->pinJie : 1});
    // The answer can come after this battle is gone, so the callbacks hold the battle's address
    // and compare it with the current instance before using it, rather than capturing this
    // control.
    CardBattle* battle = &_battle;
    // Accepting sends no outcome from here: it marks the battle as won and raises the Capture
    // event with the hero's id. Declining takes up the ordinary win path again.
    auto accept = [battle] {
        if (CardBattle::getInstance() != battle) return;
        PveCaptureManager::getInstance()->setIsBattleWin(true);
        std::string id = PveCaptureManager::getInstance()->getCaptureHeroId();
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::Capture, &id);
    };
    auto decline = [battle] {
        if (CardBattle::getInstance() == battle && battle->getBattleCtrl())
            battle->getBattleCtrl()->preBattleWin_True();
    };
    if (MessageBoxKv::showDelay(kCapturePanelText, &_battle, MType::BattleMessageBox,
                                static_cast<BtnType>(BattleMessageBox::Kind::CaptureAsk), accept, decline))
        return true;
    // The panel could not be shown, so the caller confirms the win as if there had been no
    // capture.
    return false;
}

void CardBattleControl::preBattleWin_True() {
    if (_confirmingWin || _outcomeSent) return;
    // Set before the dialogue opens, so another call while the player is still reading cannot open
    // a second dialogue or confirm twice.
    _confirmingWin = true;
    // The last scene's end dialogue comes before the result.
    CardBattle* battle = &_battle;
    if (showEndDialogue([battle] {
            if (CardBattle::getInstance() == battle && battle->getBattleCtrl())
                battle->getBattleCtrl()->confirmWin();
        }))
        return;
    confirmWin();
}

void CardBattleControl::confirmWin() {
    // The first battle of a new lord ends with the inner court's opening before the result goes out.
    eng::Scene* running = eng::Director::get().getRunningScene();
    eng::Ptr<eng::Node> show = CardBattleGuide::announcesInnerCourt() && running
                                   ? eng::EffectLoader::load(kInnerCourtEffect)
                                   : nullptr;
    eng::Timeline* timeline = show ? eng::EffectLoader::timelineOf(show.get()) : nullptr;
    if (!timeline) {
        handleBattleWinTrue();
        return;
    }
    const eng::Size win = eng::Director::get().getWinSize();
    show->setPosition(win.width / 2, win.height / 2);
    running->addChild(show, kBannerZ);
    eng::Node* node = show.get();
    CardBattle* battle = &_battle;
    // The show hangs on the running scene rather than on the battle, hence the instance check
    // before the result is sent. Hiding the node first keeps its last frame from lingering until
    // the removal runs.
    timeline->setLastFrameCallFunc([battle, node] {
        node->setVisible(false);
        node->runAction(eng::RemoveSelf::create());
        if (CardBattle::getInstance() == battle && battle->getBattleCtrl())
            battle->getBattleCtrl()->handleBattleWinTrue();
    });
    timeline->play(kInnerCourtClip, false);
}

// The single exit for an outcome, whichever path leads here. The flag is set before the sender is
// called, so a repeated or nested call sends nothing more.
void CardBattleControl::sendOutcome() {
    if (_outcomeSent) return;
    _outcomeSent = true;
    const int kind = _outcome.endType;
    eng::AudioEngine::getInstance()->stopMusic(false);
    if (kind == kCardBattleWin)
        CardBattleMusicMgr::playWinSound_Card();
    else
        eng::AudioEngine::getInstance()->playEffect("music/Fail.ogg", false, 1, 0, 1);
    // The result goes to whoever started the battle; its answer shows the victory or the defeat. A battle
    // nobody waits on shows it at once.
    if (_sendResult)
        _sendResult(_outcome);
    else
        endBattle();
}

void CardBattleControl::gotoNextCardBattleScene(CardBattleSceneDef& next) {
    // The won scene's end dialogue first; the heroes go on when the player closes it.
    CardBattle* battle = &_battle;
    // Held by address through the dialogue, the wait and the clouds, so the stage must keep this
    // definition in place until the next battle is built.
    CardBattleSceneDef* following = &next;
    if (showEndDialogue([battle, following] {
            if (CardBattle::getInstance() == battle && battle->getBattleCtrl())
                battle->getBattleCtrl()->carryOver(*following);
        }))
        return;
    carryOver(next);
}

// Saves each hero's position, blood and auto skill, and writes the remaining tokens into the next
// scene's definition, where the next battle's startBattle picks them up.
void CardBattleControl::carryOver(CardBattleSceneDef& next) {
    _transfer.clear();
    auto* self = Card_BattleUserManager::getInstance()->selfTeam();
    if (self) {
        for (const auto& [position, hero] : self->heroes)
            _transfer[position] = {position, hero->heroId, std::max(0.0f, hero->hp()), hero->autoSkill};
        next.startTokens = self->generalTokens;
    }
    // After a short wait the clouds pass, and behind them the next scene of the stage is built with the
    // formation of that moment, each hero with what it carried.
    TollgateInfo* stage = _battle.getTollgateInfo();
    // The next scene may be built after the clouds have replaced this battle, so the build step
    // works on copies of the sender, the leave handler and the transfer table, and never on this
    // control.
    CardBattleResultSender sender = _sendResult;
    std::function<void()> onLeave = _battle.onLeave();
    CardBattleSceneDef* following = &next;
    auto build = [stage, sender, onLeave, following, transfer = _transfer] {
        if (CardBattle* finished = CardBattle::getInstance()) finished->tearDownForNext();
        // The formation has to be refreshed before the carried values are applied, as they are
        // written onto the heroes it puts in place.
        following->replaceSelfHeroes();
        for (auto& hero : following->heroes) {
            // Matched by formation position: if position 2 ended with 350 blood, the player's hero
            // now at position 2 starts with 350. A position without an entry keeps the values of
            // its definition.
            auto it = transfer.find(hero->position);
            if (hero->team != kTeamSelf || it == transfer.end()) continue;
            hero->setBlood(it->second.blood);
            hero->firstSkill = it->second.firstSkill;
        }
        eng::Ptr<CardBattle> nextBattle = CardBattle::createWithDef(*following, stage, sender);
        if (!nextBattle) {
            // Never left on the clouds: the player goes back where the battle was started from.
            if (onLeave) onLeave();
            return;
        }
        // Handed on like the sender, so that leaving works the same in each following scene of the
        // stage.
        nextBattle->setOnLeave(onLeave);
        eng::Director::get().replaceScene(nextBattle);
    };
    _battle.runAction(eng::Sequence::create({eng::Delay::create(kNextSceneWait), eng::Call::create([build] {
                                                 eng::Ptr<TransitionLayer> clouds =
                                                     TransitionLayer::create(build, "", true);
                                                 // Without the clouds the next scene is built
                                                 // directly, so the stage still goes on.
                                                 if (!clouds) return build();
                                                 eng::Director::get().replaceScene(clouds->createScene());
                                             })}));
}

// Shows the result page for the recorded outcome. It returns false before an ending was accepted,
// and also on a second call, because clearing _started lets the page open only once.
bool CardBattleControl::endBattle() {
    if (!_started || !_resultSent) return false;
    _started = false;
    if (_outcome.endType == kCardBattleWin)
        onBattleWin();
    else
        onBattleLose();
    return true;
}

// Without a running scene or a victory page, only the win effect plays and the battle's panel and
// notes stay as they are.
void CardBattleControl::onBattleWin() {
    UICommonInterface::playEffectOfCardBattle(kCardBattleWin);
    eng::Scene* running = eng::Director::get().getRunningScene();
    eng::Ptr<CardWinLayer> layer = running ? CardWinLayer::create(PveChapterType::Chapter) : nullptr;
    if (!layer) return;
    // The battle is over: its bottom panel, which stands above the victory page, would cover the page's
    // buttons once a long list of spoils pushes them down.
    if (CardEnergyControl* panel = _battle.getEnergyControl()) panel->setVisible(false);
    // Nor do the last blows' notes, which would rise behind the banner and the stars.
    if (CardBattleGround* ground = _battle.getBattleGround())
        for (const auto& [uid, card] : ground->cards())
            card->clearFloatingText();
    layer->setName(kWinLayerName);
    running->addChild(layer, CardWinLayer::kZOrder);
    layer->open();
}

void CardBattleControl::onBattleLose() {
    UICommonInterface::playEffectOfCardBattle(kCardBattleLose);
    if (eng::Ptr<BattleLoseLayer> lose = BattleLoseLayer::create()) {
        lose->setName(kLoseLayerName);
        lose->open();
    }
}
