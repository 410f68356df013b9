/*
 * Builds the layer a battle is fought on and drives the battle from its frame step. The picture
 * chosen from the definition sets _fieldSize, and the walls, the overlay, the centring and the
 * first battle range are measured from it, so it has to load before them. An unpaused frame runs
 * the controllers, the physics and the unit builders in that order, then moves the camera and
 * clamps the layer to cover the screen. A change of the battle range picks the floor's animation
 * or picture by how many cells the range has shrunk, and on the spike floor draws new marks.
 */
#include "battle/hud/field/BattleGround.h"

#include "battle/core/BgAnimateNode.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/BattleWorld.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/RigidBody.h"
#include "battle/items/BarPass.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "battle/units/UnitsManager.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kTag = "battleground";
constexpr const char* kBoundName = "boundBox";
constexpr const char* kSpikeFloorField = "zc039";
constexpr const char* kLavaFloorField = "zc038";
constexpr const char* kDefaultField = "zc001.jpg";
constexpr const char* kCircleEffect = "tx_chuJiangDianGuang.csb";
constexpr const char* kLavaEffect = "tx_DTzc0180.csb";
constexpr const char* kLavaGlowEffect = "tx_DTzc0180yanJiang.csb";
constexpr int kLavaZ = 5;
constexpr int kLavaGlowZ = 4;
constexpr int kContentZ = 1;
constexpr int kClippedContentZ = 3;
constexpr int kLavaFirst = 23, kLavaLast = 26;
constexpr int kLavaAnimations = 32;
constexpr int kSpikePictures = 15;

BattleGround*& slot() {
    static BattleGround* ground = nullptr;
    return ground;
}

} // namespace

eng::Ptr<BattleGround> BattleGround::createWithBgDef(const BattleBackGroundDef* def, bool withBattleRange,
                                                     BattleType type) {
    eng::Ptr<BattleGround> ground(new BattleGround());
    // Both are set before the initialisation, which reads them to choose the picture, the battle
    // range and the circle of lights.
    ground->_withRange = withBattleRange;
    ground->_type = type;
    if (!ground->initWithBgDef(def)) return nullptr;
    return ground;
}

BattleGround* BattleGround::getInstance() {
    return slot();
}

BattleGround::~BattleGround() {
    // A later ground may have taken the slot already; the test keeps the destruction of an older
    // one from clearing it.
    if (slot() == this) slot() = nullptr;
    unregisterFunc();
}

bool BattleGround::initWithBgDef(const BattleBackGroundDef* def) {
    if (!def || !eng::Layer::init()) return false;
    // The slot is taken before anything is loaded; when a later step fails, the dropped ground
    // gives it up again in its destructor.
    slot() = this;
    registerFunc();
    // Eight points about 360 from (640, 640): (280, 640) is 360 to the left, and (385, 385) lies
    // 255 off on both axes, about 361 away. They are fixed and do not follow _fieldSize.
    _circlePoints = {{385, 385}, {280, 640},  {385, 895}, {640, 1000},
                     {895, 895}, {1000, 640}, {895, 385}, {640, 280}};
    for (int i = kLavaFirst; i <= kLavaLast; ++i)
        _lavaNames.push_back("zc" + std::to_string(i));
    if (!(_withRange ? initWithBattleRange(*def) : initWithoutBattleRange(*def))) return false;
    if (!initBattleFrame()) return false;
    // The heroes' bars are drawn together, just over the bodies (before anything that comes over them).
    addChild(BarPass::create(), ElementsResourceManager::kBodyZ + 1);
    setContentSize(_fieldSize);
    const eng::Size win = eng::Director::get().getWinSize();
    // The offset is negative where the field exceeds the screen: 1280 points on a 720-point side
    // give -280, which leaves equal parts hidden at both ends.
    setPosition({(win.width - _fieldSize.width) / 2, (win.height - _fieldSize.height) / 2});
    scheduleUpdate();
    _debugLabel = eng::Label::create("test", "Arial", 50);
    if (_debugLabel) {
        _debugLabel->setPosition({_fieldSize.width / 2, _fieldSize.height / 2});
        _debugLabel->setTextColor({255, 0, 0, 255});
        _debugLabel->setVisible(false);
        addChild(_debugLabel, kDebugZ);
    }
    initArmCricle_PWS();
    return true;
}

