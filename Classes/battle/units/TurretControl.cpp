/*
 * Runs a fixed gun: a one-second timer decides when to shoot, the end of the firing animation
 * launches the shells, and each shell flies as a touchable widget until it lands or a swipe bursts
 * it. Shells are children of the turret's body, so the positions kept in _shells are relative to
 * the turret, while muzzle, aim and landing points are in field coordinates. _shells is filled
 * when a shell is launched and looked up by the id the widget carries as its tag. Sequence shots
 * chain themselves, each landing starting the next firing animation.
 */
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/elements/PlayersManager.h"
#include "battle/units/UnitControls.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

namespace {

constexpr char kShell[] = "tx_jiaNongPaoZhaDanA";
constexpr char kShellBurst[] = "tx_jiaNongPaoZhaDanAbaoZhaH";
constexpr char kBlast[] = "tsc2";
constexpr char kShellNode[] = "armature";
constexpr int kShellZ = 10;
constexpr int kShellInnerZ = 5;
constexpr int kShadowZ = 5;
constexpr float kStrokeShown = 0.2f;
// Divisor that turns a stroke's length on screen into its horizontal scale.
constexpr float kStrokeUnit = 10;

} // namespace

// Whichever animation shows now is the area a swipe must cross, so the bounds change as the gun
// switches between idle and firing. Null, when there is no body, makes onUnitSlide ignore the
// touch.
eng::Node* TurretControl::swipeBounds() const {
    TurretRigid* t = turret();
    return t ? t->getCurTurretAnm() : nullptr;
}

void TurretControl::controlBegan() {
    if (_controlling || !def() || !turret()) return;
    _controlling = true;
    // This hides the swipe symbol and turns touches off; listenToSwipes then turns touches on
    // again. In the opposite order the turret would start out deaf to swipes.
    enableUnitSlide(false);
    listenToSwipes();
    startTimer();
}

void TurretControl::controlEnd() {
    if (!_controlling) return;
    UnitController::controlEnd();
}

void TurretControl::timerCnt(float dt) {
    _seconds += static_cast<int>(dt);
    const int period = def() ? static_cast<int>(def()->interval) : 0;
    // With an interval of 3 and one-second ticks the gun shoots at seconds 3, 6 and 9. An interval
    // below 1 never shoots, and the test before the modulo also keeps it from dividing by zero.
    if (period >= 1 && _seconds % period == 0) onShoot();
    UnitController::timerCnt(dt);
}

void TurretControl::onShoot() {
    const TurretUnitDef* d = def();
    if (!_controlling || !d || !turret() || !d->canFire()) return;
    // A sequence starts at shell 0 and continues from each landing; any other type launches all
    // its shells from a single firing animation, and the index is ignored.
    excuteTurrectAct(0, d->shellInfo->type == TurretShellInfo::kSequence);
}

void TurretControl::excuteTurrectAct(int next, bool sequence) {
    TurretRigid* t = turret();
    if (!t || !t->firing || !t->firing->getAnimation()) return;
    eng::WeakPtr<TurretControl> weak(this);
    // The callback is installed before switchTurretAnm(false) starts the animation, so it is in
    // place for that run and carries this shot's index.
    t->firing->getAnimation()->setMovementEventCallFunc(
        [weak, next, sequence](eng::Armature* fired, eng::MovementEventType type, const std::string&) {
            // Start events are not the end of a shot, and a hidden firing animation has already
            // been replaced by the idle one; both are ignored.
            if (type == eng::MovementEventType::Start || !fired->isVisible()) return;
            // Not inside the firing animation's own callback: the next frame.
            fired->runAction(eng::Call::create([weak, next, sequence] {
                // The action belongs to the animation, not to this controller, which may be gone
                // when it runs.
                eng::Ptr<TurretControl> self = weak.lock();
                if (!self) return;
                if (sequence)
                    self->excuteShellOfSequence(next);
                else
                    self->excuteShellOfSpawn();
                // Back to idle even when no shell was launched, for example after the last index
                // of a sequence.
                if (TurretRigid* turret = self->turret()) turret->switchTurretAnm(true);
            }));
        });
    t->switchTurretAnm(false);
}

