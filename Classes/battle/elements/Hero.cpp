/*
 * Builds a hero's picture, effects and physics body from its WuJiangInfo and keeps them in step
 * while the hero moves. initWithHeroInfo() runs initSprite() before initRigid(), because the
 * content size set there bounds the position on the field and gives the range circle its radius.
 * Each update() then takes the angle from the physics body, turns the container by it and places
 * the name bar anew. The ghost used to show position corrections hangs on the field's layer, not
 * on the hero, so it has to be removed separately.
 */
#include "battle/elements/Hero.h"

#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/elements/PlayersManager.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Its size, when it loads, becomes the hero's content size; the sprite itself stays hidden.
constexpr const char* kScaleSprite = "page/battle/general/dpKeDu.png";
constexpr const char* kHitWordOwn = "tx_danTiaoShangHaiZiWo.csb";
constexpr const char* kHitWordEnemy = "tx_danTiaoShangHaiZiDi.csb";
constexpr const char* kAimRingFile = "tx_wuJiangFaLiDiPan.csb";
constexpr const char* kAimDiscFile = "txDPdd.csb";
constexpr const char* kArrowPicture = "page/battle/general/touchJianA2.png";
constexpr const char* kWordHead = "animation_zhanShou";
constexpr const char* kWordBody = "animation_mingZhong";
constexpr const char* kWordHorse = "animation_lueMa";
constexpr float kAimRingArt = 318.0f; // the ring's drawn diameter
constexpr float kMoveShowSeconds = 0.5f;
constexpr const char* kWholeFigureExpression = "tx_DZ";
constexpr const char* kBlankPicture = "xxxxx.png";
constexpr float kNameBarHalfWidth = 70; // design points
constexpr float kNameBarGap = 45;       // from the figure's outline to the bar's foot, clear of the hair
constexpr float kNameBarHeight = 84;    // the bar's own height (its layout)
constexpr float kNameBarUnderGap = 12; // from the figure's lowest part to the bar's top, when it stands under

// The box of a body's figure (outline, head, body, horse; not the weapon, which may reach far out), in
// points of the field; false for a body with no figure.
bool figureBox(const b2Body& body, b2AABB& out) {
    bool any = false;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        // The range circle added by initRigid() is no polygon, so it stays out of the box as well.
        // If no fixture counts, out is left untouched.
        if (f->GetType() != b2Shape::e_polygon || f->GetFilterData().categoryBits == cscommon::FixtureWeapon)
            continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        if (!any) {
            out = box;
            any = true;
        } else {
            out.Combine(box);
        }
    }
    if (any) {
        out.lowerBound *= kPointsPerMetre;
        out.upperBound *= kPointsPerMetre;
    }
    return any;
}

// A body counts as a hero when it has a head fixture; other bodies on the field never push the bar
// aside.
bool isHeroFigure(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (f->GetFilterData().categoryBits == cscommon::FixtureHead) return true;
    return false;
}

// The bar with the hero's blood, level and name stands over the figure as it lies: above its highest
// part. The picture's box would not do: turned, it holds much empty corner once the hero lies on his
// side. When another hero lies over this one, so that the bar would cross his figure, it stands under
// this hero's figure instead.
void placeNameBar(eng::Node& hero, const b2Body* body) {
    // PlayersManager::initHeroBloodBar() adds the bar under this tag. Until then, or in a battle
    // without bars, there is nothing to place.
    eng::Node* bar = hero.getChildByTag(PlayersManager::kBloodBarTag);
    if (!bar) return;
    b2AABB own;
    if (!body || !figureBox(*body, own)) {
        bar->setPosition({-kNameBarHalfWidth, hero.getContentSize().height / 2 + kNameBarGap});
        return;
    }
    const float x = body->GetPosition().x * kPointsPerMetre, y = body->GetPosition().y * kPointsPerMetre;
    const float over = own.upperBound.y + kNameBarGap;
    bool crosses = false;
    for (const b2Body* other = body->GetWorld()->GetBodyList(); other && !crosses; other = other->GetNext()) {
        b2AABB figure;
        if (other == body || !isHeroFigure(*other) || !figureBox(*other, figure)) continue;
        // The bar would cover x - 70 to x + 70 and over to over + 84. With the figure's top at
        // 300, over is 345, so another hero's box reaching into 345 to 429 within that width moves
        // the bar down.
        crosses = figure.lowerBound.x < x + kNameBarHalfWidth &&
                  figure.upperBound.x > x - kNameBarHalfWidth &&
                  figure.lowerBound.y < over + kNameBarHeight && figure.upperBound.y > over;
    }
    // Heights here are in field points, while the bar is a child of the hero, hence the
    // subtraction of y below. With the figure's lowest part at 200 and y at 250, the foot is 200 -
    // 12 - 84 = 104 and the local height -146.
    const float foot = crosses ? own.lowerBound.y - kNameBarUnderGap - kNameBarHeight : over;
    bar->setPosition({-kNameBarHalfWidth, foot - y});
}
} // namespace