void BattleGround::registerFunc() {
    // The event flips the flag rather than setting it, so pause and resume must come in pairs. The
    // callback captures this, and the destructor clears the listener.
    _events.listen(DataChange::BattlePauseToggle, [this] { _active = !_active; });
}

void BattleGround::unregisterFunc() {
    _events.clear();
}

bool BattleGround::initWithoutBattleRange(const BattleBackGroundDef& def) {
    _content = eng::Node::create();
    addChild(_content);
    if (!initBgSprite(def, false)) return false;
    initBgAnimate(def);
    _content->setLocalZOrder(kContentZ);
    return true;
}

// The marks are made first and the range is set last, because setBattleRange looks for the floor
// node by name and may place the marks. With the full field the step is 0: a lava floor goes to
// animation 1, and a spike floor stays hidden.
bool BattleGround::initWithBattleRange(const BattleBackGroundDef& def) {
    _content = eng::Node::create();
    addArmDiCi();
    if (!initBgSprite(def, def.name != kLavaFloorField)) return false;
    initBgAnimate(def);
    addChild(_content, kClippedContentZ);
    setBattleRange({0, 0, _fieldSize.width, _fieldSize.height});
    return true;
}

bool BattleGround::initBgSprite(const BattleBackGroundDef& def, bool secondPicture) {
    // The field picture is the background's name with ".jpg", or the definition's second picture where
    // it has one, for a field with a battle range or a ranked room. A field the server names that this
    // install lacks (or none at all) becomes the plain field.
    const bool ranked = static_cast<int>(_type) >= static_cast<int>(BattleType::RankedRoom);
    // Types are compared by number, so every type from RankedRoom upward counts as ranked and the
    // order of the enum matters here.
    const std::string& id = (secondPicture || ranked) && !def.picture.empty() ? def.picture : def.name;
    const std::string picture = id + ".jpg";
    if (!id.empty()) _picture = eng::Sprite::create(picture);
    if (!_picture) {
        eng::log::warn(kTag, "the field picture {} is missing; the battle is fought on {}", picture,
                       kDefaultField);
        _picture = eng::Sprite::create(kDefaultField);
    }
    if (!_picture) {
        eng::log::error(kTag, "the field picture {} is missing", kDefaultField);
        return false;
    }
    _fieldSize = _picture->getContentSize();
    const bool lava = std::find(_lavaNames.begin(), _lavaNames.end(), def.name) != _lavaNames.end();
    const char* overlayName = lava ? "background3.png" : "background1.png";
    // Unlike the field picture, the overlay has no fallback: without it the whole ground fails to
    // build.
    eng::Ptr<eng::Sprite> overlay = eng::Sprite::create(overlayName);
    if (!overlay) {
        eng::log::error(kTag, "the field overlay {} is missing", overlayName);
        return false;
    }
    const eng::Vec2 centre{_fieldSize.width / 2, _fieldSize.height / 2};
    // The overlay darkens the field's edges: it covers the whole field, whatever its size.
    overlay->setContentSize(_fieldSize);
    overlay->setPosition(centre);
    addChild(overlay, kOverlayZ);
    _picture->setPosition(centre);
    _content->addChild(_picture);

    if (def.name == kSpikeFloorField) {
        if (auto floor = eng::ImageView::create("tx_diMianXiaoCi0.png")) {
            // setBattleRange finds this node by the field's name. It stays hidden until the range
            // has come in by at least one cell.
            floor->setName(def.name);
            floor->setTag(kSpikeFloorTag);
            floor->setVisible(false);
            floor->setPosition(centre);
            addChild(floor, kGlowZ);
        }
    } else if (def.name == kLavaFloorField) {
        if (eng::Ptr<eng::Node> lavaNode = eng::EffectLoader::load(kLavaEffect)) {
            lavaNode->setName(def.name);
            lavaNode->setTag(kSpikeFloorTag);
            lavaNode->setPosition(centre);
            addChild(lavaNode, kLavaZ);
            if (eng::Timeline* t = eng::EffectLoader::timelineOf(lavaNode.get())) t->play("0", true);
        }
        if (eng::Ptr<eng::Node> glow = eng::EffectLoader::load(kLavaGlowEffect)) {
            glow->setPosition(centre);
            addChild(glow, kLavaGlowZ);
            if (eng::Timeline* t = eng::EffectLoader::timelineOf(glow.get())) t->gotoFrameAndPlay(0, true);
        }
    }
    return true;
}

