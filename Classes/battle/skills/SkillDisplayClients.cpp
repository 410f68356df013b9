// The skills that only show: effects on the user, on the heroes they reach, and rising armatures.
#include "battle/control/ElementsControlerManager.h"
#include "battle/elements/Hero.h"
#include "battle/skills/SkillClientFamily.h"

namespace {
float displayRotation(HeroRigidBody& body) {
    eng::Node* display = body.getContainer();
    // Callers pass the negated value to buildAnchored: a hero turned by 30 gives -30. A body
    // without a display node counts as unturned.
    return display ? display->getRotation() : 0.0f;
}
} // namespace

// ---- the show, then the user's effects

void ChuanYunClient::onUse() {
    HeroRigidBody* body = heroBody(_uid);
    if (!body) return;
    // Built before the show starts, but attached and played only in its callback.
    for (const auto& [i, a] : _def->animates)
        buildAnchored(*a, *body, 0, ownOffset(), i, _own);
    // The show can outlast this client or its hero. The callback therefore holds only a weak
    // pointer and looks the hero up again, and does nothing if either has gone.
    std::weak_ptr<ChuanYunClient> self = weakSelf<ChuanYunClient>();
    playQuanpShow([self] {
        auto me = self.lock();
        HeroRigidBody* user = me ? heroBody(me->_uid) : nullptr;
        if (!user) return;
        addToSprite(me->_own, *user);
        playSound(me->_def);
        playSkillArmOnUser(me->_own, 0);
    });
}

void ChuanYunClient::showOnHit(int uid, const SkillClientDef& sub) {
    HeroRigidBody* hit = heroBody(uid);
    if (!hit) return;
    // These effects live in a local map and are handed over by move, so onRemove, which goes
    // through _own, does not touch them. The offset is empty as well: the extra height of
    // LeiMingClient applies to the user's effects only.
    AnimMap effects;
    for (const auto& [i, a] : sub.animates)
        buildAnchored(*a, *hit, -displayRotation(*hit), {}, i, effects);
    addToSprite(effects, *hit);
    playSound(&sub);
    playSkillArmOnUser(std::move(effects), 0);
}

void ChuanYunClient::onAttack(const AttackTargets& targets) {
    const SkillClientDef* sub = _def->firstSub();
    if (!sub || sub->animates.empty()) return;
    // A hit whose mostTelling category is 16 shows nothing; ShanDianClient passes over the same
    // value.
    for (const auto& [uid, categories] : targets) // ascending uid order
        if (mostTelling(categories) != 16) showOnHit(uid, *sub);
}

void ChuanYunClient::onRemove() {
    // Only looping effects are taken off the hero here; for the others just the entry in the map
    // is dropped.
    for (auto& [i, info] : _own)
        if (info.loop && info.node) {
            info.node->stopAllActions();
            info.node->removeFromParent(true);
        }
    _own.clear();
}

void MiaoShouHuiChunClient::onUse() {
    HeroRigidBody* body = heroBody(_uid);
    if (!body) return;
    // The rotation is read when the skill is used, so a turn of the hero during the show does not
    // change the angle passed here.
    for (const auto& [i, a] : _def->animates)
        buildAnchored(*a, *body, -displayRotation(*body), {}, i, _own);
    std::weak_ptr<MiaoShouHuiChunClient> self = weakSelf<MiaoShouHuiChunClient>();
    playQuanpShow([self] {
        auto me = self.lock();
        HeroRigidBody* user = me ? heroBody(me->_uid) : nullptr;
        if (!user) return;
        addToSprite(me->_own, *user);
        playSound(me->_def);
        playSkillArmOnUser(me->_own, 0);
    });
}

void TieBuShanClient::onUse() {
    HeroRigidBody* body = heroBody(_uid);
    if (!body) return;
    // Without a show to wait for, building, attaching and playing happen in one call, so the body
    // found above serves throughout and no weak pointer is needed.
    for (const auto& [i, a] : _def->animates)
        buildAnchored(*a, *body, -displayRotation(*body), {}, i, _own);
    addToSprite(_own, *body);
    playSound(_def);
    playSkillArmOnUser(_own, 0);
}

void TieBuShanClient::onRemove() {
    for (auto& [i, info] : _own)
        if (info.loop && info.node) {
            info.node->stopAllActions();
            info.node->removeFromParent(true);
        }
    _own.clear();
}

// ---- rising armatures

namespace {
void fill(SkillClient::ArmatureMap& into, const std::map<int, std::unique_ptr<AnimateDef>>& animates,
          eng::Ptr<eng::Armature> (*build)(const AnimateDef&)) {
    // Keys are numbered afresh from 0, where the sequences start: if the second of three
    // definitions yields no armature, the first and third get keys 0 and 1.
    int next = 0;
    for (const auto& [i, a] : animates)
        if (auto armature = build(*a)) into[next++] = armature; // a missing one leaves no gap
}
} // namespace