bool isSafeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // The two dots are refused anywhere in the name, so "a..b" counts as missing too.
    if (name.find("..") != std::string::npos) return false;
    return name.find(':') == std::string::npos;
}

eng::Ptr<HeroBodyData> HeroBodyData::createWithHeroIfo(const WuJiangInfo* hero) {
    auto data = eng::make<HeroBodyData>();
    // init() sets blood to 1 of 1; initWithHeroInfo() then replaces the whole attribute set with
    // the hero's own.
    data->init();
    if (!data->initWithHeroInfo(hero)) return nullptr;
    return data;
}

bool HeroBodyData::initWithHeroInfo(const WuJiangInfo* hero) {
    if (!hero) return false;
    heroFlag = false;
    value55 = value56 = 0;
    attribute = hero->attribute.data;
    heroId = hero->id;
    return true;
}

eng::Ptr<HeroRigidBody> HeroRigidBody::create(const WuJiangInfo* hero, const eng::Vec2& pos, float angle,
                                              bool isCaptureHero, bool ownSide) {
    eng::Ptr<HeroRigidBody> body(new HeroRigidBody());
    if (!body->initWithHeroInfo(hero, pos, angle, isCaptureHero, ownSide)) return nullptr;
    body->setBullet(true);
    return body;
}

HeroRigidBody::~HeroRigidBody() {
    // The ghost is a child of the field's layer, so it would otherwise stay there after the hero
    // is gone.
    if (_ghost) _ghost->removeFromParent();
}

bool HeroRigidBody::initWithHeroInfo(const WuJiangInfo* hero, const eng::Vec2& pos, float angle,
                                     bool isCaptureHero, bool ownSide) {
    if (!hero) return false;
    if (!init()) return false;
    _rigidAttr = hero->attribute.rigid;
    _isCanCapture = isCaptureHero;
    _ownSide = ownSide;
    // A star of -1 means the id alone names the figure. Otherwise the shape number is appended: id
    // "h12" with shape 3 gives "h123", used for both the .png and the .plist.
    const std::string shape = hero->star == -1 ? hero->id : hero->id + std::to_string(hero->shape);
    if (!isSafeAssetName(shape)) {
        eng::log::warn("battle", "hero {} does not name a usable figure", hero->id);
        return false;
    }
    if (!initSprite(shape, hero->id, hero->shape)) return false;
    eng::Vec2 place = pos;
    // Keeps the whole figure, plus a margin of 10, inside the field. With a field 1000 wide and a
    // content width of 200, x is held between 110 and 890. Heroes to be captured keep the position
    // they were given.
    if (!isCaptureHero) {
        if (BattleGroundView* ground = BattleGroundView::current(); ground && ground->groundNode()) {
            const eng::Size field = ground->groundNode()->getContentSize();
            const eng::Size own = getContentSize();
            const float minX = own.width / 2 + kFieldMargin,
                        maxX = field.width - own.width / 2 - kFieldMargin;
            const float minY = own.height / 2 + kFieldMargin,
                        maxY = field.height - own.height / 2 - kFieldMargin;
            // std::clamp needs its lower bound not above the upper one. On a field too small for
            // the figure the coordinate is therefore left as it is.
            if (minX <= maxX) place.x = std::clamp(place.x, minX, maxX);
            if (minY <= maxY) place.y = std::clamp(place.y, minY, maxY);
        }
    }
    return initRigid(hero, shape, place, angle);
}

