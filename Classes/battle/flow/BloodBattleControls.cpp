/*
 * Carries the result of a blood battle or bandit suppression fight from the last blow to the
 * server and on to the result window. A win first tries to enter the stage's next scene with the
 * hero's attributes; on the last scene it stores the statistics and sends the win, while a loss is
 * sent straight away. The server's answer arrives as a data change event that calls endBattle. The
 * bandit flow reuses this path and replaces the sending, the answer it listens for, the attributes
 * carried over and the window.
 */
#include "battle/flow/BloodBattleControls.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/JFDiaoLuoControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "data/stage/TollgateInfo.h"
#include "engine/audio/AudioEngine.h"
#include "features/pve/JFDataInteract.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/PveXZDataInteract.h"
#include "features/pve/result/BattleLoseLayer.h"
#include "features/pve/result/BattleWinLayer.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

#include <algorithm>

namespace {
constexpr const char* kWinMusic = "music/winmusic.mp3";
constexpr const char* kLoseMusic = "music/losemusic.mp3";
constexpr int kWin = 0, kLose = 1; // the bandit suppression's results
constexpr float kPercent = 100.0f;

} // namespace

std::unique_ptr<HRDBattleControl> HRDBattleControl::create() {
    return std::make_unique<HRDBattleControl>();
}

HRDBattleControl::~HRDBattleControl() {
    // Named with its class because a virtual call in a destructor stops at this class anyway. The
    // bandit flow has no version of its own, and its listeners are registered under the same
    // object, so this removes them as well.
    HRDBattleControl::unregisteFunc();
}

bool HRDBattleControl::registeFunc() {
    BattleNotification* bus = BattleNotification::getInstance();
    // Deaths are judged at once; neither round begins nor the auto-fight switch concern these modes.
    bool ok = bus->registeEvent(BattleEventType::ElemDie, this, [this](void*, void*, void* arg) {
        if (arg) onElemDie(*static_cast<const ElemDieInfo*>(arg));
    });
    // The call stands before "&& ok" so that round ends are registered even if the death listener
    // was refused.
    ok = bus->registeEvent(BattleEventType::RoundEnd, this, [this](void* a, void* b, void* c) {
        onRoundEnd(a, b, c);
    }) && ok;
    // The server's answer to the result: the window follows.
    DataChangeNotification::getInstance()->registe(DataChange::BloodBattleEnded, this,
                                                   [this] { endBattle(); });
    return ok;
}

void HRDBattleControl::unregisteFunc() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteEvent(this);
    DataChangeNotification::getInstance()->unregiste(this);
}

void HRDBattleControl::onRoundEnd(void*, void*, void*) {
    // The round end neither times the HUD nor reaches the win conditions here.
    if (ElementsControlerManager* controls = ElementsControlerManager::getInstance())
        controls->setCollisionHurt(0);
    // The previous number is saved before counting on: at the end of round 3 with _rounds at 3,
    // _preRound becomes 3 and _rounds 4.
    _preRound = _rounds;
    ++_rounds;
}

// Reads data and physics attributes from the live controller, so it must be called while the own
// hero still exists. Without one, the result is a default-constructed record.
cscommon::WuJiangAttribute HRDBattleControl::ownAttributes() const {
    cscommon::WuJiangAttribute sum;
    UserControlerManager* manager = battleUsers();
    if (Controller* self = manager ? manager->getSelf() : nullptr) {
        sum.data = self->getDataCtrl()->getDataAttribute();
        sum.rigid = self->getRigidCtrl()->getRigidAttribute();
    }
    return sum;
}

cscommon::WuJiangAttribute HRDBattleControl::carriedAttributes(const cscommon::WuJiangAttribute& own) {
    return own;
}

bool HRDBattleControl::enterNextScene(const cscommon::WuJiangAttribute& own) {
    // The order matters: the stage is asked whether it can go on before it is told to, and a
    // failure at either step makes the caller treat this scene as the last.
    if (!_stage || !_stage->isCanGotoNextScene() || !_stage->gotoNextScene()) return false;
    const cscommon::WuJiangAttribute carried = carriedAttributes(own);
    if (BattleSceneDef* next = _stage->getCurScene())
        for (BattlePlayerDef& player : next->players)
            if (player.team == TeamSelf) {
                // The attributes are written into the next scene's definition before
                // gotoNextBattle is called, for each player of the own team.
                player.hero.attribute.data = carried.data;
                player.hero.attribute.rigid = carried.rigid;
            }
    // With an end dialog the next battle waits for its callback. The function returns true in both
    // cases, so the caller sends no result between scenes.
    if (_endDialog)
        showEndDialog([this] { gotoNextBattle(); });
    else
        gotoNextBattle();
    return true;
}

