/*
 * Carries a campaign battle from its stage's dialogue through the start, the rounds and the deaths
 * to a result, the next scene or the return to the scene below. Attaching a stage builds the win
 * control and the dialogs; the start then waits for the opening dialog to close. Deaths arrive
 * from the notification bus, are judged a frame later, and end either a pushed duel through
 * endDuel or a battle of its own through onBattleEnd. A finished battle first sends its result,
 * which sets _resultSent, and only then lets endBattle schedule the result page. The flags
 * _started, _ended, _resultSent and _leaving keep these steps from running twice or out of order,
 * so each must be set before the call that depends on it.
 */
#include "battle/pve/PveBattleControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/flow/Battle.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/BattleDialogWnd.h"
#include "battle/hud/controls/AutoFightControlLayer.h"
#include "battle/hud/controls/TimeControl.h"
#include "battle/items/ItemControlerManager.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/units/UnitsManager.h"
#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/anim/TimelineData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/ui/Button.h"
#include "features/guide/NewPlayerGuideLayer.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/result/BattleEndShowByTouch.h"
#include "features/pve/result/BattleLoseLayer.h"
#include "features/pve/result/BattleWinLayer.h"
#include "ui/MessageBoxKv.h"
#include "ui/transition/TransitionLayer.h"

namespace {
constexpr int kDialogZ = 20000;
constexpr const char* kNextBattleKey = "pveNextBattle";
constexpr const char* kDuelReturnKey = "pveDuelReturn";
constexpr const char* kBlowModeKey = "pendulumType";
constexpr int kBlowMode = 1;
// Copper is counted in units and sent multiplied out: a count of 3 goes to the server as 300.
constexpr int kCopperUnit = 100;
// Either of these two element ids marks the enemy that preStartBattle makes the current
// controller.
constexpr int kFirstMoverId = 1;
constexpr int kUnnamedId = -1;
constexpr int kDuelWon = 1, kDuelLost = -1, kDuelTied = 0;
// Written for a side that has fallen, which keeps it apart from the 0 that bloodOf gives when it
// cannot read a value.
constexpr int kNoBlood = -1;
constexpr int kTimeOverText = 10453; // the guild dungeon's time is over
constexpr int kBossDiedText = 10452; // the guild dungeon's boss has fallen
// The blow prompt that the guided first battle caches; it goes with the battle.
constexpr const char* kBlowPromptFile = "guides/tx_xinShouYinDaoShouDongChuiQiChuiQiB.csb";
// The reward terms are shown at the first round of a player who has not yet won the first stage.
constexpr int kFirstChapter = 1, kFirstMission = 1;

// Null when there is no current HUD or it is of another kind, so callers test the result before
// using it.
BattleControlLayer* hudLayer() {
    return dynamic_cast<BattleControlLayer*>(BattleHudView::current());
}

// A missing controller and a failed attribute read both give 0, so a 0 alone does not prove that
// the hero is dead.
int bloodOf(Controller* controller) {
    common::Value value;
    if (!controller || !controller->getAttribute(ClientAttributeType::Data, AttrXue, value)) return 0;
    return value.getInt(0);
}

std::vector<BattleDialogWnd::Line> linesOf(const std::vector<DialogueLine>& dialogue) {
    std::vector<BattleDialogWnd::Line> lines;
    for (const DialogueLine& line : dialogue)
        lines.emplace_back(line.speaker, line.text);
    return lines;
}

eng::Scheduler& scheduler() {
    return eng::Director::get().getScheduler();
}
} // namespace

// Only constructs the flow; init() still has to be called before it hears any battle event.
std::unique_ptr<PveBattleControl> PveBattleControl::create() {
    auto flow = std::make_unique<PveBattleControl>();
    return flow;
}

PveBattleControl::PveBattleControl() = default;

PveBattleControl::~PveBattleControl() {
    // Pending callbacks hold a raw pointer to this flow, so they must be cancelled before its
    // members go. This also drops a scene change or scene pop still waiting out kEndDelay.
    scheduler().unscheduleAllForTarget(this);
    eng::TimelineCache::get().remove(kBlowPromptFile);
    unregisteFunc();
    // A scene that holds a dialog as its child would keep it alive after this flow, along with a
    // quit callback that points back here. Removing it from its parent cuts that tie.
    if (_startDialog) _startDialog->removeFromParent();
    if (_endDialog) _endDialog->removeFromParent();
    if (_autoFight) _autoFight->removeFromParent();
}