bool HeroRigidBody::initRigid(const WuJiangInfo* hero, const std::string& shape, const eng::Vec2& pos,
                              float angle) {
    if (!DynamicRigidBody::initWithPlist(shape + ".plist", shape, pos, angle, b2_dynamicBody)) return false;
    const auto& r = hero->attribute.rigid;
    // Runs before the range circle is added, so the circle keeps its own density and filter. The
    // four hit parts become sensors, which report overlaps without pushing; the other fixtures
    // stay solid.
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        f->SetDensity(r.density.value);
        const int category = f->GetFilterData().categoryBits;
        if (category == cscommon::FixtureHead || category == cscommon::FixtureBody ||
            category == cscommon::FixtureHorse || category == cscommon::FixtureWeapon) {
            f->SetSensor(true);
        } else {
            f->SetSensor(false);
            if (category == kFixtureOutline) f->SetRestitution(r.restitution.value);
        }
    }
    // The range circle sits on the centre of mass and takes its radius from the content width: 128
    // points give 2 metres. With maskBits 0 it meets nothing until crashWithAll() opens the mask.
    b2CircleShape circle;
    circle.m_p = _body->GetLocalCenter();
    circle.m_radius = getContentSize().width / 64.0f;
    b2FixtureDef range;
    range.shape = &circle;
    range.isSensor = true;
    range.friction = 0.2f;
    range.restitution = 0;
    range.density = 0.1f;
    range.filter.categoryBits = kFixtureRange;
    range.filter.maskBits = 0;
    if (circle.m_radius > 0) _body->CreateFixture(&range);
    _circleCentre = eng::Vec2(circle.m_p.x, circle.m_p.y);
    _circleRadius = circle.m_radius;
    _body->SetLinearDamping(r.linearDamping.value);
    // Steering takes away part of the turning resistance: damping 2 with steering 0.25 leaves 1.5,
    // and steering 1 leaves none.
    _body->SetAngularDamping(r.angularDamping.value * (1 - r.steering.value));
    // Box2D does not recompute the mass when SetDensity() is called, so the new densities count
    // only after this.
    _body->ResetMassData();
    setContentAngle(Box2dUtils::toScreenAngle(_body->GetAngle()));
    return true;
}

bool HeroRigidBody::initSprite(const std::string& shape, const std::string& heroId, int shapeNumber) {
    _heroId = heroId;
    _shapeNumber = shapeNumber;
    _picture = eng::Sprite::create(shape + ".png");
    if (!_picture) {
        eng::log::warn("battle", "the figure {}.png is missing", shape);
        return false;
    }
    // The figures of a crowded field batch with each other and with the bars' pictures.
    if (eng::Texture* figure = _picture->getTexture()) figure->setSharesAtlas(true);
    _container = eng::Node::create();
    addChild(_container);
    // The content size comes from this hidden sprite when it loads, otherwise from the picture.
    // The field margins, the range radius and the height of the badges all build on it.
    if (auto scale = eng::Sprite::create(kScaleSprite)) {
        scale->setVisible(false);
        _container->addChild(scale);
        setContentSize(scale->getContentSize());
    } else {
        setContentSize(_picture->getContentSize());
    }
    _container->addChild(_picture, kPictureZ);
    // The ghost is made before an expression may blank the picture, so it keeps the figure's own
    // texture. Without a current field it is created but has no parent.
    _ghost = eng::Sprite::createWithTexture(eng::Ptr<eng::Texture>(_picture->getTexture()));
    if (_ghost) {
        _ghost->setVisible(false);
        if (BattleGroundView* ground = BattleGroundView::current(); ground && ground->groundNode())
            ground->groundNode()->addChild(_ghost, kGhostZ);
    }
    const auto express = cscommon::cHeroCfg::getInstance()->expressions.getHeroExpressId(shape);
    // A missing expression is no failure; the hero then simply shows its still picture.
    if (!express.filename.empty() && isSafeAssetName(express.filename)) {
        if (auto node = eng::EffectLoader::load(express.filename + ".csb")) {
            if (auto* tl = eng::EffectLoader::timelineOf(node.get())) tl->gotoFrameAndPlay(0, true);
            addArmToBody(node, 1, true);
            // An expression that is the whole figure: the picture itself shows nothing, keeping its size.
            if (express.filename.find(kWholeFigureExpression) != std::string::npos)
                if (auto blank = eng::TextureCache::get().load(kBlankPicture)) _picture->setTexture(blank);
        }
    }
    _hitWord = eng::EffectLoader::load(_ownSide ? kHitWordOwn : kHitWordEnemy);
    if (_hitWord) {
        _hitWord->setVisible(false);
        _hitWord->setPosition({0, _picture->getContentSize().height / 2});
        _container->addChild(_hitWord, kHitWordZ);
        if (auto* tl = eng::EffectLoader::timelineOf(_hitWord.get())) {
            // The callbacks are stored on the word's own timeline. A weak pointer keeps them from
            // holding the node alive.
            eng::WeakPtr<eng::Node> word(_hitWord);
            for (const char* clip : {kWordHead, kWordBody, kWordHorse})
                tl->setAnimationEndCallback(clip, [word] {
                    if (auto* w = word.get()) w->setVisible(false);
                });
        }
    }
    return true;
}

