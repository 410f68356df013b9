// The bomb bird and the rolling stone: units without a physics body that come at the player's hero from
// above.
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/elements/PlayersManager.h"
#include "battle/units/UnitControls.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <cmath>
#include <string>

namespace {

constexpr float kCrowFlight = 6; // seconds across the screen
constexpr float kBombReach = 50; // points between the crow and the circle's centre when it drops
constexpr float kDigitScale = 0.5f;
constexpr int kDigitZ = 100;
constexpr float kStoneHitShare = 0.12f; // of the stone's width, added to the hero's half width
constexpr float kRollLength = 120;      // the roll lasts this many seconds divided by the speed
constexpr int kRollLastFrame = 180;
constexpr char kStoneBreak[] = "animation_shiTouPoSui";
const eng::Vec2 kCrowStart{720, 1100}; // screen points
const eng::Vec2 kCrowEnd{-1000, 1100};

// Empty when there is no players' manager; pointTowardsNearest then answers (0, 0).
std::vector<eng::Vec2> enemyPositions() {
    std::vector<eng::Vec2> out;
    ElementsManager* m = ElementsManager::getInstance();
    if (PlayersManager* players = m ? m->getPlayersManager() : nullptr)
        for (HeroRigidBody* body : players->getEnemyRigids())
            if (body) out.push_back(body->getPosition());
    return out;
}

eng::Vec2 towardsNearestEnemy(const HeroRigidBody* self) {
    const eng::Vec2 hero = self ? self->getPosition() : eng::Vec2{};
    return unitrules::pointTowardsNearest(self ? &hero : nullptr, enemyPositions());
}

// Outside a battle scene there is no field to convert to, and the screen point is returned
// unchanged.
eng::Vec2 groundPointOf(eng::Vec2 screen) {
    eng::Node* field = unitfx::ground();
    return field ? field->convertToNodeSpace(screen) : screen;
}

} // namespace

// Bomb bird -----------------------------------------------------------------------------------------------

bool BombBirdControl::attachRigid(RigidBody* body) {
    Controller::attachRigid(body);
    // The countdown's length comes from the body, so the body must be attached before
    // controlBegan, whose first countdown reads getDuration.
    if (BombBird* b = bird()) setDuration(b->lifecycle);
    return true;
}

eng::Node* BombBirdControl::swipeBounds() const {
    BombBird* b = bird();
    return b ? b->bird : nullptr;
}

void BombBirdControl::controlBegan() {
    // A second call while the bird is under way does nothing; it would otherwise choose a new
    // target.
    if (_controlling || !getUnitDef() || !bird()) return;
    _controlling = true;
    startCountDown();
    // The bird flies out of reach: its touches stay off, so it takes no swipe.
    enableUnitSlide(false);
    startTimer();
}

void BombBirdControl::controlEnd() {
    UnitController::controlEnd();
}

eng::Vec2 BombBirdControl::getTargetPosition() const {
    return towardsNearestEnemy(getSelfRigid());
}

void BombBirdControl::startCountDown() {
    BombBird* b = bird();
    // The target is chosen once, here. The circle, the crow's line, the drop and the hurt test all
    // use this stored point, so the hero can walk away from it.
    _target = getTargetPosition();
    if (b->circle) {
        b->circle->setPosition(_target);
        unitfx::playFirst(b->circle.get());
        b->circle->setVisible(true);
    }
    updateCountDown();
}

void BombBirdControl::updateCountDown() {
    BombBird* b = bird();
    if (!b) return;
    // With a duration of 3, elapsed rounds of 0, 1 and 2 show 3, 2 and 1; at 3 elapsed, n is 0 and
    // the countdown stops. A step that leaves the whole number unchanged also goes to
    // stopCountDown.
    const int n = static_cast<int>(getDuration() - getEscaped());
    if (n == _lastShown || n < 1) {
        stopCountDown();
        return;
    }
    _lastShown = n;
    // The old digit is taken off the circle before the next is loaded, since each number is an
    // armature of its own.
    if (b->digit) {
        if (b->digit->getAnimation()) b->digit->getAnimation()->stop();
        b->digit->removeFromParent();
        b->digit.reset();
    }
    b->digit = unitfx::armature("txwuYaZhaDanShuZi" + std::to_string(n));
    if (b->digit && b->circle) {
        unitfx::playFirst(b->digit.get());
        b->digit->setScale(kDigitScale);
        const eng::Size s = b->circle->getContentSize();
        b->digit->setPosition({s.width / 2, s.height / 2});
        b->circle->addChild(b->digit, kDigitZ);
    }
    startBombBirdAct();
}