void BattleGround::initBgAnimate(const BattleBackGroundDef& def) {
    // An entry whose node cannot be made is skipped. Those placed on top go to 10002, above the
    // spikes and the blood; the others go to 2.
    for (const BgAnimateInfo& entry : def.animates)
        if (eng::Ptr<eng::Node> node = createBgAnimateNode(entry))
            addChild(node, entry.placeTop ? kAnimTopZ : kAnimBottomZ);
}

bool BattleGround::initBattleFrame() {
    _boundary = RigidBody::create({0, 0}, 0, b2_staticBody);
    if (!_boundary || !_boundary->getBody()) return false;
    _boundary->setName(kBoundName);
    addChild(_boundary);
    const eng::Vec2 c = _picture->getPosition();
    // The walls stand 10 points outside the field on each side: a 1280-point field centred on 640
    // has them at -10 and 1290.
    const float hw = _fieldSize.width / 2 + kWallMargin, hh = _fieldSize.height / 2 + kWallMargin;
    const b2Vec2 corners[4] = {{(c.x - hw) / kPointsPerMetre, (c.y - hh) / kPointsPerMetre},
                               {(c.x + hw) / kPointsPerMetre, (c.y - hh) / kPointsPerMetre},
                               {(c.x + hw) / kPointsPerMetre, (c.y + hh) / kPointsPerMetre},
                               {(c.x - hw) / kPointsPerMetre, (c.y + hh) / kPointsPerMetre}};
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.density = 0;
        fixture.friction = b2FixtureDef().friction;
        fixture.restitution = kWallRestitution;
        fixture.filter.categoryBits = kWallCategory;
        fixture.filter.maskBits = 0xFFFF;
        fixture.filter.groupIndex = 0;
        // Box2D copies the shape here, so the edge can be a local of the loop.
        _boundary->getBody()->CreateFixture(&fixture);
    }
    return true;
}

void BattleGround::update(float dt) {
    // A pause stops the controllers, the physics, the builders and the camera together, as all of
    // them are stepped from here.
    if (!_active) return;
    eng::Ptr<BattleGround> keep(this); // a step may end the battle
    if (auto* controls = ElementsControlerManager::getInstance()) controls->update(dt);
    if (auto* world = BattleWorld::getInstance()) world->update(dt);
    // The HUD's per-frame step does nothing of its own; the unit builders bring in the units due at the
    // start (those due after whole rounds come with the flow's round steps).
    if (UnitsBuilderManager* builders = UnitsBuilderManager::getInstance()) builders->update(dt);
    // Fetched only now, since the steps above may have ended the battle; the camera also frames
    // where the heroes stand after them.
    UserControlerManager* users = battleUsers();
    // The camera follows the hero whose turn it is, the player's or the enemy's, framed with the other
    // side, so that a launched hero never flies out of view and his foes show with him; a camera move under
    // way and two fingers on the field come first.
    if (users && !users->getIsCameraMoving() && !users->getIsTwoFingerMove() && users->getCur()) movePos();
    // Whatever moved or scaled the field (a zoom, a spring back, a drag), it covers the whole screen.
    const eng::Vec2 covered =
        clampPosition(getPosition(), _fieldSize, eng::Director::get().getWinSize(), getScale());
    if (covered != getPosition()) setPosition(covered);
}

// The layer scales about its centre: a field point p shows at position + centre + scale (p - centre).
eng::Vec2 BattleGround::convertToViewPort(const eng::Vec2& point) const {
    const eng::Vec2 centre{_fieldSize.width / 2, _fieldSize.height / 2};
    // On a 1280-point field at position 0 and scale 2, the point x = 740 lies 100 right of the
    // centre and shows at 640 + 200 = 840.
    return getPosition() + centre + (point - centre) * getScale();
}