void HeroRigidBody::addArmToBody(eng::Ptr<eng::Node> node, int z, bool visible) {
    if (!node || !_picture) return;
    const eng::Size s = _picture->getContentSize();
    // Children of a sprite are placed from its lower left corner, so half the size is the
    // picture's centre. As a child, the node also follows the scale that setScaleOfRigid() gives
    // the picture.
    node->setPosition({s.width / 2, s.height / 2});
    node->setVisible(visible);
    _picture->addChild(node, z);
}

// Each aid is made only when it is still missing, so a second call adds no duplicates and tries
// again for one that failed to load. All three start hidden.
void HeroRigidBody::addCircleArmToBody() {
    if (!_container) return;
    if (!_aimRing) {
        _aimRing = eng::EffectLoader::load(kAimRingFile);
        if (_aimRing) {
            if (auto* tl = eng::EffectLoader::timelineOf(_aimRing.get())) tl->play("animation_quan", true);
            // Fits the drawn ring to the range circle: its diameter in points over 318, so a
            // circle 318 points across gives scale 1 and one of 159 gives 0.5. The circle must be
            // known by then, so initRigid() has to run first.
            _aimRing->setScale(2 * _circleRadius * kPointsPerMetre / kAimRingArt);
            _aimRing->setPosition(Box2dUtils::convertToGL(_circleCentre.x, _circleCentre.y));
            _aimRing->setVisible(false);
            _container->addChild(_aimRing, kAimRingZ);
        }
    }
    if (!_aimDisc) {
        _aimDisc = eng::EffectLoader::load(kAimDiscFile);
        if (_aimDisc) {
            _aimDisc->setPosition({159, 159});
            _aimDisc->setVisible(false);
            _container->addChild(_aimDisc, kAimZ);
        }
    }
    if (!_aimArrow) {
        if (auto arrow = eng::NineSlice::create(kArrowPicture)) {
            const eng::Size s = arrow->getContentSize();
            arrow->setAnchorPoint({0.5f, 0});
            arrow->setPreferredSize({s.width, s.height / 2});
            arrow->setVisible(false);
            _aimArrow = arrow;
            _container->addChild(_aimArrow, kAimZ);
        }
    }
}

bool HeroRigidBody::changeRigid(const WuJiangInfo* hero) {
    if (!hero || !_body) return false;
    // Position, angle, uid and the presence of aids are read now, because the steps below destroy
    // the objects that hold them.
    const eng::Vec2 pos = Box2dUtils::convertToGL(_body->GetPosition());
    const float angle = Box2dUtils::toScreenAngle(_body->GetAngle());
    const int uid = getUid();
    const bool hadAids = hasAimingAids();
    // Removing the container takes the picture, hit word and aids with it. The blood bar and the
    // badges hang on the hero node itself and survive the change. The aid pointers must be cleared
    // too, or addCircleArmToBody() would take the old ones for present.
    if (_container) _container->removeFromParent();
    _container.reset();
    if (_ghost) _ghost->removeFromParent();
    _ghost.reset();
    _aimRing.reset();
    _aimDisc.reset();
    _aimArrow.reset();
    _hitWord.reset();
    releaseBody();
    // The old body is gone by now, so a failure here does not bring the former figure back; the
    // caller has to act on false.
    if (!initWithHeroInfo(hero, pos, angle, false, false)) return false;
    setUserData(uid);
    setBullet(true); // heroes are swept whenever they move
    if (hadAids) addCircleArmToBody();
    return true;
}