// Field coordinates, half the body's height above the turret's position: at (400, 200) with a
// height of 120 it is (400, 260).
eng::Vec2 TurretControl::muzzle() const {
    const TurretUnitDef* d = def();
    TurretRigid* t = turret();
    if (!d || !t) return {};
    return {d->x, d->y + t->getContentSize().height / 2};
}

// Reads the hero's position at the moment of the call, so each shell of a sequence aims afresh. On
// false, out is left untouched.
bool TurretControl::aimPoint(float dangerRadius, eng::Vec2& out) const {
    const TurretUnitDef* d = def();
    HeroRigidBody* self = getSelfRigid();
    if (!d || !self || !getSelfCtrl()) return false;
    out = unitrules::turretAimPoint({d->x, d->y}, self->getPosition(), self->getContentSize().width,
                                    d->radius, dangerRadius);
    return true;
}

void TurretControl::excuteShellOfSequence(int n) {
    const TurretUnitDef* d = def();
    if (!_controlling || !d || !turret() || !d->shellInfo) return;
    // This is what ends a sequence: with three shells, the landing of shell 2 asks for index 3,
    // which launches nothing and so has no landing to continue from.
    if (n < 0 || n >= static_cast<int>(d->shellInfo->shells.size())) return;
    const SubShellInfo& info = d->shellInfo->shells[static_cast<std::size_t>(n)];
    eng::Vec2 aim;
    if (!aimPoint(info.dangerRadius, aim)) return;
    fire(info, aim, n);
}

void TurretControl::excuteShellOfSpawn() {
    const TurretUnitDef* d = def();
    if (!_controlling || !d || !turret() || !d->shellInfo || d->shellInfo->shells.empty()) return;
    const std::vector<SubShellInfo>& shells = d->shellInfo->shells;
    eng::Vec2 aim;
    // One aim serves the whole spread, taken with the first shell's danger radius; the landing
    // points are then derived from it and the spread angle.
    if (!aimPoint(shells.front().dangerRadius, aim)) return;
    const std::vector<eng::Vec2> points =
        unitrules::getSubShellOfSpawnPos(static_cast<int>(shells.size()), d->shellInfo->angle, muzzle(), aim);
    for (std::size_t k = 0; k < std::min(points.size(), shells.size()); ++k)
        fire(shells[k], points[k], -1);
}

eng::Ptr<eng::Widget> TurretControl::initShellSprites(int id, eng::Vec2 at) {
    TurretRigid* t = turret();
    eng::Ptr<eng::ImageView> widget = eng::ImageView::create("jnpTouMingTuPian.png");
    if (!t || !widget) return nullptr;
    eng::Ptr<eng::Armature> shell = unitfx::armature(kShell);
    // As large as the shell, so that a swipe across it reaches it.
    widget->ignoreContentAdaptWithSize(false);
    // The widget gets the size of the scaled shell inside it, and its own scale then enlarges both
    // together, so the touch area keeps matching the picture.
    if (shell) widget->setContentSize(shell->getContentSize() * unitrules::kInsideTouchArea);
    widget->setScale(unitrules::kTouchAreaScale);
    widget->setPosition(at);
    // onDestroyShell reads the tag to find the entry in _shells.
    widget->setTag(id);
    if (shell) {
        const eng::Size s = widget->getContentSize();
        shell->setPosition({s.width / 2, s.height / 2});
        shell->setScale(unitrules::kInsideTouchArea);
        unitfx::playFirst(shell.get());
        widget->addChild(shell, kShellInnerZ, kShellNode);
    }
    eng::WeakPtr<TurretControl> weak(this);
    widget->addTouchEventListener([weak](eng::Ref* sender, eng::TouchEventType type) {
        if (eng::Ptr<TurretControl> self = weak.lock()) self->onShellSlide(sender, type);
    });
    widget->setTouchEnabled(true);
    t->addChild(widget, kShellZ);
    eng::Ptr<eng::Sprite> shadow = eng::Sprite::create("tx_paoDanTouYing.png");
    if (shadow) {
        shadow->setPosition(at);
        t->addChild(shadow, kShadowZ);
    }
    // The entry holds weak pointers only; the nodes are owned by the scene, and an entry may
    // outlive them.
    Shell& entry = _shells[id];
    entry.widget = eng::WeakPtr<eng::Widget>(widget.get());
    entry.shadow = shadow ? eng::WeakPtr<eng::Node>(shadow.get()) : eng::WeakPtr<eng::Node>();
    return widget;
}