eng::Vec2 BattleGround::convertToGroundSpace(const eng::Vec2& point) const {
    const eng::Vec2 centre{_fieldSize.width / 2, _fieldSize.height / 2};
    // A scale of 0 cannot be inverted and is taken as 1.
    const float scale = getScale() != 0 ? getScale() : 1;
    return centre + (point - getPosition() - centre) * (1 / scale);
}

eng::Vec2 BattleGround::clampPosition(eng::Vec2 p, eng::Size field, eng::Size screen, float scale) {
    return fieldview::clampPosition(p, field, screen, scale);
}

void BattleGround::movePos() {
    UserControlerManager* users = battleUsers();
    Controller* cur = users ? users->getCur() : nullptr;
    if (!cur) return;
    const eng::Size win = eng::Director::get().getWinSize();
    const eng::Vec2 view = convertToViewPort(cur->getRigidCtrl()->getRigidPos());
    std::optional<eng::Vec2> others = users->getOpponentsFocus(cur);
    if (others) others = convertToViewPort(*others);
    // The shift is worked out on the screen. The layer's position enters convertToViewPort
    // unscaled, so the same shift can be added to it at any scale.
    const eng::Vec2 delta = fieldview::framePoint(view, others, win) - view;
    const eng::Vec2 to = clampPosition(getPosition() + delta, _fieldSize, win, getScale());
    if (to != getPosition()) setPosition(to);
}

void BattleGround::setBattleRange(const eng::Rect& range) {
    // Only the left edge counts, in whole cells of 40 points: a range from x = 130 gives step 3,
    // so the lava plays animation 3 and the spike floor shows picture 2.
    const int step = static_cast<int>(range.minX() / kCellSize);
    if (eng::Node* lava = getChildByName(kLavaFloorField)) {
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(lava))
            t->play(std::to_string(std::clamp(step, 1, kLavaAnimations)), true);
    }
    if (auto* floor = dynamic_cast<eng::ImageView*>(getChildByName(kSpikeFloorField))) {
        // From step 15 on the floor keeps its last picture, number 14; step 0 changes nothing.
        const int k = std::clamp(step, 0, kSpikePictures);
        if (k - 1 >= 0) {
            floor->loadTexture("tx_diMianXiaoCi" + std::to_string(k - 1) + ".png");
            floor->setVisible(true);
            // Each call at step 1 or more draws a new ring of marks and raises _ringCount, even if
            // the range is the same as before.
            showArmSingleDiCi();
        }
    }
    _battleRange = range;
}

void BattleGround::setRangeXYDelta(float x, float y) {
    // The same inset comes off both sides: x = 40 on a 1280-point field leaves a width of 1200.
    setBattleRange({x, y, _fieldSize.width - 2 * x, _fieldSize.height - 2 * y});
}

void BattleGround::initArmCricle_PWS() {
    if (_type != BattleType::RankedRoom) return;
    for (const eng::Vec2& at : _circlePoints) {
        eng::Ptr<eng::Node> light = eng::EffectLoader::load(kCircleEffect);
        if (!light) continue;
        light->setPosition(at);
        addChild(light, kCircleZ);
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(light.get())) t->gotoFrameAndPlay(0, true);
    }
}

void BattleGround::setTestText(const std::string& text) {
    // The label is null where its creation failed, and it is created hidden, so setting the text
    // alone does not show it.
    if (_debugLabel) _debugLabel->setString(text);
}

eng::Ptr<BattleBackgroudLayer> BattleBackgroudLayer::create() {
    return eng::createNode<BattleBackgroudLayer>();
}

bool BattleBackgroudLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Ptr<eng::Sprite> picture = eng::Sprite::create(kPicture);
    if (!picture) {
        eng::log::error(kTag, "the battle backdrop {} is missing", kPicture);
        return false;
    }
    const eng::Size size = getContentSize();
    picture->setPosition({size.width / 2, size.height / 2});
    addChild(picture);
    return true;
}