// After this, runAction_Move() finds no ghost and returns without hiding the picture. Calling it
// twice does no harm.
void HeroRigidBody::removeGhost() {
    if (!_ghost) return;
    _ghost->stopAllActions();
    _ghost->removeFromParent();
    _ghost.reset();
}

void HeroRigidBody::crashWithAll() {
    if (!_body) return;
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        // Opens all 16 category bits on every fixture, the range circle included. Sensors stay
        // sensors: they start to report contacts but still do not push.
        filter.maskBits = 0xFFFF;
        f->SetFilterData(filter);
    }
    wakeWithWhatItTouches(); // what it may now touch is looked at even while both rest
}

void HeroRigidBody::update(float dt) {
    Node::update(dt);
    // The angle is read after this call, so container and name bar show the state it leaves. Going
    // through setContentAngle() on every update also lets the bar react when another hero moves
    // over this one.
    followAndTest(kHeroStopSpeed, kHeroStopSpeed);
    if (_body) setContentAngle(Box2dUtils::toScreenAngle(_body->GetAngle()));
}

void HeroRigidBody::setContentAngle(float degrees) {
    // The node itself stays upright; the container carries the turn.
    setRotation(0);
    if (_container) _container->setRotation(degrees);
    // The body keeps its position and takes only the angle. Before the body exists only the
    // container turns.
    if (_body) placeBody(_body, _body->GetPosition(), Box2dUtils::toPhysicsAngle(degrees));
    placeNameBar(*this, _body);
}

// Gives metres, or 0 without a body or circle. Box2D puts a new fixture at the front of the list,
// so the range circle, created last, is found before any circle from the shape file.
float HeroRigidBody::getCircleRadius() const {
    if (!_body) return 0;
    for (const b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == b2Shape::e_circle) return f->GetShape()->m_radius;
    return 0;
}

void HeroRigidBody::playHurtedWordArm(bool suppressed, int category) {
    if (suppressed || !_hitWord) return;
    const char* clip = category == cscommon::FixtureHead    ? kWordHead
                       : category == cscommon::FixtureBody  ? kWordBody
                       : category == cscommon::FixtureHorse ? kWordHorse
                                                            : nullptr;
    // Weapon, outline and other categories have no word. For the three that do, the word is shown
    // only once its clip has started, because the end of the clip is what hides it again.
    if (!clip) return;
    if (auto* tl = eng::EffectLoader::timelineOf(_hitWord.get()); tl && tl->play(clip, false))
        _hitWord->setVisible(true);
}

// The picture is hidden while the ghost, given the same turn and scale, travels in its place; at
// the end the two swap back. The physics body is not touched, and the time is fixed whatever the
// first argument says.
void HeroRigidBody::runAction_Move(float, const b2Vec2& from, const b2Vec2& to) {
    if (!_ghost || !_picture) return;
    _picture->setVisible(false);
    _ghost->setRotation(_container ? _container->getRotation() : 0);
    _ghost->setScale(_picture->getScaleX(), _picture->getScaleY());
    _ghost->setPosition(Box2dUtils::convertToGL(from));
    _ghost->setVisible(true);
    // The ghost runs the action and may outlast the hero's picture, so the closing call holds both
    // weakly.
    eng::WeakPtr<eng::Sprite> picture(_picture);
    eng::WeakPtr<eng::Sprite> ghost(_ghost);
    // A slide still under way has to be stopped, or its closing call would show the picture and
    // hide the ghost in the middle of the new one.
    _ghost->stopAllActions();
    _ghost->runAction(eng::Sequence::create(
        {eng::easeBackIn(eng::MoveTo::create(kMoveShowSeconds, Box2dUtils::convertToGL(to))),
         eng::Call::create([picture, ghost] {
             if (auto* p = picture.get()) p->setVisible(true);
             if (auto* g = ghost.get()) g->setVisible(false);
         })}));
}

eng::Ptr<Hero> Hero::create(HeroBodyData* data, HeroRigidBody* body) {
    auto hero = eng::make<Hero>();
    hero->init();
    // The parameter types ensure that the attached body is a HeroRigidBody, which the static_cast
    // in getHeroRigid() relies on.
    hero->attachBodyData(data);
    hero->attachRigidBody(body);
    return hero;
}
