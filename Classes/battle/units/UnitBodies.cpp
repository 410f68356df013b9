/*
 * Builds the nodes, animations and Box2D bodies of the field units and switches between their
 * animations. Each create goes through one helper that returns null as soon as a step of init
 * fails, so callers get a complete unit or none. The steps are ordered: sprites come first because
 * they set the content size and the pointers later steps use, and the physics body comes last.
 * Bird and stone have no body; the cart's node follows its body, while a walker's body follows its
 * node.
 */
#include "battle/units/UnitBodies.h"

#include "battle/core/BattleDefs.h"
#include "battle/core/BattleWorld.h"
#include "battle/elements/RigidBody.h"
#include "battle/units/UnitRules.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <cmath>

namespace {

constexpr char kTouchPicture[] = "jnpTouMingTuPian.png";
constexpr char kStoneTouchPicture[] = "xxxxx.png";
constexpr int kMarkerZ = 10;
constexpr int kCircleZ = 10;
constexpr int kExplosionZ = 11;
constexpr float kStrikeDensity = 100;
constexpr float kBounce = 1;
constexpr float kCartBounce = 1.2f;
constexpr float kCartDamping = 10;
constexpr float kCartDriveScale = 0.5f;
constexpr float kCartStandScale = 0.6f;
constexpr float kStoneSlideDrop = 30;

// Forwards the arguments to T::init, so each unit needs just a matching create and init. A failed
// init yields null, never a half-built unit.
template <class T, class... A> eng::Ptr<T> built(A&&... args) {
    eng::Ptr<T> body(new T());
    if (!body->init(std::forward<A>(args)...)) return nullptr;
    return body;
}

// Adds an empty box to the parent and a hidden picture inside it. A missing picture gives null but
// leaves the box, and the callers here carry on without it.
eng::Ptr<eng::Sprite> hiddenStill(eng::Node* parent, const std::string& picture) {
    eng::Ptr<eng::Node> box = eng::Node::create();
    parent->addChild(box);
    eng::Ptr<eng::Sprite> still = eng::Sprite::create(picture);
    if (still) {
        still->setVisible(false);
        box->addChild(still);
    }
    return still;
}

// Every fixture of `body` takes the strike material: heavy, bouncy and solid.
void strikeMaterial(b2Body* body) {
    // A null body skips the loop, so callers need not test for it.
    for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        f->SetDensity(kStrikeDensity);
        f->SetRestitution(kBounce);
        // A sensor reports overlaps without pushing back; heroes could pass through the unit.
        f->SetSensor(false);
    }
    // Box2D does not update a body's mass when a fixture's density changes, so it is recomputed
    // once after the loop.
    if (body) body->ResetMassData();
}

} // namespace

// Bomb bird ---------------------------------------------------------------------------------------------

eng::Ptr<BombBird> BombBird::create(float r, float hurt, float life) {
    return built<BombBird>(r, hurt, life);
}

bool BombBird::init(float r, float hurt, float life) {
    if (!UnitRigid::init()) return false;
    range = r;
    hurtRatio = hurt;
    lifecycle = life;
    // The range must be stored before this call, as the circle's scale is computed from it.
    return initSprites();
}

bool BombBird::initSprites() {
    eng::Ptr<eng::Armature> crow = unitfx::armature("txWuYaZhaDan");
    // The raw pointer kept in bird relies on the touch area holding the animation; circle and
    // explosion live outside this node and are held by owning pointers instead.
    if (!crow || !buildTouchArea(kTouchPicture, {crow.get()}) || !buildSwipeMarks()) return false;
    bird = crow.get();
    unitfx::playFirst(bird);
    circle = unitfx::armature("tx_zhaDanQuan");
    explosion = unitfx::armature("tsc2");
    if (!circle || !explosion) return false;
    const float w = circle->getContentSize().width;
    // Scales the picture to the diameter of the range: range 90 with a picture 120 wide gives 1.5.
    // A width of zero falls back to 1 and avoids the division.
    circle->setScale(w > 0 ? 2 * range / w : 1);
    circle->setVisible(false);
    explosion->setScale(2);
    explosion->setVisible(false);
    // On the ground layer they stay where the bomb is aimed while the bird flies on. The explosion
    // lies one level above the circle.
    if (eng::Node* field = unitfx::ground()) {
        field->addChild(circle, kCircleZ);
        field->addChild(explosion, kExplosionZ);
    }
    setContentSize(bird->getContentSize());
    // Hides the bird only; circle and explosion are not its children and were hidden separately
    // above.
    setVisible(false);
    return true;
}