void BombBirdControl::stopCountDown() {
    BombBird* b = bird();
    // A hidden digit is the sign that update() waits for before it lets the bomb drop.
    if (b->digit) b->digit->setVisible(false);
    // Once the bomb has dropped the circle is hidden, so later steps do not send the crow out
    // again.
    if (b->circle && b->circle->isVisible()) startBombBirdAct();
}

std::pair<eng::Vec2, eng::Vec2> BombBirdControl::getBombBirdMoveLine() const {
    BombBird* b = bird();
    eng::Vec2 from = groundPointOf(kCrowStart);
    // The crow sets off no nearer than the circle's far side, however the field is scrolled.
    const float half = b && b->circle ? b->circle->getContentSize().width / 2 : 0;
    // With the crow's start at x 720, a target at 650 and a circle 200 wide, 650 + 100 = 750 is
    // farther right and becomes the start. The crow thus flies in from the right of the target and
    // passes over it.
    if (_target.x + half > from.x) from.x = _target.x + half;
    return {from, groundPointOf(kCrowEnd)};
}

void BombBirdControl::startBombBirdAct() {
    BombBird* b = bird();
    const auto [from, to] = getBombBirdMoveLine();
    // Each new number and the end of the countdown restart the flight; without this the earlier
    // move would go on pulling the crow along its old line.
    b->stopAllActions();
    b->setVisible(true);
    b->setPosition(from);
    b->runAction(eng::Sequence::create({eng::MoveTo::create(kCrowFlight, to), eng::Hide::create()}));
    eng::AudioEngine::getInstance()->playEffect("music/crow.ogg");
}

void BombBirdControl::step(float dt) {
    // The elapsed time must advance first, because updateCountDown derives the number from it.
    Interval::step(dt);
    if (_controlling) updateCountDown();
}

void BombBirdControl::update(float) {
    BombBird* b = bird();
    // _bombing lets the drop happen once; the frames after it stop here while the explosion plays.
    if (!_controlling || !b || !b->isVisible() || _bombing) return;
    // Past the field's left edge the flight is cut short, before the move to the far end point has
    // finished.
    if (b->getPositionX() < 0) {
        b->stopAllActions();
        b->setVisible(false);
        return;
    }
    if (!b->digit || b->digit->isVisible() || !b->circle || !b->circle->isVisible()) return;
    // Only x is compared, because the crow passes high above the circle. For a target at 400 the
    // bomb can drop while the crow is between 350 and 450.
    if (std::fabs(b->getPositionX() - _target.x) > kBombReach) return;
    _bombing = true;
    if (b->circle->getAnimation()) b->circle->getAnimation()->stop();
    b->circle->setVisible(false);
    // Without an explosion effect there is no end event to wait for, so the hurt is dealt at once.
    if (!b->explosion) {
        explode();
        return;
    }
    b->explosion->setPosition(_target);
    b->explosion->setVisible(true);
    // The body's armature holds the callback, so the control is held weakly and may be gone when
    // the event arrives.
    eng::WeakPtr<BombBirdControl> weak(this);
    b->explosion->getAnimation()->setMovementEventCallFunc(
        [weak](eng::Armature*, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Start) return;
            if (eng::Ptr<BombBirdControl> self = weak.lock()) self->explode();
        });
    unitfx::playFirst(b->explosion.get(), 0);
    eng::AudioEngine::getInstance()->playEffect("music/bomb.ogg");
}

void BombBirdControl::explode() {
    BombBird* b = bird();
    if (!_controlling || !b) return;
    // Only where the hero stands when the blast has ended counts.
    HeroRigidBody* self = getSelfRigid();
    Controller* hero = getSelfCtrl();
    // A hero 80 wide and a range of 120 give a reach of 40 + 120 = 160, measured between the
    // centre points; exactly 160 is a miss.
    if (self && hero && self->getPosition().distance(_target) < self->getContentSize().width / 2 + b->range)
        ratioHurt(*hero, b->hurtRatio);
    if (b->explosion) {
        if (b->explosion->getAnimation()) b->explosion->getAnimation()->stop();
        b->explosion->setVisible(false);
    }
    _lifecycleEnd = true;
    controlEnd();
}

// Rolling stone -------------------------------------------------------------------------------------------

eng::Node* RollStoneControl::swipeBounds() const {
    RollStone* s = stone();
    return s ? s->getCurArmature() : nullptr;
}