void TurretControl::fire(const SubShellInfo& info, eng::Vec2 landing, int sequenceIndex) {
    TurretRigid* t = turret();
    const TurretUnitDef* d = def();
    // A speed of zero would make the flight time below infinite.
    if (!t || !d || info.speed <= 0) return;
    const eng::Vec2 T{d->x, d->y};
    const eng::Vec2 S = muzzle();
    const int id = ++_shellIds;
    eng::Ptr<eng::Widget> widget = initShellSprites(id, S - T);
    if (!widget) {
        _shells.erase(id);
        return;
    }
    Shell& entry = _shells[id];
    entry.info = info;
    // Stored relative to the turret because update compares it with positions of the turret's
    // children.
    entry.landing = landing - T;

    const unitrules::ShellPath path = unitrules::shellPath(S, landing);
    // A landing point 600 away at speed 300 gives a flight of 2 seconds.
    const float duration = S.distance(landing) / info.speed;
    eng::WeakPtr<TurretControl> weak(this);
    eng::WeakPtr<eng::Widget> flying(widget.get());
    widget->runAction(
        eng::Sequence::create({eng::BezierBy::create(duration, path.control1, path.control2, path.end),
                               eng::Call::create([weak, flying, id, landing, sequenceIndex] {
                                   // The strong pointer keeps the widget alive through its own
                                   // removal below.
                                   eng::Ptr<eng::Widget> w = flying.lock();
                                   if (!w || !w->getParent()) return;
                                   eng::Ptr<TurretControl> self = weak.lock();
                                   // The landing is handled before the widget goes, and a shell
                                   // hidden by a swipe does no damage.
                                   if (self && w->isVisible()) self->onShellDone(id, landing);
                                   w->removeFromParent();
                                   if (self && sequenceIndex >= 0)
                                       self->excuteTurrectAct(sequenceIndex + 1, true);
                               })}));
}

void TurretControl::update(float dt) {
    Controller::update(dt);
    if (!_controlling || !def() || !turret()) return;
    // The muzzle relative to the turret. The widget's offset from it is the path flown so far,
    // which shellShadow turns into a shadow offset from the same point; adding m returns to the
    // turret's space.
    const eng::Vec2 m = muzzle() - eng::Vec2{def()->x, def()->y};
    for (auto& [id, shell] : _shells) {
        eng::Widget* w = shell.widget.get();
        eng::Node* shadow = shell.shadow.get();
        if (w && shadow)
            shadow->setPosition(unitrules::shellShadow(w->getPosition() - m, m, shell.landing) + m);
    }
}

void TurretControl::onShellDone(int id, eng::Vec2 landing) {
    // A finger may still be on this shell, and its widget is about to go, so the field is released
    // here without waiting for the touch to end.
    holdField(false);
    auto it = _shells.find(id);
    if (!_controlling || it == _shells.end()) return;
    // Copied, because the entry is erased before the damage is dealt.
    const SubShellInfo info = it->second.info;
    if (eng::Node* shadow = it->second.shadow.get()) shadow->removeFromParent();
    _shells.erase(it);
    if (!getSelfCtrl()) return;
    TurretRigid* t = turret();
    const eng::Vec2 T{def()->x, def()->y};
    if (eng::Ptr<eng::Armature> blast = unitfx::armature(kBlast)) {
        const eng::Size s = blast->getContentSize();
        blast->setPosition(landing - T);
        // Stretches the blast to the danger circle's diameter on both axes: radius 60 on a 200 by
        // 100 picture gives scales 0.6 and 1.2.
        if (s.width > 0 && s.height > 0)
            blast->setScale(2 * info.dangerRadius / s.width, 2 * info.dangerRadius / s.height);
        t->addChild(blast, kShellZ);
        unitfx::removeWhenDone(blast.get());
        unitfx::playFirst(blast.get(), 0);
    }
    for (Controller* hero : heroControllers()) {
        RigidBody* body = hero->getRigidCtrl() ? hero->getRigidCtrl()->getRigid() : nullptr;
        // A hero is hit when its circle overlaps the danger circle: with a width of 80 and a
        // radius of 60, any distance under 100 hits and exactly 100 misses.
        if (body &&
            body->getPosition().distance(landing) < body->getContentSize().width / 2 + info.dangerRadius)
            percentHurt(*hero, info.gong);
    }
}