// Rolling stone ------------------------------------------------------------------------------------------

eng::Ptr<RollStone> RollStone::create(float p, float hurt, float s) {
    return built<RollStone>(p, hurt, s);
}

bool RollStone::init(float p, float hurt, float s) {
    if (!UnitRigid::init()) return false;
    power = p;
    hurtRatio = hurt;
    speed = s;
    return initSprites();
}

bool RollStone::initSprites() {
    eng::Ptr<eng::Armature> rise = unitfx::armature("txshiTouMaoChu");
    eng::Ptr<eng::Node> roll = eng::EffectLoader::load("tx_gunShiTou.csb");
    eng::Ptr<eng::Node> crack = eng::EffectLoader::load("tx_gunShiPoSui.csb");
    // The rising animation goes in through buildTouchArea; the two timeline effects are plain
    // nodes and are added by hand below.
    if (!rise || !roll || !crack || !buildTouchArea(kStoneTouchPicture, {rise.get()})) return false;
    emerging = rise.get();
    for (const eng::Ptr<eng::Node>& n : {roll, crack}) {
        _touchArea->addChild(n);
        centreInTouchArea(n.get());
    }
    rolling = roll.get();
    breaking = crack.get();
    // All three phases start hidden, so getCurArmature returns null until one of the last two is
    // shown.
    for (eng::Node* n : {static_cast<eng::Node*>(emerging), rolling, breaking})
        n->setVisible(false);
    if (!buildSwipeMarks()) return false;
    // Shifts the position buildSwipeMarks has just given the stroke, so it must follow that call.
    _slideSp->setPosition(_slideSp->getPosition() - eng::Vec2{0, kStoneSlideDrop});
    setContentSize(rolling->getContentSize());
    return true;
}

// The rising phase is not reported: while only that animation shows, the result is null. If both
// others show, rolling wins.
eng::Node* RollStone::getCurArmature() const {
    if (rolling && rolling->isVisible()) return rolling;
    if (breaking && breaking->isVisible()) return breaking;
    return nullptr;
}

// Escort cart --------------------------------------------------------------------------------------------

eng::Ptr<EscortRigid> EscortRigid::create(const EscortDef& def) {
    return built<EscortRigid>(def);
}

bool EscortRigid::init(const EscortDef& def) {
    if (!UnitRigid::init()) return false;
    speed = def.speed;
    // initSprites sets the content size from which initRigid takes the radius of the range ring.
    return initSprites(def) && initRigid(def);
}

bool EscortRigid::initSprites(const EscortDef& def) {
    eng::Node* field = unitfx::ground();
    for (const eng::Vec2& p : def.path) {
        eng::Ptr<eng::Sprite> marker = eng::Sprite::create(def.pathImage + ".png");
        if (!marker) return false;
        marker->setPosition(p);
        if (field) field->addChild(marker, kMarkerZ);
        // markers and waypoints grow together, so the same index in both means the same point of
        // the path. They also stay in step when there is no field layer to show the markers on.
        markers.push_back(marker);
        waypoints.push_back(p);
    }
    eng::Ptr<eng::Node> box = eng::Node::create();
    addChild(box);
    eng::Ptr<eng::Sprite> picture = eng::Sprite::create(def.image + ".png");
    eng::Ptr<eng::Armature> drive = unitfx::armature("tx_baoChe");
    eng::Ptr<eng::Armature> stand = unitfx::armature("tX_baoCheT");
    if (!picture || !drive || !stand) return false;
    box->addChild(picture);
    cart = picture.get();
    const eng::Size size = picture->getContentSize();
    // Both animations are started here and keep playing, so switchToMove and switchToStop just
    // flip their visibility. The cart begins standing.
    for (const auto& [a, scale, shown] :
         {std::tuple{drive, kCartDriveScale, false}, {stand, kCartStandScale, true}}) {
        a->setPosition({size.width / 2, size.height / 2});
        a->setScale(scale);
        a->setVisible(shown);
        unitfx::playFirst(a.get());
        cart->addChild(a);
    }
    driving = drive.get();
    standing = stand.get();
    // The size of the picture alone, not of the animations drawn over it.
    setContentSize(size);
    return true;
}

