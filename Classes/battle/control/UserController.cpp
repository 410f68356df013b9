/*
 * Runs one hero's part of a turn: control begins by hand aiming or by a decision tree, the launch
 * turns the aimed force into a physical one, and control ends. UserControlerManager opens and
 * closes control and asks isLifecycleEnd whether the hero has fallen. _autoFight with a _tree
 * decides who plays, and _aiMoving remembers that the tree already has this turn. The aim view
 * belongs to the HUD and may be absent, so it is fetched anew and tested at each use.
 */
#include "battle/control/UserController.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/HeroControls.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/elements/RigidBody.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/GameTypes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr double kLiFactor = 0.33;
constexpr int kMarkTag = 30; // the body's offline mark, which also carries the automatic-play badge
constexpr const char* kAutoBadge = "tuoguan.png";

// Without a manager the battle counts as Pve.
BattleType battleType() {
    auto* m = ElementsControlerManager::getInstance();
    return m ? m->getBattleType() : BattleType::Pve;
}

AimControlView* aim() {
    BattleHudView* hud = BattleHudView::current();
    return hud ? hud->aimControl() : nullptr;
}
} // namespace

eng::Ptr<UserController> UserController::create(int uid) {
    auto c = eng::make<UserController>();
    if (!c->init(uid)) return nullptr;
    return c;
}

eng::Ptr<DataControl> UserController::makeDataControl() {
    return HeroDataControl::create();
}

eng::Ptr<RigidControl> UserController::makeRigidControl() {
    return HeroRigidControl::create();
}

// Automatic play comes from the saved setting. The two chapter types below turn it off for this
// controller only; the setting itself is not rewritten.
bool UserController::init(int uid) {
    if (!Controller::init(uid)) return false;
    _autoFight = MyUserDefault::getInstance()->getBoolForKey(kAutoFightKey, false);
    if (battleType() == BattleType::Pve && PveBattleStatistics::getInstance()) {
        const PveChapterType chapter = PveBattleStatistics::getInstance()->getPveChapterType();
        if (chapter == PveChapterType::BloodBattle || chapter == PveChapterType::BanditSuppression)
            _autoFight = false;
    }
    // Without a factory _tree stays empty, and controlBegan falls back to hand aiming even with
    // _autoFight on.
    if (battleParts().makeAutoFight) _tree = battleParts().makeAutoFight(*this);
    return true;
}

// The tree gets the first enemy in the manager's list as its target. _aiMoving is set even with no
// enemy to aim at, and it keeps setAutoFightAi from starting the tree again this turn.
void UserController::startTree() {
    UserControlerManager* manager = battleUsers();
    if (!_tree || !manager) return;
    const auto enemies = manager->getEnemys();
    if (!enemies.empty()) _tree(enemies.front()->getHCtrl());
    _aiMoving = true;
}

void UserController::controlBegan() {
    if (AimControlView* a = aim()) a->setEnable(true);
}

void UserController::controlBegan(const eng::Vec2& pushStart) {
    // Tested before the team, so a TeamCapturable hero can still be played by its tree, though not
    // by hand.
    if (_autoFight && _tree) {
        startTree();
        return;
    }
    if (_team == TeamCapturable) return;
    BattleHudView* hud = BattleHudView::current();
    AimControlView* a = aim();
    if (!hud || !a || hud->getIsSwitchPendulum()) return;
    a->setEnable(true);
    a->setCurPlayerSex(_sex);
    a->raiseTurnFlag();
    a->onPendulumBegan(pushStart);
    a->setCurHeroSex(_sex);
}

void UserController::controlEnd() {
    // Cleared before the team test, so that no hero carries it into its next turn.
    _aiMoving = false;
    if (_team == TeamCapturable) return;
    if (AimControlView* a = aim()) {
        a->setEnable(false);
        a->clearPushResult();
    }
}

// li adds a third or so per point: li 3 gives a factor of 1.99. An aim force of 10 with power 2
// and gain 1 becomes 39.8, which is then divided by kPointsPerMetre for the physics.
eng::Vec2 UserController::launchForce(const eng::Vec2& aimForce) const {
    const float power = readReal(AttrPower);
    const float gain = readReal(AttrPowerGain);
    const float li = readReal(AttrLi);
    const float liFactor = static_cast<float>(kLiFactor * li + 1.0);
    return aimForce * power * gain * liFactor / kPointsPerMetre;
}

// Skills go first, so an attribute they change already counts in launchForce. The force is
// replaced inside the caller's info, so passing the same info twice would scale it twice.
void UserController::onPush(PowerInfo* info) {
    if (!info) return;
    _skills->onPush();
    info->force = launchForce(info->force);
    _rigid->push(info);
    updateActivePushedState(true);
}

void UserController::setAutoFightAi(bool on) {
    if (on == _autoFight) return;
    _autoFight = on;
    MyUserDefault::getInstance()->setBoolForkey(kAutoFightKey, on);
    UserControlerManager* manager = battleUsers();
    // The setting is saved in any case. The running turn is taken over only when it is switched on
    // for the player's own hero, whose turn it is and whose tree has not started.
    if (!on || !manager || manager->getCur() != this || manager->getSelf() != this || _aiMoving) return;
    if (AimControlView* a = aim(); a && a->isEnable()) {
        a->setEnable(false);
        a->clearPushResult();
    }
    startTree();
    if (auto* records = BehaviorRecordInteract::getInstance()) records->sendBehavior(kAutoFightRecord, "");
}

// Switching off clears the flag alone; the badge on the body is not touched here.
void UserController::setIsAuto_Pws(bool on) {
    _autoPws = on;
    if (!on) return;
    RigidBody* body = _rigid->getRigid();
    auto* mark = body ? dynamic_cast<eng::Sprite*>(body->getChildByTag(kMarkTag)) : nullptr;
    if (!mark) return;
    mark->setTexture(kAutoBadge);
    mark->setVisible(true);
}

bool UserController::isLifecycleEnd() {
    if (_fettersRunning) return false;
    if (_lifecycleEnd && _sex == cscommon::SexMale && !_deathVoicePlayed) {
        // One voice per fall.
        _deathVoicePlayed = true;
        const int r = eng::random().between(0, 99);
        const char* voice = r <= 25   ? "Battle_Death1.ogg"
                            : r <= 50 ? "Battle_Death2.ogg"
                            : r <= 75 ? "Battle_Death3.ogg"
                                      : "Battle_Death4.ogg";
        eng::AudioEngine::getInstance()->playEffect(voice, false, 1.0f, 0.0f, 1.0f);
    }
    if (_lifecycleEnd && _fetters) {
        // A bonded hero stands in: the hero stays in the battle.
        onExcuteFetters();
        if (_fettersRunning) {
            _deathVoicePlayed = false;
            return false;
        }
    }
    return _lifecycleEnd;
}
