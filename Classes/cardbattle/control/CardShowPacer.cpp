/*
 * Turns attack and skill events from the bus into paced shows and posts ActionOver once what had
 * to be shown has been shown. A normal attack runs on one stored record and ends when its blow,
 * its damage and its half second have all been reported, in whatever order. Skills are tracked by
 * skillIndex: a target's hit is queued when both the skill's damage and the target's arrival
 * notice are in. update() then works through the queue, and the last target shown closes the
 * skill.
 */
#include "cardbattle/control/CardShowPacer.h"

#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

using namespace cardbattle;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
} // namespace

CardShowPacer::CardShowPacer(CardShowStage* stage) : _stage(stage) {
    auto* b = bus();
    b->registeEvent(CardBattleEventType::AttackInfo, this, [this](void*, void*, void* record) {
        if (record) onAttack(static_cast<CardAttackInfo*>(record));
    });
    b->registeEvent(CardBattleEventType::Skill, this, [this](void*, void*, void* info) {
        if (info) onSkill(static_cast<CardSkillDamageInfo*>(info));
    });
    b->registeEvent(CardBattleEventType::RoundBegin, this, [this](void*, void*, void*) { onRoundBegin(); });
}

// The bus handlers capture this, so they have to be gone before the object is.
CardShowPacer::~CardShowPacer() {
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

// An id without a definition counts as not passive, so the end of such a skill is still reported.
bool CardShowPacer::isPassive(const std::string& skillId) {
    const Card_skillDef* def = Card_SkillDefManager::getInstance()->getCardSkillDef(skillId);
    return def && def->skillType == kSkillPassive;
}

void CardShowPacer::onAttack(CardAttackInfo* record) {
    if (record->kind == kAttackNormal) {
        // onBlow posts the record in this phase and this handler receives it back; taking it for
        // the damage would let the attack end too early.
        if (record->phase == kPhaseBlow) return;
        if (record->phase == kPhaseBuilt) {
            _stored = *record;
            _attackRunning = true;
            _blowDone = _damageArrived = _halfSecond = _bloodShown = false;
            _stored.phase = kPhaseBlow;
            if (_stored.hits.empty() || !_stage) {
                // Nothing to show: the round's action is over at once.
                _blowDone = _damageArrived = _halfSecond = true;
                tryEndAttack();
                return;
            }
            _stage->playNormalAttack(_stored);
            return;
        }
        // A record in any other phase brings the damage. It replaces the stored one, so the blood
        // and the stage calls in tryEndAttack use its hits.
        _stored = *record;
        _stored.phase = kPhaseBlow;
        _damageArrived = true;
        tryEndAttack();
        return;
    }
    // Skill damage (and the heal or buff damage a skill records) for a skill being shown.
    auto it = _skills.find(record->skillIndex);
    // Only the first damage record of a tracked skill counts; a second one would queue its targets
    // again.
    if (it == _skills.end() || it->second.damageArrived) return;
    it->second.damage = *record;
    it->second.damageArrived = true;
    // Targets that arrived before the damage are queued here; those that arrive later are queued
    // by onSkill.
    for (const auto& [uid, state] : it->second.reached)
        if (state.first) _queue.emplace_back(record->skillIndex, uid);
}

void CardShowPacer::onHalfSecondPassed() {
    _halfSecond = true;
    tryEndAttack();
}

void CardShowPacer::onBlow() {
    CardAttackInfo request = _stored;
    request.phase = kPhaseBlow;
    bus()->notificationEvent(CardBattleEventType::AttackInfo, nullptr, nullptr, &request);
}

void CardShowPacer::onBlowDone() {
    _blowDone = true;
    tryEndAttack();
}

// Runs after every report and does nothing until the last of the three marks is set. Blood does
// not wait for the other two: it is posted as soon as the damage is in, and _bloodShown stops the
// next report from posting it again.
void CardShowPacer::tryEndAttack() {
    if (!_attackRunning) return;
    if (_damageArrived && !_bloodShown && !_stored.hits.empty()) {
        _bloodShown = true;
        const auto& [uid, hit] = *_stored.hits.begin();
        for (const auto& entry : hit.damages) {
            CardBloodChange change{entry.damage, entry.crit, entry.parry, entry.dodge};
            bus()->notification(CardBattleNotificationType::Blood, uid, &change);
        }
    }
    if (!(_blowDone && _damageArrived && _halfSecond)) return;
    // The marks are reset and the record copied before any call goes out, so an attack started
    // from within those calls keeps its own state.
    _attackRunning = false;
    _blowDone = _damageArrived = _halfSecond = _bloodShown = false;
    const CardAttackInfo done = _stored;
    int attackerUid = done.attacker ? done.attacker->uid : -1;
    if (_stage) {
        _stage->onAttackShown(done);
        if (!done.hits.empty() && done.attacker && done.attacker->teamId == kTeamEnemy)
            _stage->onEnemyAttackEnded(attackerUid, done.hits.begin()->first);
    }
    bus()->notificationEvent(CardBattleEventType::ActionOver, &attackerUid);
}

void CardShowPacer::onSkill(const CardSkillDamageInfo* info) {
    if (info->kind == CardSkillDamageInfo::kBuildShow) {
        if (info->targets.empty() || !_stage) {
            skillEndedAtOnce(info->skillId);
            return;
        }
        // The entry must exist before playSkillShow, because damage and arrival notices posted
        // during that call look it up by index. If the show cannot be built, only an entry added
        // here is taken back; one already running under the same index stays.
        const bool fresh = !_skills.count(info->skillIndex);
        if (fresh) {
            SkillAttackInfo entry;
            entry.skillId = info->skillId;
            entry.expected = static_cast<int>(info->targets.size());
            entry.targets = info->targets;
            _skills[info->skillIndex] = entry;
        }
        if (!_stage->playSkillShow(*info)) {
            if (fresh) _skills.erase(info->skillIndex);
            skillEndedAtOnce(info->skillId);
        }
        return;
    }
    if (info->kind != CardSkillDamageInfo::kArmReached) return;
    auto it = _skills.find(info->skillIndex);
    if (it == _skills.end() || !it->second.targets.count(info->targetUid)) return;
    auto& state = it->second.reached[info->targetUid];
    // A repeated arrival notice must not queue the same target twice.
    if (state.first) return;
    state.first = true;
    if (it->second.damageArrived) _queue.emplace_back(info->skillIndex, info->targetUid);
}

bool CardShowPacer::endsItsOwnAction(const std::string& skillId) {
    // Every counter-attack of a round end waits for its own end, so each counter show reports it even when
    // another counter show still runs.
    return skillId == "cjn_fanJiShangHai";
}

// Posts nothing while another skill is still tracked, unless the id ends its own action, so one
// skipped skill does not close the round under a running show.
void CardShowPacer::skillEndedAtOnce(const std::string& skillId) {
    // The skill does not apply, but it ends the round like a show that ended at once.
    if (!isPassive(skillId) && (_skills.empty() || endsItsOwnAction(skillId))) {
        int payload = -1;
        bus()->notificationEvent(CardBattleEventType::ActionOver, &payload);
    }
}

void CardShowPacer::update(float dt) {
    for (size_t n = 0; n < _waits.size();) {
        _waits[n].left -= dt;
        if (_waits[n].left > 0) {
            ++n;
            continue;
        }
        const Wait done = _waits[n];
        // The wait is copied and removed before markShown, which may post ActionOver. The index
        // stays put because the next wait moves into this slot.
        _waits.erase(_waits.begin() + static_cast<long>(n));
        _busy = false;
        markShown(done.skillIndex, done.uid);
    }
    // At most one queued hit is shown per call, and none while a hit with several entries holds
    // the queue.
    if (_busy || _queue.empty()) return;
    const auto [skillIndex, uid] = _queue.front();
    _queue.pop_front();
    showSkillHit(skillIndex, uid);
}

void CardShowPacer::showSkillHit(int skillIndex, int uid) {
    auto it = _skills.find(skillIndex);
    if (it == _skills.end()) return;
    auto hit = it->second.damage.hits.find(uid);
    // A target the damage record does not list is marked as shown anyway; otherwise the skill
    // would never reach its expected count.
    if (hit == it->second.damage.hits.end()) {
        markShown(skillIndex, uid);
        return;
    }
    for (const auto& entry : hit->second.damages) {
        CardBloodChange change{entry.damage, entry.crit, entry.parry, entry.dodge};
        bus()->notification(CardBattleNotificationType::Blood, uid, &change);
    }
    const size_t entries = hit->second.damages.size();
    if (entries <= 1) {
        markShown(skillIndex, uid);
        return;
    }
    _busy = true;
    // All entries were posted above in one go; the wait only delays the mark and the next queued
    // hit. Three entries give (3 - 1) * 0.3 = 0.6 seconds.
    _waits.push_back({skillIndex, uid, (entries - 1) * kSecondsBetweenEntries});
}

void CardShowPacer::markShown(int skillIndex, int uid) {
    auto it = _skills.find(skillIndex);
    if (it == _skills.end()) return;
    it->second.reached[uid].second = true;
    checkSkillOver(skillIndex);
}

void CardShowPacer::checkSkillOver(int skillIndex) {
    auto it = _skills.find(skillIndex);
    if (it == _skills.end()) return;
    int reached = 0;
    for (const auto& [uid, state] : it->second.reached) {
        if (!state.first) continue;
        if (!state.second) return;
        ++reached;
    }
    // With three targets, two reached and shown give 2 != 3, so the skill stays open until the
    // third arrives and is shown.
    if (reached != it->second.expected) return;
    SkillAttackInfo entry = it->second;
    // Erased before the test below, so _skills.empty() speaks of the other skills only.
    _skills.erase(it);
    if (!isPassive(entry.skillId) && (_skills.empty() || endsItsOwnAction(entry.skillId)))
        bus()->notificationEvent(CardBattleEventType::ActionOver, &entry.payload);
}