bool PveBattleControl::init() {
    return registeFunc();
}

bool PveBattleControl::registeFunc() {
    BattleNotification* bus = BattleNotification::getInstance();
    bool ok = bus->registeEvent(BattleEventType::ElemDie, this,
                                [this](void* a, void* b, void* c) { onElemDiePre(a, b, c); });
    // The call stands left of "&& ok" so that it is made even after an earlier registration
    // failed; the other way round, one failure would skip the rest.
    ok = bus->registeEvent(BattleEventType::RoundBegin, this, [this](void* a, void* b, void* c) {
        onRoundBegin(a, b, c);
    }) && ok;
    ok = bus->registeEvent(BattleEventType::RoundEnd, this, [this](void* a, void* b, void* c) {
        onRoundEnd(a, b, c);
    }) && ok;
    DataChangeNotification* changes = DataChangeNotification::getInstance();
    // The auto-fight control starts the battle when it is switched at the start.
    changes->registe(DataChange::BattleAutoFight, this, [this] { startBattle(); });
    changes->registe(DataChange::GuildCopyTimeOver, this, [this] { handleTimeOver_GuildCopy(); });
    changes->registe(DataChange::GuildCopyBossDied, this, [this] { handleBossDie_GuildCopy(); });
    // The server's answer to the result reaches endBattle through the campaign handler.
    return ok;
}

// Handlers are dropped by owner, the same pointer that registeFunc passed, so a handler added
// there under this owner needs no extra line here.
void PveBattleControl::unregisteFunc() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteEvent(this);
    DataChangeNotification::getInstance()->unregiste(this);
}

void PveBattleControl::attachBattle(Battle* battle) {
    BattleControl::attachBattle(battle);
    if (battle && battle->getTollgate()) attachTollgate(battle->getTollgate());
}

// One scene means the battle stands alone; with two, the battle on top returns by popping itself.
bool PveBattleControl::isPushed() {
    return eng::Director::get().getSceneCount() > 1;
}

// May leave _win null, which is why its users test it. The win type is still written then, as
// None, so the statistics keep no value from an earlier battle.
void PveBattleControl::initBattleWinCtrl() {
    _win = PveWinControl::createWithTollgateInfo(_stage);
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    if (!_win) {
        stats->setBattleWinType(cscommon::BattleWinType::None);
        return;
    }
    // A met win condition ends the battle through the same onBattleEnd as a wiped-out side, so
    // both share one path to the result.
    _win->setCallback([this](BattleEndType type) { return onBattleEnd(type); });
    stats->setBattleWinType(_win->winType());
}

// Accepts a null stage, which leaves no dialogs. Both dialogs also stay null for a finished
// mission, and the start and the win then go straight on without them.
void PveBattleControl::attachTollgate(TollgateInfo* stage) {
    _stage = stage;
    initBattleWinCtrl();
    BattleSceneDef* scene = stage ? stage->getCurScene() : nullptr;
    if (!scene) return;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // Recorded before the finished-mission check below, so a replayed mission has its scene in the
    // statistics too.
    stats->insertScene(scene->sequence);
    const auto [chapter, mission] = stats->getCurMissionIdx();
    // A mission the player has finished before tells its story no more.
    if (PveScoreRecord::getInstance()->isMissionFinished(chapter, mission)) return;
    if (!scene->startDialogue.empty()) {
        _startDialog = BattleDialogWnd::create();
        if (_startDialog) {
            // The dialog stays out of any scene until onBattleStart adds it; the member pointer
            // keeps it alive meanwhile.
            _startDialog->removeFromParent();
            _startDialog->setDlgContents(linesOf(scene->startDialogue));
            _startDialog->setQuitCallback([this] { preStartBattle(); });
        }
        // The lines now live in the dialog. Emptying the definition keeps the same scene from
        // telling them again if it is attached once more.
        scene->startDialogue.clear();
    }
    if (!scene->endDialogue.empty()) {
        _endDialog = BattleDialogWnd::create();
        if (_endDialog) {
            _endDialog->removeFromParent();
            _endDialog->setDlgContents(linesOf(scene->endDialogue));
            // showEndDialog replaces this callback with its own before it opens the dialog.
            if (stage->isCanGotoNextScene()) _endDialog->setQuitCallback([this] { gotoNextBattle(); });
        }
    }
}

