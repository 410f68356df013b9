/*
 * Arranges images on a flattened ring that turns as the player drags across it. One angle, _angle,
 * describes the whole turn, and each item's position, size, opacity and depth are worked out from
 * it and the item's index. Dragging changes the angle and moves the items directly; letting go
 * rounds it to a whole step, animates the items there and then reports the item in front through
 * the callback.
 */
#include "features/explore/training/ItemRotatePanel.h"

#include <cmath>
#include <numbers>

#include "engine/actions/Compound.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr const char* kSnapKey = "itemRotateSnap";
} // namespace

eng::Ptr<ItemRotatePanel> ItemRotatePanel::create() {
    eng::Ptr<ItemRotatePanel> panel(new ItemRotatePanel);
    if (!panel->init()) return nullptr;
    return panel;
}

ItemRotatePanel::~ItemRotatePanel() {
    _itemCallback = nullptr;
}

bool ItemRotatePanel::init() {
    _angle = 0;
    _itemCallback = nullptr;
    _snapDuration = kSnapDuration;
    setAnchorPoint({0.5f, 0.5f});
    _currentItem = nullptr;
    eng::Ptr<eng::TouchListener> touches = eng::TouchListener::create();
    // Touches are not swallowed, so the items and whatever lies beneath can still react to them.
    touches->setSwallowTouches(false);
    // The listener's closures hold the panel weakly, so a touch that arrives after its end does
    // nothing.
    eng::WeakPtr<ItemRotatePanel> self(this);
    touches->onBegan = [self](eng::Touch& touch) {
        ItemRotatePanel* panel = self.get();
        return panel && panel->onTouchBegan(touch);
    };
    touches->onMoved = [self](eng::Touch& touch) {
        if (ItemRotatePanel* panel = self.get()) panel->onTouchMoved(touch);
    };
    touches->onEnded = [self](eng::Touch& touch) {
        if (ItemRotatePanel* panel = self.get()) panel->onTouchEnded(touch);
    };
    addTouchListener(touches);
    return true;
}

void ItemRotatePanel::addMenuItem(eng::Ptr<eng::ImageView> item) {
    if (!item) return;
    const eng::Size size = getContentSize();
    item->setPosition({size.width * 0.5f, size.height * 0.5f});
    item->setAnchorPoint({0.5f, 0.5f});
    addChild(item);
    _items.push_back(item);
    // The step depends on the number of items, four giving a quarter turn, so each addition moves
    // the whole ring. The new item starts in the centre and glides to its place.
    _unitAngle = kTwoPi / static_cast<float>(_items.size());
    reset();
    updatePositionWithAnimation();
}

// Angle 0 is the front: centred across, a quarter of the height up, scale 1 and opacity 255. Half
// a turn away an item sits at three quarters of the height with scale 0.5 and opacity 129. Depth
// is the negated height, so lower items cover higher ones.
ItemRotatePanel::Place ItemRotatePanel::placeOf(std::size_t index) const {
    const eng::Size size = getContentSize();
    const float theta = static_cast<float>(index) * _unitAngle + _angle;
    Place place;
    place.position = {size.width * 0.5f + 0.35f * size.width * std::sin(theta),
                      size.height * 0.5f - 0.25f * size.height * std::cos(theta)};
    place.scale = 0.75f + 0.25f * std::cos(theta);
    place.opacity = static_cast<unsigned char>(192 + 63 * std::cos(theta));
    place.zOrder = static_cast<int>(-place.position.y);
    return place;
}

eng::ImageView* ItemRotatePanel::getItem(int tag) const {
    for (const auto& item : _items)
        if (item->getTag() == tag) return item.get();
    return nullptr;
}