void EmergencyTreatmentClient::onUse() {
    RigidBody* body = anyBody(_uid);
    if (!body) return;
    fill(_armatures, _def->animates, &SkillClient::buildArmature);
    // All the armatures are on the body before the sequence starts.
    for (auto& [i, a] : _armatures)
        body->addChild(a);
    if (withSound()) playSound(_def);
    onUseSkillPlayAnimateWithSequence(_armatures, 0, true);
}

void BuffShownClient::onBuff(const std::string& name) {
    if (name != buffName()) return;
    RigidBody* body = anyBody(_uid);
    const SkillClientDef* sub = _def->firstSub();
    if (!body || !sub || sub->animates.empty()) return;
    // Each buff plays only its own new armatures, while _armatures collects those of all calls.
    // The size serves as the next free key: with two stored, the next goes to 2.
    ArmatureMap fresh;
    fill(fresh, sub->animates, &SkillClient::buildArmature);
    for (auto& [i, a] : fresh) {
        body->addChild(a);
        _armatures[static_cast<int>(_armatures.size())] = a;
    }
    onUseSkillPlayAnimateWithSequence(std::move(fresh), 0, true);
}

void QuSanClient::onUse() {
    RigidBody* body = anyBody(_uid);
    if (!body || _def->animates.empty()) return;
    // Takes the definition with the lowest key, whatever that key is.
    if (auto own = buildArmature(*_def->animates.begin()->second)) {
        _armatures[0] = own;
        body->addChild(own);
        own->getAnimation()->setMovementEventCallFunc(
            [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
                // Any event but the start ends the effect, so it is removed after its first run.
                // The parent check covers an armature that is already detached.
                if (type != eng::MovementEventType::Start && a->getParent()) a->removeFromParent(true);
            });
        own->getAnimation()->playWithIndex(0);
    }
    playSound(_def);
    Controller* foe = nearestOpponent();
    RigidBody* foeBody = foe && foe->getRigidCtrl() ? foe->getRigidCtrl()->getRigid() : nullptr;
    // std::next below needs a second definition, so the size is checked first. Without an opponent
    // only the user's effect shows.
    if (!foeBody || _def->animates.size() < 2) return;
    if (auto other = buildArmature(*std::next(_def->animates.begin())->second)) {
        _armatures[1] = other;
        foeBody->addChild(other);
        other->getAnimation()->playWithIndex(0);
    }
}

void ShanDianClient::onAttacked(const AttackTargets& sources) {
    const SkillClientDef* sub = _def->firstSub();
    if (!sub || sub->animates.empty()) return;
    ElementsControlerManager* manager = ElementsControlerManager::getInstance();
    for (const auto& [uid, categories] : sources) {
        Controller* attacker = manager ? manager->getControler(uid) : nullptr;
        if (!attacker || mostTelling(categories) == 16) continue;
        RigidBody* attackerBody = anyBody(uid);
        RigidBody* self = anyBody(_uid);
        if (!attackerBody || !self) continue;
        // The buff is looked for on the attacker, not on the user, and the skill controller is
        // tested before it is read.
        if (!attacker->getSkillCtrl() || !attacker->getSkillCtrl()->getBuffs().contains("buff_chuDian"))
            continue;
        // Emptied for each attacker, so a sequence holds only the armatures built for that one.
        _armatures.clear();
        // With three definitions, indexes 1 and 0 rise from the user in that order and index 2
        // plays on the attacker. With a single one the loop does not run and only the attacker
        // shows an effect.
        std::vector<const AnimateDef*> defs;
        for (const auto& [i, a] : sub->animates)
            defs.push_back(a.get());
        // All but the last, from the second last down to the first, rise from the user.
        for (int k = static_cast<int>(defs.size()) - 2; k >= 0; --k)
            if (auto a = buildArmature(*defs[k])) _armatures[static_cast<int>(_armatures.size())] = a;
        playAnimatesOfSelf(*self);
        playAnimatesOfEnemy(*attackerBody, *defs.back());
    }
}

void ShanDianClient::playAnimatesOfSelf(RigidBody& self) {
    // Relies on onAttacked having just filled _armatures in playing order.
    for (auto& [i, a] : _armatures)
        self.addChild(a);
    onUseSkillPlayAnimateWithSequence(_armatures, 0, true);
}

void ShanDianClient::playAnimatesOfEnemy(RigidBody& attacker, const AnimateDef& last) {
    if (auto armature = buildArmature(last)) {
        // This armature is not stored in _armatures, so it stays out of the user's sequence.
        attacker.addChild(armature);
        armature->getAnimation()->playWithIndex(0);
    }
}