float RollStoneControl::rollTime() const {
    RollStone* s = stone();
    // A speed of 40 gives 3 seconds. The test for a positive speed keeps the division from running
    // on zero.
    return s && s->speed > 0 ? kRollLength / s->speed : 0;
}

void RollStoneControl::controlBegan() {
    RollStone* s = stone();
    eng::Node* field = unitfx::ground();
    // The field is required because both ends of the roll are computed from it.
    if (_controlling || !s || !getUnitDef() || !field) return;
    _controlling = true;
    const float x = getRandomX();
    // Half the stone's height below the field's top edge.
    _start = {x, field->getContentSize().height - s->emerging->getContentSize().height / 2};
    // The screen's origin gives the lower end of the roll in field points, raised by half the
    // rolling stone's height. Its x is replaced by the start's x, so the stone comes straight down
    // even on a scrolled field.
    _end = groundPointOf({0, 0});
    _end.x = x;
    _end.y += s->rolling->getContentSize().height / 2;
    s->setPosition(_start);
    onStoneRoll();
}

float RollStoneControl::getRandomX() const {
    // Only x is used, so the stone's column lies somewhere between the hero and the nearest enemy.
    // It is 0 without a hero or an enemy.
    return towardsNearestEnemy(getSelfRigid()).x;
}

void RollStoneControl::controlEnd() {
    UnitController::controlEnd();
}

void RollStoneControl::onStoneRoll() {
    RollStone* s = stone();
    enableUnitSlide(false);
    listenToSwipes();
    startTimer();
    s->rolling->setVisible(true);
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(s->rolling))
        t->gotoFrameAndPlay(0, kRollLastFrame, true);
    s->setPosition(_start);
    // The stone's own action holds the callback, so a strong reference here could keep the control
    // alive past its removal.
    eng::WeakPtr<RollStoneControl> weak(this);
    s->runAction(eng::Sequence::create({eng::MoveTo::create(rollTime(), _end), eng::Call::create([weak] {
                                            if (eng::Ptr<RollStoneControl> self = weak.lock())
                                                self->onCollision();
                                        })}));
}

void RollStoneControl::update(float) {
    RollStone* s = stone();
    HeroRigidBody* self = getSelfRigid();
    // The visible rolling picture stands for a stone still in motion; onCollision hides it, so a
    // stone hits the hero once.
    if (!s || !s->rolling->isVisible() || !self) return;
    // A hero 80 wide and a stone 200 wide touch below 40 + 0.12 x 200 = 64 points.
    const float reach =
        self->getContentSize().width / 2 + kStoneHitShare * s->rolling->getContentSize().width;
    if (s->getPosition().distance(self->getPosition()) < reach) onCollisionSelf();
}

void RollStoneControl::onCollisionSelf() {
    RollStone* s = stone();
    Controller* hero = getSelfCtrl();
    const eng::Vec2 at = s->getPosition();
    // The stone is broken before the hero is looked at, so it also breaks when he has no
    // controller. The push uses the position taken beforehand.
    onCollision();
    if (!hero) return;
    knockBack(*hero, at, s->rolling->getContentSize().width, s->power);
    ratioHurt(*hero, s->hurtRatio);
}

void RollStoneControl::onCollision() {
    RollStone* s = stone();
    // Both the end of the roll and a hit on the hero lead here; whichever comes first hides the
    // stone and the other returns.
    if (!s || !s->rolling->isVisible()) return;
    s->rolling->setVisible(false);
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(s->rolling)) t->pause();
    // Cancels the rest of the move, so the stone breaks where it is.
    s->stopAllActions();
    s->breaking->setVisible(true);
    eng::Timeline* crack = eng::EffectLoader::timelineOf(s->breaking);
    eng::WeakPtr<RollStoneControl> weak(this);
    auto done = [weak] {
        eng::Ptr<RollStoneControl> self = weak.lock();
        RollStone* st = self ? self->stone() : nullptr;
        if (!st) return;
        if (eng::Timeline* c = eng::EffectLoader::timelineOf(st->breaking)) c->pause();
        st->breaking->setVisible(false);
        // The unit's life ends after the breaking animation, not at the impact, so that the pieces
        // can be seen.
        self->_lifecycleEnd = true;
    };
    // When the crack cannot be played no end callback would follow, so the stone is finished
    // directly.
    if (!crack || !crack->play(kStoneBreak, false)) {
        done();
        return;
    }
    crack->setAnimationEndCallback(kStoneBreak, done);
}

void RollStoneControl::onUnitSlideSucc() {
    UnitController::onUnitSlideSucc();
}