bool EscortRigid::initRigid(const EscortDef& def) {
    if (!DynamicRigidBody::initWithPlist(def.image + ".plist", def.image, {def.x, def.y}, 0, b2_dynamicBody))
        return false;
    setCascadeOpacityEnabled(true);
    // Runs before the range ring is created, so the ring keeps its own density and filter.
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        f->SetDensity(def.density);
        const int category = f->GetFilterData().categoryBits;
        // These two parts still report contacts but do not block anything.
        if (category == cscommon::FixtureHorse || category == cscommon::FixtureWeapon) f->SetSensor(true);
        // Box2D takes the larger restitution of two touching fixtures, so anything meeting the
        // outline at a relative speed of 10 parts from it at 12 or more.
        if (category == kFixtureOutline) f->SetRestitution(kCartBounce);
    }
    b2CircleShape range;
    // Box2D measures in metres: at 32 points to the metre, a cart 128 wide would get a radius of
    // 2.
    range.m_radius = getContentSize().width / 2 / kPointsPerMetre;
    b2FixtureDef ring;
    ring.shape = &range;
    ring.friction = 0.2f;
    ring.restitution = 0;
    ring.density = 0.1f;
    // A sensor with an empty mask gives no contacts under Box2D's default filter; its category
    // marks it as the range. Its small density still counts towards the mass.
    ring.isSensor = true;
    ring.filter.categoryBits = kFixtureRange;
    ring.filter.maskBits = 0;
    ring.filter.groupIndex = 0;
    _body->CreateFixture(&ring);
    // Strong damping makes the cart lose speed quickly once nothing drives it, so it has to be
    // given its speed again every frame.
    _body->SetLinearDamping(kCartDamping);
    _body->SetAngularDamping(kCartDamping);
    // Needed after both the density changes and the new ring.
    _body->ResetMassData();
    setRotation(Box2dUtils::toScreenAngle(_body->GetAngle()));
    return true;
}

// Neither switch restarts an animation; calling one twice in a row changes nothing.
void EscortRigid::switchToMove() {
    if (driving) driving->setVisible(true);
    if (standing) standing->setVisible(false);
}

void EscortRigid::switchToStop() {
    if (driving) driving->setVisible(false);
    if (standing) standing->setVisible(true);
}

void EscortRigid::update(float dt) {
    eng::Node::update(dt);
    if (!_body) return;
    // The body leads and the node copies its position and angle, so moving the node directly is
    // undone at the next update.
    setPosition(Box2dUtils::convertToGL(_body->GetPosition()));
    setRotation(Box2dUtils::toScreenAngle(_body->GetAngle()));
}

// Turret -------------------------------------------------------------------------------------------------

eng::Ptr<TurretRigid> TurretRigid::create(const TurretUnitDef& def) {
    return built<TurretRigid>(def);
}

bool TurretRigid::init(const TurretUnitDef& def) {
    if (!UnitRigid::init()) return false;
    x = def.x;
    y = def.y;
    // The node is placed here, and initRigid creates the body from the same x and y.
    setPosition({x, y});
    return initSprites() && initArmatures() && initRigid();
}

bool TurretRigid::initSprites() {
    hiddenStill(this, "tx_jiaNongPaoJingZhi.png");
    return true;
}

bool TurretRigid::initArmatures() {
    eng::Ptr<eng::Armature> rest = unitfx::armature("tx_jiaNongPaoJingZhi");
    eng::Ptr<eng::Armature> fire = unitfx::armature("tx_jiaNongPaoFaShe");
    // Both animations share one touch area, so a swipe is measured alike whichever of them shows.
    if (!rest || !fire || !buildTouchArea(kTouchPicture, {rest.get(), fire.get()})) return false;
    idle = rest.get();
    firing = fire.get();
    unitfx::playFirst(idle);
    // Idle is left showing, which is the state getCurTurretAnm tests for.
    firing->setVisible(false);
    if (!buildSwipeMarks(1)) return false;
    setContentSize(idle->getContentSize());
    return true;
}

bool TurretRigid::initRigid() {
    if (!RigidBody::initWithPlist("tx_jiaNongPaoJingZhi.plist", "tx_jiaNongPaoJingZhi", {x, y}, 0,
                                  b2_staticBody))
        return false;
    setCascadeOpacityEnabled(true);
    // The body is static, so density gives it no mass; what counts here is the bounce and that
    // heroes cannot pass.
    strikeMaterial(_body);
    setRotation(Box2dUtils::toScreenAngle(_body->GetAngle()));
    return true;
}

