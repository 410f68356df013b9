/*
 * Gives each variant tree its way of picking a launch, and the net trees their way of delivering
 * it. Each move first stores its target through takeTarget and gives up when that returns false;
 * after that it flees, attacks or heads for a scene item. The launches formed here go to the
 * virtual aiMoveAndWeaponPoint, which the net trees override to show the aim first and then delay
 * the launch or send it. A delayed launch sits in the scheduler under the tree's own pointer and
 * one key, so it must be removed before the tree goes away.
 */
#include "battle/ai/DecisionVariants.h"

#include <cmath>

#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/battle/Random.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace {
constexpr const char* kSafeItem = "dj_Safe";
constexpr const char* kGuardTrunk = "dw_GuardTrunk";
constexpr float kGoalScale = 0.9f;
constexpr float kGoalBehind = 300.0f;
constexpr float kChaseForce = 300.0f;
constexpr float kNearGap = 50.0f;
constexpr float kMinDelay = 1.0f;
constexpr float kMaxDelay = 3.0f;
} // namespace

TaoPaoDecision::TaoPaoDecision(AiActor& self, AiField& field) : DecisionTree(self, field) {
    _warningDistance = kVariantWarningDistance;
}

void TaoPaoDecision::move(AiActor* target) {
    if (!takeTarget(target)) return;
    fleeFrom(target->position(), target->size());
}

ChaseDecisionTree::ChaseDecisionTree(AiActor& self, AiField& field) : DecisionTree(self, field) {
    _warningDistance = kVariantWarningDistance;
}

void ChaseDecisionTree::move(AiActor* target) {
    if (!takeTarget(target)) return;
    // searchUnit is both the test and the action: when it finds an item it has already launched.
    // The order of the operands therefore matters, since asking it first would launch at the item
    // even with the target close, and moveAttack must run only when no launch was made.
    if (isWarringDistance() || !searchUnit()) moveAttack();
}

bool ChaseDecisionTree::searchUnit() {
    std::optional<AiObstacle> item = _field.itemById(kSafeItem);
    if (!item) item = _field.itemById(kGuardTrunk);
    if (!item) return false;
    const eng::Vec2 own = _self.position();
    const eng::Vec2 way = (item->position - own).normalized();
    const float angle = getWeaponPoint(_self, item->position);
    // The start point lies on the line through the hero, on the side away from the item. With the
    // hero at (0, 0) and the item at (400, 0), the start is (-300, 0) and the force (300, 0),
    // whatever the distance to the item.
    const eng::Vec2 start = own - way * kGoalBehind;
    aiMoveAndWeaponPoint(_self.uid(), kGoalScale, way * kChaseForce, start, -angle);
    return true;
}

DeathmatchDecisionTree::DeathmatchDecisionTree(AiActor& self, AiField& field) : DecisionTree(self, field) {
    _warningDistance = kVariantWarningDistance;
}

void DeathmatchDecisionTree::move(AiActor* target) {
    if (!takeTarget(target)) return;
    moveAttack();
}

UnitPrioDecision::UnitPrioDecision(AiActor& self, AiField& field) : DecisionTree(self, field) {
    _warningDistance = kVariantWarningDistance;
}

void UnitPrioDecision::move(AiActor* target) {
    if (!takeTarget(target)) return;
    // The distance check takes no argument, so takeTarget has to come before it.
    if (isWarringDistance())
        moveAttack();
    else
        moveToUnitPrio();
}