// True means that the start is under way, not that the battle runs: with a dialog, preStartBattle
// comes only when the player closes it.
bool PveBattleControl::onBattleStart() {
    if (_started) return false;
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (_startDialog && scene) {
        scene->addChild(_startDialog, kDialogZ);
        _startDialog->setVisible(true);
        _startDialog->open();
    } else {
        preStartBattle();
    }
    return true;
}

bool PveBattleControl::preStartBattle() {
    UserControlerManager* manager = battleUsers();
    if (_started || !manager) return false;
    // The enemy that moves first: the first of the scene's enemies.
    ElementsUidMaker* uids = ElementsUidMaker::getInstance();
    for (Controller* controller : manager->getControlers()) {
        const int uid = controller->getHCtrl();
        int elementId = 0;
        // The tests run in order: the team first, then the uid maker's presence, then the lookup.
        // A controller whose lookup fails is skipped, so elementId is compared only after it was
        // filled in.
        if (ElementsUidMaker::teamOfUid(uid) != TeamCapturable || !uids || !uids->getElemId(uid, elementId))
            continue;
        if (elementId == kFirstMoverId || elementId == kUnnamedId) {
            manager->initCurControler(uid);
            break;
        }
    }
    // Runs after the choice above, and also when no enemy matched; the current controller is then
    // left as it was.
    return BattleControl::preStartBattle();
}

void PveBattleControl::judgeStart() {
    // Stages and bandit lairs let the player hand his hero to the computer; the other modes do not.
    const PveChapterType chapter = PveBattleStatistics::getInstance()->getPveChapterType();
    eng::Scene* scene = eng::Director::get().getRunningScene();
    // The test on _autoFight keeps a repeated call from stacking a second switch on the scene.
    if (!_autoFight && scene &&
        (chapter == PveChapterType::Chapter || chapter == PveChapterType::BanditSuppression)) {
        _autoFight = AutoFightControlLayer::create();
        if (_autoFight) {
            _autoFight->setVisible(true);
            scene->addChild(_autoFight, AutoFightControlLayer::kSceneZ);
        }
    }
    startBattle();
}

bool PveBattleControl::startBattle() {
    // Both judgeStart and the auto-fight notification lead here. When the base refuses, the start
    // time and the win control stay untouched.
    if (!BattleControl::startBattle()) return false;
    _startedAt = eng::clock().nowSeconds();
    if (_win) _win->startAction();
    return true;
}

// The win control steps last, after the items and unit parts have moved on by the same amount.
void PveBattleControl::step(float rounds) {
    if (auto* items = ItemControlerManager::current()) items->step(rounds);
    unitparts::stepRound(rounds);
    if (_win) _win->step(rounds);
}

void PveBattleControl::onRoundBegin(void* a, void* b, void* c) {
    if (_roundCount == 0 && !PveScoreRecord::getInstance()->isMissionFinished(kFirstChapter, kFirstMission))
        if (BattleControlLayer* layer = hudLayer())
            if (auto* guide = dynamic_cast<NewPlayerGuideLayer*>(layer->getnewPlayerGuideLayer()))
                guide->showLayerByType(NewPlayerGuideLayer::Goals, 0);
    if (_win) _win->onRoundBegin(a, b, c);
}

void PveBattleControl::onRoundEnd(void* a, void* b, void* c) {
    // Clears the collision damage so that the next turn does not begin with the last one's total.
    if (ElementsControlerManager* controls = ElementsControlerManager::getInstance())
        controls->setCollisionHurt(0);
    // Takes the index of the round just ended, so it must come before the increment. After the
    // first round _preRound goes from -1 to 0, _roundCount from 0 to 1, and getCurRound() from 0
    // to 1.
    _preRound = _roundCount;
    ++_roundCount;
    // The next turn gets the scene's time per round (none when the scene sets no limit).
    if (BattleControlLayer* layer = hudLayer())
        if (TimeControl* time = layer->getTimeCtrl()) time->restartRoundClock();
    if (_win) _win->onRoundEnd(a, b, c);
}

