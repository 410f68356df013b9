#pragma once
// A ring of pictures seen from the front, as on a turntable: the item in front stands at the bottom
// centre, largest and opaque; those behind shrink, fade and rise towards the top. A sideways drag turns
// the ring; when the finger lifts it snaps to an item (a third of a step in the drag's direction is
// enough to move on) and, once the snap has run, reports the item now in front.
//
//     eng::Ptr<HeroRotateCollection> ring = HeroRotateCollection::create();
//     ring->addMenuItem(picture);                       // one per shape, the first in front
//     ring->actionCallBackFunc([](eng::ImageView* front) { ... });

#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

namespace eng {
class ImageView;
struct Touch;
} // namespace eng

class HeroRotateCollection : public eng::Layer {
public:
    using SettleCallback = std::function<void(eng::ImageView*)>;
    static constexpr float kDuration = 0.3f;    // the snap's animation
    static constexpr float kSettleExtra = 0.1f; // the report follows the snap by this much
    static constexpr float kHeight = 400.0f;
    static constexpr float kWidthFactor = 1.5f; // width = 1.5 * window width - 300
    static constexpr float kWidthLess = 300.0f;

    // Where one item stands for a ring turned by theta (its own angle included).
    struct Placement {
        float scale = 1;
        eng::Vec2 position;
        int z = 0;
        unsigned char opacity = 255;
    };

    static eng::Ptr<HeroRotateCollection> create();
    HeroRotateCollection() = default;
    bool init() override;

    // The item goes to the centre, then every item animates to its place with the ring turned back
    // to 0, so that the first item added stands in front.
    void addMenuItem(eng::ImageView* item);
    void actionCallBackFunc(SettleCallback callback) { _settle = std::move(callback); }
    void reset() { _angle = 0; }
    void setAngle(float angle) { _angle = angle; }
    float getAngle() const { return _angle; }
    void setUnitAngle(float unit) { _unitAngle = unit; }
    float getUnitAngle() const { return _unitAngle; }
    const std::vector<eng::ImageView*>& items() const { return _items; }

    // The item in front for the present angle; null without items.
    eng::ImageView* getCurrentItem() const;
    // The item last reported by a settle; null before the first.
    eng::ImageView* reportedItem() const { return _current; }
    // A drag of half the width turns the ring by one item.
    float disToAngle(float distance) const;
    Placement placementOf(float theta) const;

    void updatePosition();
    void updatePositionWithAnimation();
    // Snaps the angle to a whole step, moving on once the ring has turned a third of a step towards
    // the drag's direction (positive: to the right).
    void rectify(bool positive);
    void actionEndCallBack(float elapsed);

    bool onTouchBegan(eng::Touch& touch);
    void onTouchMoved(eng::Touch& touch);
    void onTouchEnded(eng::Touch& touch);

    // Set when a touch begins on any carousel, cleared when one ends.
    static inline bool isTouchEnd = false;

protected:
    ~HeroRotateCollection() override;

private:
    std::vector<eng::ImageView*> _items; // retained: each is held by _held too
    std::vector<eng::Ptr<eng::ImageView>> _held;
    float _angle = 0;
    float _unitAngle = 0;
    eng::ImageView* _current = nullptr;
    float _duration = kDuration;
    SettleCallback _settle;
};