void TurretRigid::switchTurretAnm(bool toIdle) {
    eng::Armature* on = toIdle ? idle : firing;
    eng::Armature* off = toIdle ? firing : idle;
    if (on) {
        on->setVisible(true);
        // Idle loops; firing plays once, and the event at its end is what TurretControl waits for
        // before it launches a shell.
        unitfx::playFirst(on, toIdle ? -1 : 0);
    }
    if (off) {
        off->setVisible(false);
        // A hidden animation left running could still send movement events.
        if (off->getAnimation()) off->getAnimation()->stop();
    }
}

// Idle only while it shows; otherwise firing, even if that is hidden as well.
eng::Armature* TurretRigid::getCurTurretAnm() const {
    return idle && idle->isVisible() ? idle : firing;
}

// Walkers ------------------------------------------------------------------------------------------------

bool WalkerRigid::build(const std::string& still, const std::string& first, const std::string& second,
                        float x, float y) {
    if (!UnitRigid::init()) return false;
    setPosition({x, y});
    hiddenStill(this, still + ".png");
    eng::Ptr<eng::Armature> a = unitfx::armature(first);
    eng::Ptr<eng::Armature> b = unitfx::armature(second);
    // The pointers kept below do not own the animations; the touch area holds them.
    if (!a || !b || !buildTouchArea(kTouchPicture, {a.get(), b.get()}) || !buildSwipeMarks()) return false;
    _first = a.get();
    _second = b.get();
    // The first animation sets the size for good; switching to the second does not change it.
    setContentSize(_first->getContentSize());
    if (!DynamicRigidBody::initWithPlist(still + ".plist", still, {x, y}, 0, b2_dynamicBody)) return false;
    setCascadeOpacityEnabled(true);
    // Needs the body that initWithPlist has just created.
    strikeMaterial(_body);
    setRotation(Box2dUtils::toScreenAngle(_body->GetAngle()));
    return true;
}

void WalkerRigid::update(float dt) {
    eng::Node::update(dt);
    // Puts the body back at the node with angle 0 every frame, so a push from a hero does not
    // carry the walker away or turn it.
    if (_body) RigidBody::placeBody(_body, Box2dUtils::convertToBox2d(getPosition()), 0);
}

eng::Ptr<BomberManRigid> BomberManRigid::create(const BombermanDef& def) {
    return built<BomberManRigid>(def);
}

bool BomberManRigid::init(const BombermanDef& def) {
    // Both slots load the same animation, so switching changes how it plays, looping or once, and
    // not how it looks.
    if (!build("tx_zhaDanRenJingZhi", "tx_zhaDanRen", "tx_zhaDanRen", def.x, def.y)) return false;
    switchBombermanAnm(true);
    return true;
}

eng::Armature* BomberManRigid::getCurBombermanAnm() const {
    return _first && _first->isVisible() ? _first : _second;
}

eng::Ptr<CollisionMan> CollisionMan::create(const CollisionManDef& def) {
    return built<CollisionMan>(def);
}

bool CollisionMan::init(const CollisionManDef& def) {
    if (!build("tx_chongZhuangBinGangTi", "tx_chongZhuangBinZouLu", "tx_chongZhuangBinChongZhuang", def.x,
               def.y))
        return false;
    // Hides what build left showing: until switchCollisionManAnm is called the man is invisible,
    // and getCurCollisionManAnm returns the charging animation.
    _first->setVisible(false);
    _second->setVisible(false);
    return true;
}

void WalkerRigid::switchWalkerAnm(bool first) {
    eng::Armature* on = first ? _first : _second;
    eng::Armature* off = first ? _second : _first;
    // The old animation is hidden and stopped before the new one starts, so the two never show
    // together.
    if (off) {
        off->setVisible(false);
        if (off->getAnimation()) off->getAnimation()->stop();
    }
    if (on) {
        on->setVisible(true);
        unitfx::playFirst(on, first ? -1 : 0);
    }
}

void CollisionMan::switchCollisionManAnm(bool walk) {
    switchWalkerAnm(walk);
}

eng::Armature* CollisionMan::getCurCollisionManAnm() const {
    return _first && _first->isVisible() ? _first : _second;
}