void PveBattleControl::onElemDiePre(void*, void*, void* arg) {
    if (!arg) return;
    // Judged on the next frame, after the physics step that caused the death.
    ElemDieInfo info = *static_cast<const ElemDieInfo*>(arg);
    // The delayed copy must not carry the sender's completion callback into the next frame. The
    // copy itself is needed because the sender's record may be gone by then.
    info.onDone = nullptr;
    // The uid in the key gives each death its own entry: uids 12 and 15 falling in one frame are
    // scheduled as pveDeath12 and pveDeath15.
    scheduler().scheduleOnce([this, info](float) { onElemDie(info); }, this, 0,
                             "pveDeath" + std::to_string(info.uid));
}

int PveBattleControl::ownBlood() const {
    UserControlerManager* manager = battleUsers();
    return manager ? bloodOf(manager->getSelf()) : 0;
}

// Does nothing once endBattle has cleared _started, so deaths after the result no longer count.
void PveBattleControl::onElemDie(const ElemDieInfo& info) {
    UserControlerManager* manager = battleUsers();
    if (!_started || !manager) return;
    BattleSceneDef* scene = _stage ? _stage->getCurScene() : nullptr;
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    if (Controller* self = manager->getSelf(); self && info.uid != self->getHCtrl()) {
        // The sign of the element id is dropped, so -1 is recorded as 1.
        if (scene) PveBattleStatistics::getInstance()->insertEnemy(scene->sequence, std::abs(info.elementId));
        capture->setEnemyLastPos({info.x, info.y});
        if (_captureMode && info.uid == capture->getCaptureHeroUid()) capture->setIsCaptureHeroDie(true);
    }
    // The capture fight that the card battle pushed after its won stage is settled by its own rule.
    if (isPushed() && capture->getIsBattleWin()) {
        // Returns whatever the outcome, so the ordinary side judgement and the win control below
        // do not see deaths of this fight.
        judgeCaptureFight();
        return;
    }
    const bool ownGone = manager->isFirendsEmpty();
    const bool enemiesGone = manager->isEnemysEmpty();
    if (ownGone || enemiesGone) {
        // Both sides empty is a Tie: with the own side gone, the enemies decide between Tie and
        // Lose.
        const BattleEndType type = !ownGone      ? BattleEndType::Win
                                   : enemiesGone ? BattleEndType::Tie
                                                 : BattleEndType::Lose;
        // A duel stands over the card battle's scene and returns to it; a battle of its own reports.
        if (isPushed())
            endDuel(type);
        else
            onBattleEnd(type);
    }
    if (_win) {
        // The win control takes an untyped, writable pointer, so it gets a local copy rather than
        // the caller's const record. It is told of the death even when the side judgement above
        // has just ended the battle.
        ElemDieInfo copy = info;
        _win->onElemDie(nullptr, nullptr, &copy);
    }
}

void PveBattleControl::disableBackButton() {
    if (BattleControlLayer* layer = hudLayer())
        if (eng::Button* back = layer->getBtnBackToCardBattle()) back->setTouchEnabled(false);
}

// The loser's blood is written as -1 and the winner's as it stands: a win with 340 left stores 340
// for the player and -1 for the enemy, and a tie stores -1 for both.
void PveBattleControl::endDuel(BattleEndType type) {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setIsBackFromDanTiao(true);
    UserControlerManager* manager = battleUsers();
    if (type == BattleEndType::Win) {
        stats->changeSelfBloodInfo(ownBlood());
        stats->changeEnemyBloodInfo(kNoBlood);
    } else if (type == BattleEndType::Lose) {
        const auto enemies = manager ? manager->getEnemys() : std::vector<Controller*>{};
        // Only the first remaining enemy is read; with none left the side counts as fallen.
        stats->changeEnemyBloodInfo(enemies.empty() ? kNoBlood : bloodOf(enemies.front()));
        stats->changeSelfBloodInfo(kNoBlood);
    } else {
        stats->changeSelfBloodInfo(kNoBlood);
        stats->changeEnemyBloodInfo(kNoBlood);
    }
    disableBackButton();
    stopBattle();
    // Set before the delayed pop, so that a guild notice arriving within those two seconds cannot
    // pop a second scene.
    _ended = true;
    if (_win) _win->stopAction();
    const int tip = type == BattleEndType::Win    ? kDuelWon
                    : type == BattleEndType::Lose ? kDuelLost
                                                  : kDuelTied;
    scheduler().scheduleOnce(
        [tip](float) {
            // The win tip is written just before the pop. The callback captures the tip alone and
            // touches nothing of this flow.
            PveBattleStatistics::getInstance()->setWinTip(tip);
            eng::Director::get().popScene();
        },
        this, kEndDelay, kDuelReturnKey);
}