void TurretControl::onShellSlide(eng::Ref* sender, eng::TouchEventType type) {
    auto* widget = dynamic_cast<eng::Widget*>(sender);
    eng::Node* shell = widget ? widget->getChildByName(kShellNode) : nullptr;
    if (!shell) return;
    switch (type) {
    case eng::TouchEventType::Began:
        holdField(true);
        _shellPoints.clear();
        break;
    case eng::TouchEventType::Moved: {
        const eng::Vec2 p = widget->convertToNodeSpace(widget->getTouchMovePosition());
        // Both the point and the shell's box are in the widget's space. Points off the shell are
        // dropped and do not end the swipe.
        if (!shell->getBoundingBox().contains(p)) break;
        _shellPoints.push_back(p);
        const unitrules::Segment longest = getMaxDistance(_shellPoints);
        if (longest.length >= unitrules::swipeThreshold(shell->getContentSize())) {
            onDestroyShell(widget, longest);
            holdField(false);
        }
        break;
    }
    default: // ended or cancelled
        holdField(false);
        break;
    }
}

// The visibility test lets a shell burst once only, though further move events of the same swipe
// may still arrive.
void TurretControl::onDestroyShell(eng::Widget* widget, const unitrules::Segment& s) {
    if (!widget || !widget->isVisible()) return;
    const int id = widget->getTag();
    const eng::Vec2 at = widget->getPosition();
    widget->setVisible(false);
    // This also drops the landing callback, and with it the start of the next shot of a sequence.
    // The removal has to be queued afterwards or it would be cancelled too; queuing it keeps the
    // widget in place during its own touch event.
    widget->stopAllActions(); // it never lands
    widget->runAction(eng::RemoveSelf::create());
    auto it = _shells.find(id);
    if (it == _shells.end()) return;
    if (eng::Node* shadow = it->second.shadow.get()) shadow->removeFromParent();
    const int anger = it->second.info.anger;
    _shells.erase(it);
    increaseSelfAnger(anger);
    TurretRigid* t = turret();
    if (!t) return;
    unitfx::playOnce(t, kShellBurst, at, kShellZ);
    showShellSlideSp(at, s);
}

void TurretControl::showShellSlideSp(eng::Vec2 at, const unitrules::Segment& s) {
    TurretRigid* t = turret();
    eng::Ptr<eng::Sprite> stroke = eng::Sprite::create("shellSlide.png");
    if (!t || !stroke) return;
    stroke->setPosition(at);
    stroke->setRotation(unitrules::strokeRotation(s));
    const float shown = s.length * unitrules::kTouchAreaScale;
    // A length of 20 in a touch area drawn 3.5 times larger shows as 70, a scale of 7; strokes of
    // 10 or less keep the picture's own length.
    if (shown > kStrokeUnit) stroke->setScale(shown / kStrokeUnit, 1);
    t->addChild(stroke, kShellZ);
    stroke->runAction(eng::Sequence::create({eng::Delay::create(kStrokeShown), eng::RemoveSelf::create()}));
}

void TurretControl::onAttacked(const AttackTargets& sources) {
    Controller* self = getSelfCtrl();
    // Reacts only when the player's own hero is among the sources; other heroes' hits do not
    // change this turret here.
    if (!_controlling || !self || !sources.contains(self->getHCtrl())) return;
    showAttackedAnm();
    onAttackedBy(*self);
    UnitDef* d = getUnitDef();
    if (d && d->blood <= UnitDef::kDeadBlood) {
        onDestroyUnit();
        controlEnd();
    }
}

void TurretControl::onDestroyUnit() {
    // Only marks the end: UnitControlManager::each sees the flag after the unit's turn and then
    // erases the controller and its element.
    _lifecycleEnd = true;
    if (UnitDef* d = getUnitDef()) {
        d->blood = -1;
        increaseSelfAnger(d->anger);
    }
}