void UnitPrioDecision::moveToUnitPrio() {
    const std::optional<AiObstacle> item = _field.itemById(kSafeItem);
    if (!item) {
        moveDefend();
        return;
    }
    // The flee scheme with the safe item in the target's place: a side-on launch past it, turned the
    // way the weapon already leans.
    const eng::Vec2 own = _self.position();
    eng::Vec2 dir = item->position - own;
    const float c = dir.signedAngle(weaponDirection(_self));
    const float radius = _self.size().width / 2 + item->size.width / 2;
    // Near means that at most 50 points separate the two half-widths. With widths of 80 and 60 the
    // radius is 70, so the turn is a right angle up to 120 points between centres and 45 degrees
    // beyond.
    const float turn = dir.length() <= radius + kNearGap ? kPi / 2 : kPi / 4;
    // The turn is added on the side where c already lies, so s keeps the sign of c and signedTurn
    // follows it. A weapon pointing straight at the item (c = 0) takes the negative, clockwise
    // side.
    const float s = c > kFlatEpsilon ? c + turn : c - turn;
    const float signedTurn = s > 0 ? turn : -turn;
    eng::Vec2 start = own - dir.normalized() * kGoalBehind;
    bypassBattleObjects(dir, start);
    eng::Vec2 force = dir.normalized() * strength(kGoalScale);
    start = rotateAround(start, own, signedTurn);
    force = force.rotated(signedTurn);
    // dir turns together with the force so that the second bypass looks along the turned path, not
    // the straight one to the item.
    dir = dir.rotated(signedTurn);
    bypassBattleObjects(dir, start);
    aiMoveAndWeaponPoint(_self.uid(), kGoalScale, force, start, kPi / 2 - s);
}

NetAiDecisionTree::NetAiDecisionTree(AiActor& self, AiField& field) : DecisionTree(self, field) {
    _warningDistance = kVariantWarningDistance;
}

NetAiDecisionTree::~NetAiDecisionTree() {
    // The scheduled callback holds a raw pointer to this tree, so it must not outlive it. In a
    // destructor the call resolves to this class's cancelPending, even for a derived tree.
    cancelPending();
}

void NetAiDecisionTree::cancelPending() {
    eng::Director::get().getScheduler().unschedule(this, kPushDelayKey);
}

void NetAiDecisionTree::launchAfter(float seconds, const AiLaunch& launch) {
    eng::Director::get().getScheduler().scheduleOnce(
        [this, launch](float) {
            _field.applyLaunch(launch);
            _field.endSimulate();
        },
        this, seconds, kPushDelayKey);
}

void NetAiDecisionTree::aiMoveAndWeaponPoint(int uid, float k, eng::Vec2 force, eng::Vec2 start, float spin) {
    _field.simulatePush(start);
    const float delay = cscommon::RANDOM(kMinDelay, kMaxDelay);
    launchAfter(delay, {.uid = uid, .k = k, .force = force, .start = start, .spin = spin});
}

void NetAllStateAiTree::aiMoveAndWeaponPoint(int uid, float k, eng::Vec2 force, eng::Vec2 start, float spin) {
    _field.simulatePush(start);
    // The delay is cut to whole seconds, the unit applyPush takes: a draw of 2.7 becomes 2.
    const int delay = static_cast<int>(cscommon::RANDOM(kMinDelay, kMaxDelay));
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    // The statistics are filled before the check on who sends, so they hold this launch on a
    // client that stays silent too.
    stats->setAiControl(uid);
    stats->setPowerScale(k);
    stats->setPower({force.x, force.y});
    stats->setPos({start.x, start.y});
    stats->setAGAngle(spin);
    stats->setTimeDelta(delay);
    // One client speaks for the AI: a fighter while people play, a watcher when only AI is left.
    const bool allAi = _field.isAllAI();
    if (_field.isWatching() == allAi) _field.sendRankedAiPush(delay, start, force);
}

void NetAllStateAiTree::applyPush(int uid, float k, eng::Vec2 force, eng::Vec2 start, int delaySeconds,
                                  float spin) {
    // Uses the same scheduler key as a locally decided launch, so cancelPending drops a relayed
    // one as well.
    launchAfter(static_cast<float>(delaySeconds),
                {.uid = uid, .k = k, .force = force, .start = start, .spin = spin});
}