bool PveBattleControl::onBattleEnd(BattleEndType type) {
    const bool ended = BattleControl::onBattleEnd(type);
    // The conditions stop being watched even when the base did not accept the end.
    if (_win) _win->stopAction();
    return ended;
}

// Stores the end type and scene time first, then hands over to the step for that type. A stage
// whose capture hero is fought can pass through here twice, once for the won scene and once for
// the capture fight.
bool PveBattleControl::preEndBattle(BattleEndType type) {
    if (!_started) return false;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // The battle's own time, as its clock showed it (pauses left out); the wall clock without a HUD.
    int seconds = static_cast<int>(eng::clock().nowSeconds() - _startedAt);
    if (BattleControlLayer* layer = hudLayer())
        if (TimeControl* time = layer->getTimeCtrl()) seconds = time->getElapsed();
    if (BattleSceneDef* scene = _stage ? _stage->getCurScene() : nullptr)
        stats->setSceneTime(scene->sequence, seconds);
    // With a capture hero on the field every end is a win of the stage, unless the player escaped.
    if (_captureMode && !PveCaptureManager::getInstance()->getIsEscapeFromPve()) type = BattleEndType::Win;
    stats->setBattleEndType(type);
    if (const int copper = stats->getGainCopperNum(); copper * kCopperUnit > 0) {
        PveDataInteract::getInstance()->sendPveGainGuideCopper(copper * kCopperUnit);
        // Reset after sending, so a second end of the same stage does not send the copper again.
        stats->setGainCopperNum(0);
    }
    if (type == BattleEndType::Win) preBattleWin();
    if (type == BattleEndType::Lose) preBattleLose();
    if (type == BattleEndType::Tie) preBattleTie();
    return true;
}

void PveBattleControl::preBattleLose() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setBattleHeroAttr(cscommon::WuJiangAttribute());
    eng::AudioEngine::getInstance()->playEffect(kLoseSound);
    // A tie arrives here too and is overwritten as Lose, so endBattle later takes its Lose branch
    // for both.
    stats->setBattleEndType(BattleEndType::Lose);
    PveDataInteract::getInstance()->sendPveLoseMsg(stats->getLoseOrTieStatistics());
    // Opens the gate in endBattle, which refuses to act until a result has gone out.
    _resultSent = true;
}

// Takes one of three ways: on to the stage's next scene without sending a result, settling a
// capture fight that was already asked for, or closing the last scene, where a capture hero may
// still step out before the win is sent.
void PveBattleControl::preBattleWin() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    if (_stage) _stage->clearCurSceneEndDialog();
    eng::AudioEngine::getInstance()->playEffect(kWinSound);
    UserControlerManager* manager = battleUsers();
    Controller* self = manager ? manager->getSelf() : nullptr;
    cscommon::WuJiangAttribute sum;
    // In capture mode the attributes stay at their defaults; the hero's state was stored when the
    // stage itself was won.
    if (self && !_captureMode) {
        sum.data = self->getDataCtrl()->getDataAttribute();
        sum.rigid = self->getRigidCtrl()->getRigidAttribute();
    }
    // gotoNextScene moves the stage forward, so from here getCurScene() means the next scene. That
    // is why the hero's state can be written into its players below.
    if (_stage && _stage->isCanGotoNextScene() && _stage->gotoNextScene()) {
        // The hero carries its blood and attributes into the next scene.
        if (BattleSceneDef* next = _stage->getCurScene())
            for (BattlePlayerDef& player : next->players)
                if (player.team == TeamSelf) {
                    player.hero.attribute.data = sum.data;
                    player.hero.attribute.rigid = sum.rigid;
                }
        if (_endDialog) {
            showEndDialog([this] { gotoNextBattle(); });
        } else {
            gotoNextBattle();
        }
        return;
    }
    if (_captureAsked) {
        // The capture fight after the won stage is over: the win goes out once its outcome was shown.
        handleCaptureResult(rollCaptureAfterWin(), [this] { sendBattleEndInfo(); });
        return;
    }
    // Skipped in capture mode, so the blood, pick count and times sent later are those of the won
    // stage and not of the capture fight.
    if (!_captureMode) {
        const float before = stats->getPreHeroAttr().data.xue.max;
        // Measured against the larger of the earlier and the present maximum: with 1000 before,
        // 800 now and 400 left, the fraction is 0.4 and not 0.5. Negative blood counts as 0, and a
        // maximum of 0 gives 0 instead of a division by zero.
        const float maximum = std::max(before, sum.data.xue.max);
        const float fraction = maximum > 0 ? std::max(0.0f, sum.data.xue.value) / maximum : 0.0f;
        if (BattleSceneDef* scene = _stage ? _stage->getCurScene() : nullptr)
            stats->setSceneBloodLeftPercent(scene->sequence, fraction);
        stats->setBattleHeroAttr(sum);
        // Kept in members because the win may go out much later, after the end dialog or a capture
        // fight.
        _pickCount = stats->getPickCnt();
        _winTimes.clear();
        for (const auto& [index, record] : stats->getWinStatistics())
            _winTimes.emplace_back(index, record.time);
    }
    const bool capture = bringOutCaptureHero();
    if (_endDialog) {
        if (!capture) stats->setBattleEndType(BattleEndType::Win);
        // The capture question, or the sending of the win, waits until the player has closed the
        // dialog.
        showEndDialog([this, capture] { capture ? selectIsCaptureHero() : sendBattleEndInfo(); });
    } else if (capture) {
        selectIsCaptureHero();
    } else {
        sendBattleEndInfo();
    }
}

