// The capture parts of the PvE flow: the capture fight that the card battle pushes after a won stage, and
// the capture hero who steps onto a real-time stage's field once its last scene is won, with the question,
// the outcome shown to the player and the way on.

#include "battle/pve/PveBattleControl.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/elements/Hero.h"
#include "battle/pve/CaptureOpening.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/hero/HeroTables.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "features/social/guild/GuildCopyManager.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr int kCaptureKilledBehaviour = 906;
constexpr int kCaptureTakenBehaviour = 907;
// The capture panels show their own texts; the battle dialog still asks for one.
constexpr const char* kCapturePanelText = "11";
constexpr const char* kTakenGround = "zzz.png";
constexpr int kTakenGroundZ = 30;
constexpr int kPortraitZ = 600;
constexpr float kPortraitTurnSeconds = 0.25f;
constexpr float kPortraitTurn = 180;
constexpr float kPortraitFlight = 1.5f;
constexpr eng::Vec2 kPortraitGoal{211, 67};
constexpr float kPortraitScale = 0.4f;

UserControlerManager* users() {
    ElementsControlerManager* controls = ElementsControlerManager::getInstance();
    return controls ? controls->getUserControlManager() : nullptr;
}

int gradeOf(const std::string& heroId) {
    const auto* base = cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(heroId);
    return base ? base->pinJie : 1;
}

// What the capture panels name: the defeated side's leader and the hero who may be taken.
void fillCapturePanel(bool caught) {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    BattleMessageBox::setCapture({.enemyName = capture->getEnemyHeroName(),
                                  .heroName = capture->getCaptureHeroName(),
                                  .heroId = capture->getCaptureHeroId(),
                                  .heroGrade = gradeOf(capture->getCaptureHeroId()),
                                  .caught = caught,
                                  .ownHeroDied = capture->getIsSelfDie()});
}

// The taken hero's portrait spins from where he fell into the corner of the screen.
void playTakenShow(eng::Scene& scene) {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    if (auto ground = eng::Sprite::create(kTakenGround)) {
        ground->setAnchorPoint({0, 0});
        ground->setPosition({0, 0});
        scene.addChild(ground, kTakenGroundZ);
    }
    auto portrait = eng::Sprite::create(capture->getCaptureHeroSpriteId() + ".png");
    if (!portrait) return;
    const PveCaptureManager::Point fell = capture->getEnemyLastPos();
    eng::Vec2 at{fell.x, fell.y};
    if (BattleGroundView* view = BattleGroundView::current())
        if (eng::Node* field = view->groundNode()) at = field->convertToWorldSpace(at);
    portrait->setPosition(at);
    scene.addChild(portrait, kPortraitZ);
    portrait->runAction(eng::Forever::create(eng::RotateBy::create(kPortraitTurnSeconds, kPortraitTurn)));
    portrait->runAction(eng::Parallel::create({eng::MoveTo::create(kPortraitFlight, kPortraitGoal),
                                               eng::ScaleTo::create(kPortraitFlight, kPortraitScale)}));
}
} // namespace

bool PveBattleControl::judgeCaptureFight() {
    if (_captureHandled) return true;
    UserControlerManager* manager = users();
    if (!manager) return false;
    const bool ownGone = manager->isFirendsEmpty();
    const bool enemiesGone = manager->isEnemysEmpty();
    if (!ownGone && !enemiesGone) return false;
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    capture->setIsSelfDie(ownGone);
    bool success = false;
    const bool guildFight = GuildCopyManager::exists() && GuildCopyManager::getInstance()->isGuildFight;
    if (!ownGone && !guildFight) {
        BehaviorRecordInteract::getInstance()->sendBehavior(kCaptureKilledBehaviour);
        capture->setIsCaptureHeroDie(true);
        success = capture->isSuccCaptureHero(PveBattleStatistics::getInstance()->getCurMissionIdx(),
                                             capture->getCaptureHeroId());
    }
    stopBattle();
    _ended = true;
    if (_win) _win->stopAction();
    _captureHandled = true;
    handleCaptureResult(success, [this] { handleBackCardBattle(); });
    return true;
}

bool PveBattleControl::bringOutCaptureHero() {
    UserControlerManager* manager = users();
    BattleSceneDef* scene = _stage ? _stage->getCurScene() : nullptr;
    if (!manager || !scene) return false;
    for (Controller* enemy : manager->getEnemys()) {
        auto* body = dynamic_cast<HeroRigidBody*>(enemy->getRigidCtrl()->getRigid());
        if (!body || !body->getIsCanCapture()) continue;
        body->setIsCanCapture(false);
        for (const BattlePlayerDef& def : scene->players) {
            if (!def.isCaptureHero) continue;
            _captureMode = true;
            // A campaign scene places its heroes in the field's own points, as every other hero of the
            // scene stands; turning them as a server's view would put him off the field. Heroes stand
            // upright in the campaign.
            body->setBodyTransform({def.x, def.y}, 0);
            body->setContentAngle(0);
        }
    }
    // The question names the defeated side by its first enemy, when the stage did not name one before.
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    if (_captureMode && capture->getEnemyHeroName().empty())
        for (const BattlePlayerDef& def : scene->players)
            if (def.team == TeamCapturable && !def.isCaptureHero) {
                capture->setEnemyHeroName(def.name);
                break;
            }
    return _captureMode;
}

bool PveBattleControl::rollCaptureAfterWin() const {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    UserControlerManager* manager = users();
    const bool fallen = capture->getIsCaptureHeroDie() || (manager && manager->getEnemys().empty());
    if (!fallen) return false;
    return capture->isSuccCaptureHero(PveBattleStatistics::getInstance()->getCurMissionIdx(),
                                      capture->getCaptureHeroId());
}

void PveBattleControl::selectIsCaptureHero() {
    if (_captureAsked) return;
    _captureAsked = true;
    UICommonInterface::playMusic(UICommonInterface::Music_WuJiangZhuaBu);
    PveCaptureManager::getInstance()->setIsBattleWin(true);
    fillCapturePanel(false);
    eng::Scene* scene = eng::Director::get().getRunningScene();
    const bool asked = scene && MessageBoxKv::showDelay(
                                    kCapturePanelText, scene, MType::BattleMessageBox,
                                    static_cast<BtnType>(BattleMessageBox::Kind::CaptureAsk),
                                    [this] { resumeForCapture(); }, [this] { sendBattleEndInfo(); });
    // Without the question the stage is simply won.
    if (!asked) sendBattleEndInfo();
}

void PveBattleControl::resumeForCapture() {
    // The won stage's end is held back: the fight goes on against the capture hero and may end again.
    allowAnotherEnd();
    _started = false;
    startBattle();
    pvebattle::addCapHeroOpeningWhite();
}

void PveBattleControl::handleCaptureResult(bool success, std::function<void()> then) {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    capture->setIsSuccGetHero(success);
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) {
        then();
        return;
    }
    if (success) {
        playTakenShow(*scene);
        BehaviorRecordInteract::getInstance()->sendBehavior(kCaptureTakenBehaviour);
    }
    // The outcome is read for a moment before the battle goes on (its portrait has flown by then).
    fillCapturePanel(success);
    if (!MessageBoxKv::showDelay(kCapturePanelText, scene, MType::BattleMessageBox,
                                 static_cast<BtnType>(BattleMessageBox::Kind::CaptureResult), then, {}))
        then();
}

void PveBattleControl::handleBackCardBattle() {
    PveBattleStatistics::getInstance()->setIsBackFromDanTiao(true);
    eng::Director::get().popScene();
}
