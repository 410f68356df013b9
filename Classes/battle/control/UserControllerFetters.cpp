#include "battle/control/UserController.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/HeroFettersResult.h"
#include "battle/elements/Hero.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/Battle.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/stage/TollgateInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {
constexpr const char* kTombFile = "tx_muBei.csb";
constexpr const char* kTombName = "tx_muBei";
constexpr const char* kRevivalFile = "tx_jiBanFuHuo.csb";
constexpr const char* kRevivalName = "tx_jiBanFuHuo";
constexpr int kEffectZ = 10000;
constexpr float kTombSpeed = 2.0f;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinks = 3;

// One movement of an armature on the field at a point; `then` runs when it completes. False (and `then`
// not run) when the armature or the field is missing.
bool playOnField(const char* file, const char* name, const eng::Vec2& at, float speed,
                 std::function<void()> then) {
    BattleGroundView* ground = BattleGroundView::current();
    if (!ground || !ground->groundNode()) return false;
    eng::ArmatureDataManager::get().addArmatureFileInfo(file);
    auto armature = eng::Armature::create(name);
    if (!armature) return false;
    armature->setPosition(at);
    ground->groundNode()->addChild(armature, kEffectZ);
    armature->getAnimation()->setSpeedScale(speed);
    // The callback is set before playback starts, so no event is missed. Removal goes through an
    // action instead of detaching the armature inside its own event.
    armature->getAnimation()->setMovementEventCallFunc(
        [then = std::move(then)](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type != eng::MovementEventType::Complete) return;
            a->runAction(eng::RemoveSelf::create());
            if (then) then();
        });
    armature->getAnimation()->playWithIndex(0, -1, 0);
    return true;
}
} // namespace

// Null when the rigid is not a hero's body; callers test for it and skip the visual part.
HeroRigidBody* UserController::heroBody() const {
    return dynamic_cast<HeroRigidBody*>(_rigid->getRigid());
}

// Without a usable result it only drops the pointer and returns before the manager is suspended,
// so nothing needs resuming.
void UserController::onExcuteFetters() {
    HeroFettersResult* result = _fetters;
    if (!result || result->type == FettersResultType::None || !result->bonded) {
        _fetters = nullptr;
        return;
    }
    // A copy, because the later steps run from callbacks and read _bonded long after this call has
    // returned.
    _bonded = *result->bonded;
    _fettersRunning = true;
    // The anger the hero had when he fell carries over to whoever stands in.
    _fettersAnger = readReal(AttrAnger);
    UserControlerManager* manager = battleUsers();
    if (manager) manager->suspend();
    auto* data = dynamic_cast<HeroBodyData*>(_data->getBodyData());
    // Compared by hero id: if the fallen hero is 12 and the bonded one is 12, he revives in his
    // own body; if the bonded one is 15, changeRigid gives the body the other hero's shape.
    const bool revive = data && data->heroId == _bonded.id;
    _data->setDataAttribute(_bonded.attribute.data);
    _rigid->setRigidAttribute(_bonded.attribute.rigid);
    _lifecycleEnd = false;
    if (manager && manager->getRoundMgr())
        if (cscommon::HeroAgent* agent = manager->getRoundMgr()->getHero(_uid)) {
            // Runs after the controller has taken the bonded attributes, since initAgentAttr is
            // handed this controller; the fallen hero's buffs are dropped first.
            agent->removeAllBuffs();
            manager->initAgentAttr(this, agent);
        }
    // Later scenes of the stage start with the bonded hero, and without another stand-in.
    if (Battle* battle = Battle::getInstance(); battle && battle->getTollgate())
        for (const auto& scene : battle->getTollgate()->scenes)
            if (scene)
                for (BattlePlayerDef& player : scene->players)
                    if (player.team == TeamSelf) player.setHeroAndFetters(&_bonded, nullptr);
    if (HeroRigidBody* body = heroBody()) {
        body->crashWithBgFrame();
        if (!revive) body->changeRigid(&_bonded);
        // Looked up after changeRigid, so it is the sprite the body holds now. It stays hidden
        // behind the tombstone until playRevival shows it.
        if (auto* sprite = body->getHeroSprite()) sprite->setVisible(false);
    }
    eng::WeakPtr<UserController> self(this);
    // Must stay the last step: when the tombstone cannot be played, this callback runs before
    // onExcuteDie returns and needs the body and sprite already prepared.
    onExcuteDie([self, revive] {
        UserController* c = self.get();
        if (!c) return;
        if (revive)
            c->onExcuteResume();
        else
            c->onExcuteChange();
        eng::AudioEngine::getInstance()->playEffect("Battle_Rex.ogg", false, 1.0f, 0.0f, 1.0f);
    });
}