void PveBattleControl::showEndDialog(std::function<void()> then) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    // Without a dialog or a scene to show it on, the next step runs at once, so the flow does not
    // wait for a close that cannot come.
    if (!_endDialog || !scene) {
        then();
        return;
    }
    _endDialog->setQuitCallback(std::move(then));
    if (!_endDialog->getParent()) scene->addChild(_endDialog, kDialogZ);
    _endDialog->setVisible(true);
    _endDialog->open();
}

void PveBattleControl::sendBattleEndInfo() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // endBattle picks the result page from this stored type, so it must read Win by the time the
    // server answers.
    stats->setBattleEndType(BattleEndType::Win);
    const bool blow = MyUserDefault::getInstance()->getIntegerForKey(kBlowModeKey) == kBlowMode;
    PveDataInteract::getInstance()->sendPveWinMsg(_pickCount, _winTimes, stats->getBloodLeftPercent(),
                                                  static_cast<int>(stats->getBattleWinType()), blow);
    _resultSent = true;
}

// Needs a running battle and a sent result. Clearing _started makes a second call return false, so
// one battle schedules its result page once.
bool PveBattleControl::endBattle() {
    if (!_started || !_resultSent) return false;
    _started = false;
    scheduler().scheduleOnce(
        [this](float) {
            PveCaptureManager::getInstance()->setIsSelfDie(false);
            // The type is read when the delay is over, not when it was scheduled, so the last
            // value stored counts.
            switch (PveBattleStatistics::getInstance()->getBattleEndType()) {
            case BattleEndType::Win:
                onBattleWin();
                break;
            case BattleEndType::Lose:
                onBattleLose();
                break;
            case BattleEndType::Tie:
                onBattleTie();
                break;
            default:
                break;
            }
        },
        this, kEndDelay, kEndDelayKey);
    return true;
}

void PveBattleControl::onBattleWin() {
    // The victory page of the mode; its continue leads back to the mode's screen. Without a page the
    // battle still ends there.
    if (BattleWinLayer::createByType(PveBattleStatistics::getInstance()->getPveChapterType())) return;
    if (eng::Scene* scene = eng::Director::get().getRunningScene())
        BattleEndShowByTouch::showPlayed(BattleEndShowByTouch::Continue, scene, kEndDelay);
}

void PveBattleControl::onBattleLose() {
    if (eng::Ptr<BattleLoseLayer> lose = BattleLoseLayer::create()) lose->open();
}