void HRDBattleControl::preBattleWin() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    if (_stage) _stage->clearCurSceneEndDialog();
    // Taken before enterNextScene, which moves the stage on and hands these values to the next
    // scene.
    const cscommon::WuJiangAttribute own = ownAttributes();
    if (enterNextScene(own)) return;
    // The last scene: the blood left of the maximum the hero had before the battle.
    const float before = stats->getPreHeroAttr().data.xue.max;
    // Blood of 500 out of an earlier maximum of 2000 gives 0.25. Blood below zero counts as zero,
    // and a maximum of zero gives 0 instead of a division by zero.
    const float fraction = before > 0 ? std::max(0.0f, own.data.xue.value) / before : 0.0f;
    if (BattleSceneDef* scene = _stage ? _stage->getCurScene() : nullptr)
        stats->setSceneBloodLeftPercent(scene->sequence, fraction);
    stats->setBattleHeroAttr(own);
    eng::AudioEngine::getInstance()->playEffect(kWinMusic);
    // Stored before the result is sent, because the bandit flow's endBattle reads it to choose the
    // window once the answer arrives.
    stats->setBattleEndType(BattleEndType::Win);
    if (_endDialog)
        showEndDialog([this, fraction] { sendWin(fraction); });
    else
        sendWin(fraction);
}

void HRDBattleControl::preBattleLose() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // A loss stores default attributes in place of the hero's remaining ones.
    stats->setBattleHeroAttr(cscommon::WuJiangAttribute());
    eng::AudioEngine::getInstance()->playEffect(kLoseMusic);
    stats->setBattleEndType(BattleEndType::Lose);
    sendLose();
}

void HRDBattleControl::sendWin(float bloodLeftFraction) {
    // The server call takes a percentage, so a fraction of 0.25 is sent as 25.
    PveXZDataInteract::getInstance()->sendPveXZWin(bloodLeftFraction * kPercent);
    _resultSent = true;
}

void HRDBattleControl::sendLose() {
    PveXZDataInteract::getInstance()->sendPveXZLose();
    _resultSent = true;
}

std::unique_ptr<JFBattleControl> JFBattleControl::create() {
    return std::make_unique<JFBattleControl>();
}

JFBattleControl::~JFBattleControl() {
    // The purse control is a single shared object that init creates, so it ends with this flow.
    JFDiaoLuoControl::destroy();
}

bool JFBattleControl::init() {
    if (!registeFunc()) return false;
    return JFDiaoLuoControl::create() != nullptr;
}

// Replaces the blood battle's registration and does not call it, since this mode waits for
// BanditGainsReceived and not for BloodBattleEnded.
bool JFBattleControl::registeFunc() {
    BattleNotification* bus = BattleNotification::getInstance();
    bool ok = bus->registeEvent(BattleEventType::ElemDie, this, [this](void*, void*, void* arg) {
        if (arg) onElemDie(*static_cast<const ElemDieInfo*>(arg));
    });
    ok = bus->registeEvent(BattleEventType::RoundEnd, this, [this](void* a, void* b, void* c) {
        onRoundEnd(a, b, c);
    }) && ok;
    DataChangeNotification::getInstance()->registe(DataChange::BanditGainsReceived, this,
                                                   [this] { endBattle(); });
    return ok;
}

// The renewal goes through the live controller, and the attributes are then read again because the
// ones passed in predate it. A share of 0.3 with a maximum of 1000 adds 300 blood. Without a
// controller or configuration the hero goes on unchanged.
cscommon::WuJiangAttribute JFBattleControl::carriedAttributes(const cscommon::WuJiangAttribute& own) {
    // Between scenes the hero gets back the line's share of his maximum blood.
    UserControlerManager* manager = battleUsers();
    Controller* self = manager ? manager->getSelf() : nullptr;
    JFModelBaseConfig* cfg = JFModelBaseConfig::getInstance();
    if (!self || !cfg) return own;
    const float share = cfg->getBloodResume(cfg->getCurLine(), cfg->getCurSequence());
    self->setAttribute(ClientAttributeType::Data, AttrXueAdd,
                       common::Value::ofReal(share * own.data.xue.max));
    cscommon::WuJiangAttribute renewed;
    renewed.data = self->getDataCtrl()->getDataAttribute();
    renewed.rigid = self->getRigidCtrl()->getRigidAttribute();
    return renewed;
}

// The fraction of blood left is not used here; the server is told only that the fight was won.
void JFBattleControl::sendWin(float) {
    JFDataInteract::getInstance()->sendEnd(kWin);
    _resultSent = true;
    waitForGains();
}

void JFBattleControl::sendLose() {
    JFDataInteract::getInstance()->sendEnd(kLose);
    _resultSent = true;
    waitForGains();
}

void JFBattleControl::waitForGains() {
    // The field has stopped and the result page needs the server's gains: the player sees the wait
    // rather than a still field, and a server that never answers ends it with a message.
    WaitingFor::show(
        {.success = DataChange::BanditGainsReceived, .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

bool JFBattleControl::endBattle() {
    // The window opens as soon as the server answered; the battle stays started behind it.
    if (PveBattleStatistics::getInstance()->getBattleEndType() == BattleEndType::Win) {
        BattleWinLayer::createByType(PveChapterType::BanditSuppression);
    } else if (eng::Ptr<BattleLoseLayer> lose = BattleLoseLayer::create()) {
        lose->open();
    }
    return true;
}
