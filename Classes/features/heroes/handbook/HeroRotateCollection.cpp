/*
 * Places its items on an ellipse and turns them all through one shared value: item i stands at i *
 * _unitAngle + _angle, and placementOf turns that sum into scale, position, depth and opacity.
 * Dragging changes _angle and moves the items at once through updatePosition. Lifting the finger
 * rounds _angle to a whole step in rectify, then updatePositionWithAnimation glides the items
 * there and schedules the report. _unitAngle follows from the number of items, so it has to be
 * right before anything is placed.
 */
#include "features/heroes/handbook/HeroRotateCollection.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr const char* kSettleKey = "carouselSettle";
} // namespace

eng::Ptr<HeroRotateCollection> HeroRotateCollection::create() {
    return eng::createNode<HeroRotateCollection>();
}

HeroRotateCollection::~HeroRotateCollection() = default;

bool HeroRotateCollection::init() {
    if (!eng::Layer::init()) return false;
    _angle = 0;
    _settle = nullptr;
    _duration = kDuration;
    setPositionAtCorner(false);
    _current = nullptr;
    const float width = eng::Director::get().getWinSize().width * kWidthFactor - kWidthLess;
    setContentSize({width, kHeight});
    eng::Ptr<eng::TouchListener> touches = eng::TouchListener::create();
    touches->setSwallowTouches(false);
    touches->onBegan = [this](eng::Touch& touch) { return onTouchBegan(touch); };
    touches->onMoved = [this](eng::Touch& touch) { onTouchMoved(touch); };
    touches->onEnded = [this](eng::Touch& touch) { onTouchEnded(touch); };
    // A cancelled touch ends like a lifted one; otherwise the ring would stay between two steps.
    touches->onCancelled = [this](eng::Touch& touch) { onTouchEnded(touch); };
    addTouchListener(touches);
    return true;
}

void HeroRotateCollection::addMenuItem(eng::ImageView* item) {
    if (!item) return;
    const eng::Size size = getContentSize();
    item->setPosition(size.width / 2, size.height / 2);
    item->setAnchorPoint({0.5f, 0.5f});
    addChild(eng::Ptr<eng::Node>(item));
    _items.push_back(item);
    _held.emplace_back(item);
    // The step shrinks with each item added, so the earlier ones have to move too: 2 items stand
    // pi apart, 4 items pi / 2.
    _unitAngle = static_cast<float>(kTwoPi / static_cast<double>(_items.size()));
    reset();
    updatePositionWithAnimation();
}

// Angle 0 is the front: scale 1, y at a quarter of the height, opacity 255. Angle pi is the back:
// scale 0.5, y at three quarters, opacity 129.
HeroRotateCollection::Placement HeroRotateCollection::placementOf(float theta) const {
    const eng::Size size = getContentSize();
    const double c = std::cos(theta);
    Placement place;
    place.scale = static_cast<float>(0.75 + 0.25 * c);
    place.position = {static_cast<float>(size.width * 0.5 + 0.35 * size.width * std::sin(theta)),
                      static_cast<float>(size.height * 0.5 - (size.height * 0.25) * c)};
    // Lower items cover higher ones: with a height of 400 the front gets -100 and the back -300.
    place.z = -static_cast<int>(place.position.y);
    place.opacity = static_cast<unsigned char>(static_cast<unsigned>(63 * c + 192));
    return place;
}

void HeroRotateCollection::updatePosition() {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Placement place = placementOf(static_cast<float>(i) * _unitAngle + _angle);
        eng::ImageView* item = _items[i];
        item->setScale(place.scale);
        item->setPosition(place.position);
        item->setLocalZOrder(place.z);
        item->setOpacity(place.opacity);
    }
}

void HeroRotateCollection::updatePositionWithAnimation() {
    // Moves still running would go on pulling the items towards their old places.
    for (eng::ImageView* item : _items)
        item->stopAllActions();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Placement place = placementOf(static_cast<float>(i) * _unitAngle + _angle);
        eng::ImageView* item = _items[i];
        item->runAction(eng::Parallel::create({eng::ScaleTo::create(_duration, place.scale),
                                               eng::MoveTo::create(_duration, place.position),
                                               eng::FadeTo::create(_duration, place.opacity)}));
        item->setLocalZOrder(place.z);
    }
    scheduleOnce([this](float elapsed) { actionEndCallBack(elapsed); }, _duration + kSettleExtra, kSettleKey);
}

eng::ImageView* HeroRotateCollection::getCurrentItem() const {
    if (_items.empty() || _unitAngle <= 0) return nullptr;
    const double unit = _unitAngle;
    // Item i is in front when i * unit + _angle makes a full turn, hence the subtraction. The
    // small addition keeps a quotient just below a whole number from being cut to the item before:
    // 4 items and an _angle of pi / 2 give 3 + 0.157, so item 3.
    const long index = static_cast<long>((kTwoPi - _angle) / unit + 0.1 * unit);
    const long count = static_cast<long>(_items.size());
    // The % operator keeps the sign, so count is added to bring a negative index back into range.
    return _items[static_cast<std::size_t>(((index % count) + count) % count)];
}

float HeroRotateCollection::disToAngle(float distance) const {
    return distance / (getContentSize().width * 0.5f) * _unitAngle;
}

bool HeroRotateCollection::onTouchBegan(eng::Touch& touch) {
    isTouchEnd = true;
    for (eng::ImageView* item : _items)
        item->stopAllActions();
    const eng::Vec2 local = convertToNodeSpace(touch.getLocation());
    const eng::Size size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void HeroRotateCollection::onTouchMoved(eng::Touch& touch) {
    _angle += disToAngle(touch.getDelta().x);
    updatePosition();
}

void HeroRotateCollection::onTouchEnded(eng::Touch& touch) {
    rectify(touch.getLocation().x - touch.getStartLocation().x > 0);
    if (isTouchEnd) updatePositionWithAnimation();
    isTouchEnd = false;
}

void HeroRotateCollection::rectify(bool positive) {
    if (_unitAngle <= 0) return;
    float theta = _angle;
    while (theta < 0)
        theta = static_cast<float>(theta + kTwoPi);
    while (theta > kTwoPi)
        theta = static_cast<float>(theta - kTwoPi);
    // With 4 items the step is 1.571. A right drag from 0 to 0.6 gives 0.6 + 1.047 = 1.647, cut to
    // step 1. A left drag to -0.6 wraps to 5.683, and adding 0.524 gives 6.207, cut to step 3,
    // which is one step back.
    theta += positive ? 2 * _unitAngle / 3 : _unitAngle / 3;
    _angle = static_cast<float>(static_cast<int>(theta / _unitAngle)) * _unitAngle;
}

void HeroRotateCollection::actionEndCallBack(float) {
    // Stored before the callback runs, so reportedItem already gives the new item inside it.
    _current = getCurrentItem();
    if (_settle) _settle(_current);
}