void PveBattleControl::gotoNextBattle() {
    // The callbacks below capture the stage and not this flow, because the transition scene
    // replaces the battle and the flow may be gone when they run. The stage itself must live until
    // the next battle is made.
    TollgateInfo* stage = _stage;
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    BattleSceneDef* next = stage ? stage->getCurScene() : nullptr;
    // Adds the capture hero only if the scene has none yet, so a repeated call does not put him in
    // twice.
    if (next && !capture->getCaptureHeroId().empty() &&
        std::none_of(next->players.begin(), next->players.end(),
                     [](const BattlePlayerDef& p) { return p.isCaptureHero; })) {
        // The stage's capture hero waits off the field in the next scene, to step on once it is won.
        for (const BattlePlayerDef& player : next->players)
            if (player.team == TeamCapturable) {
                // The name comes from the scene's first capturable player, taken before the
                // capture hero joins the same list and team.
                capture->setEnemyHeroName(player.name);
                break;
            }
        BattlePlayerDef hero;
        if (hero.initWithHeroInfo(capture->getCaptureHeroSpriteId(), capture->getCaptureHeroLv(),
                                  TeamCapturable, true)) {
            hero.setIsCaptureHero(true);
            next->players.push_back(std::move(hero));
        }
    }
    scheduler().scheduleOnce(
        [stage](float) {
            auto transition = TransitionLayer::create(
                [stage] {
                    BattleSceneDef* next = stage ? stage->getCurScene() : nullptr;
                    eng::Ptr<Battle> battle =
                        next ? Battle::createWithDef(*next, BattleType::Pve, stage) : nullptr;
                    if (battle) eng::Director::get().replaceScene(battle);
                },
                "", true);
            if (transition) eng::Director::get().replaceScene(transition->createScene());
        },
        this, kEndDelay, kNextBattleKey);
}

void PveBattleControl::handleTimeOver_GuildCopy() {
    noticeAndBack(kTimeOverText);
}

void PveBattleControl::handleBossDie_GuildCopy() {
    noticeAndBack(kBossDiedText);
}

void PveBattleControl::noticeAndBack(int textId) {
    // A duel that has already ended, or is leaving on the first notice, goes back on its own way; the
    // card battle hears the notice again once it is on screen.
    eng::Scene* running = eng::Director::get().getRunningScene();
    if (!_battle || running != static_cast<eng::Scene*>(_battle) || _ended || _leaving) return;
    // Only the first notice counts: if the time runs out and the boss falls while the box is open,
    // the second notice is dropped.
    _leaving = true;
    const std::string text = ChineseCfg::getInstance()->getChinese(textId);
    // The notice stands on the battle's scene and goes with it; closed early or on its own, it leads back.
    auto back = [this] {
        // The current battle is compared first because the box may close after another battle has
        // taken over; the flow's members are used only if it is still the current one.
        if (BattleControl::getCurrent() == this) backToCardBattle();
    };
    // The same callback serves both ways of closing. Should both fire, the second stops at _ended
    // in backToCardBattle. If no box could be shown, the return happens at once.
    if (!MessageBoxKv::showDelay(text, running, MType::MessageBox, BtnType::AutoClose, back, back))
        backToCardBattle();
}

// Unlike endDuel it writes no -1: both sides keep the blood they have, for example 120 and 75. It
// has to run while the controllers can still be read, so backToCardBattle calls it before
// stopBattle.
void PveBattleControl::keepDuelBloods(UserControlerManager& manager) {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    for (Controller* controller : manager.getControlers()) {
        if (ElementsUidMaker::teamOfUid(controller->getHCtrl()) == TeamSelf)
            stats->changeSelfBloodInfo(bloodOf(controller));
        else
            stats->changeEnemyBloodInfo(bloodOf(controller));
    }
    stats->setIsBackFromDanTiao(true);
}

void PveBattleControl::backToCardBattle() {
    if (_ended) return; // the duel's own return is on its way
    UserControlerManager* manager = battleUsers();
    // With no controls or users left there is no blood to read, so the scene is popped without
    // touching the statistics.
    if (!ElementsControlerManager::getInstance() || !manager) {
        stopBattle();
        _ended = true;
        eng::Director::get().popScene();
        return;
    }
    keepDuelBloods(*manager);
    disableBackButton();
    stopBattle();
    _ended = true;
    if (_win) _win->stopAction();
    // A broken-off duel reports the tie value 0, though both heroes may still stand. The pop
    // follows at once, without endDuel's delay, and comes last because this battle's scene leaves
    // with it.
    PveBattleStatistics::getInstance()->setWinTip(kDuelTied);
    eng::Director::get().popScene();
}