eng::ImageView* ItemRotatePanel::getCurrentItem() const {
    if (_items.empty()) return nullptr;
    const long n = static_cast<long>(_items.size());
    const double unit = _unitAngle;
    // Finds the index whose own angle plus _angle makes a full turn. With four items and _angle at
    // a quarter turn this is 3. The small addition keeps a result such as 2.9999 from being cut to
    // 2.
    const long index = static_cast<long>((2.0 * std::numbers::pi - _angle) / unit + 0.1 * unit);
    // An angle of 0 gives index n, which the remainder brings back to 0. Adding 100 * n keeps the
    // index from going negative when the angle has passed a full turn.
    return _items[static_cast<std::size_t>((index + 100 * n) % n)].get();
}

void ItemRotatePanel::moveToItem(int tag) {
    eng::ImageView* current = getCurrentItem();
    if (!current) return;
    // Relies on tags rising by one in the order the items were added. Going from tag 0 to tag 1
    // lowers the angle by one step, which brings the next item to the front.
    _angle += _unitAngle * static_cast<float>(current->getTag() - tag);
    updatePositionWithAnimation();
}

void ItemRotatePanel::updatePosition() {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Place place = placeOf(i);
        eng::ImageView* item = _items[i].get();
        item->setPosition(place.position);
        item->setScale(place.scale);
        item->setOpacity(place.opacity);
        item->setLocalZOrder(place.zOrder);
    }
}

void ItemRotatePanel::updatePositionWithAnimation() {
    // Running actions are stopped first, or an earlier move would pull the items towards its old
    // places.
    for (const auto& item : _items)
        item->stopAllActions();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Place place = placeOf(i);
        eng::ImageView* item = _items[i].get();
        item->runAction(eng::Parallel::create({eng::ScaleTo::create(_snapDuration, place.scale),
                                               eng::MoveTo::create(_snapDuration, place.position),
                                               eng::FadeTo::create(_snapDuration, place.opacity)}));
        item->setLocalZOrder(place.zOrder);
    }
    // Dropping the pending call means that only the last of several quick moves reports its item,
    // 0.1 seconds after the animation's length.
    unschedule(kSnapKey);
    scheduleOnce([this](float) { actionEndCallBack(); }, _snapDuration + 0.1f, kSnapKey);
}

void ItemRotatePanel::actionEndCallBack() {
    _currentItem = getCurrentItem();
    if (_itemCallback) _itemCallback(_currentItem);
}

// Dragging across half the panel turns the ring by one step. A panel without width gives no turn
// instead of dividing by zero.
float ItemRotatePanel::disToAngle(float dx) const {
    const float half = getContentSize().width * 0.5f;
    return half > 0 ? dx / half * _unitAngle : 0.0f;
}

void ItemRotatePanel::rectify(bool forward) {
    if (_unitAngle <= 0) return;
    while (_angle < 0)
        _angle += kTwoPi;
    while (_angle > kTwoPi)
        _angle -= kTwoPi;
    // A drag of more than a third of a step is carried on to the next one. Forward, 0.4 of a step
    // plus two thirds rounds down to 1; backward from 1 to 0.6, adding one third rounds down to 0.
    const float offset = forward ? 2.0f * _unitAngle / 3.0f : _unitAngle / 3.0f;
    _angle = std::floor((_angle + offset) / _unitAngle) * _unitAngle;
}

bool ItemRotatePanel::onTouchBegan(eng::Touch& touch) {
    _isTouchEnd = true;
    // Stops a snap still in progress, so that it does not work against the drag.
    for (const auto& item : _items)
        item->stopAllActions();
    const eng::Vec2 at = convertToNodeSpace(touch.getLocation());
    const eng::Size size = getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height;
}

void ItemRotatePanel::onTouchMoved(eng::Touch& touch) {
    _angle += disToAngle(touch.getDelta().x);
    updatePosition();
}

void ItemRotatePanel::onTouchEnded(eng::Touch& touch) {
    // The direction comes from the whole way between first and last touch point, not from the last
    // movement. A plain tap counts as backward, which leaves a ring at rest on its step.
    rectify(touch.getLocation().x - touch.getStartLocation().x > 0);
    if (_isTouchEnd) updatePositionWithAnimation();
    _isTouchEnd = false;
}