void UserController::onExcuteDie(std::function<void()> then) {
    const eng::Vec2 at = _rigid->getRigidPos();
    // Without the tombstone on the field the sequence goes on at once: a turn never waits on a missing clip.
    if (!playOnField(kTombFile, kTombName, at, kTombSpeed, then) && then) then();
}

void UserController::onExcuteResume() {
    playRevival();
}

// The body was already changed before the tombstone played, so both outcomes share the same
// presentation from here on.
void UserController::onExcuteChange() {
    playRevival();
}

void UserController::playRevival() {
    // Nothing waits on this clip. The chain continues from the blink below, so a missing armature
    // does not hold up the turn.
    playOnField(kRevivalFile, kRevivalName, _rigid->getRigidPos(), 1.0f, {});
    HeroRigidBody* body = heroBody();
    eng::Sprite* sprite = body ? body->getHeroSprite() : nullptr;
    if (!sprite) {
        setFettersAttr();
        return;
    }
    sprite->setVisible(true);
    eng::WeakPtr<UserController> self(this);
    // Three blinks in one second, then the attributes. The weak pointer covers a controller
    // released while the sprite is still blinking.
    sprite->runAction(
        eng::Sequence::create({eng::Blink::create(kBlinkSeconds, kBlinks), eng::Call::create([self] {
                                   if (UserController* c = self.get()) c->setFettersAttr();
                               })}));
}

void UserController::setFettersAttr() {
    HeroRigidBody* body = heroBody();
    if (body) body->crashWithAll();
    auto* m = ElementsControlerManager::getInstance();
    // Only a PvE battle with the hook installed relabels the bar. Level 30 gives "Lv.30 " and the
    // name, taken from the hero table when the record has none.
    if (body && m && m->getBattleType() == BattleType::Pve && battleParts().renameBloodBar)
        if (eng::Node* bar = body->getChildByTag(PlayersManager::kBloodBarTag)) {
            std::string name = _bonded.name;
            if (name.empty()) name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(_bonded.id);
            battleParts().renameBloodBar(*bar, fmt::format("Lv.{} {}", _bonded.level, name));
        }
    _data->setDataAttribute(_bonded.attribute.data);
    _rigid->setRigidAttribute(_bonded.attribute.rigid);
    // Written after the bonded attributes, so that the carried anger is the value that stands.
    setAttribute(AttrAnger, common::Value::ofReal(_fettersAnger));
    // Fractions are cut off: 1250.7 shows as 1250. The record lives on the stack, which is enough
    // because the bus calls its listeners before notification returns.
    HpShow hp{static_cast<int>(_bonded.attribute.data.xue.value),
              static_cast<int>(_bonded.attribute.data.xue.max)};
    BattleNotification::getInstance()->notification(BattleNotificationType::HpChanged, _uid, &hp);
    _fetters = nullptr;
    _fettersRunning = false;
    // Resumed last, once the running flag and the used result are cleared. The manager is looked
    // up again because time has passed since it was suspended.
    if (UserControlerManager* manager = battleUsers()) manager->resume();
}
