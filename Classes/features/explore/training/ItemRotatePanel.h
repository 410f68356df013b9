#pragma once
// A carousel of image items on an ellipse seen from slightly above: the front item largest and opaque at
// the bottom centre, the others smaller, paler and behind it. A horizontal drag turns the ring; on release
// it snaps to the nearest item in the direction of the drag and reports the item now in front.

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class ImageView;
class Touch;
} // namespace eng

// A plain node (not a full-screen layer) so that its anchor places it.
class ItemRotatePanel : public eng::Node {
public:
    using ItemCallback = std::function<void(eng::ImageView*)>;
    static constexpr float kSnapDuration = 0.3f;

    static eng::Ptr<ItemRotatePanel> create();
    ~ItemRotatePanel() override;
    bool init() override;

    void addMenuItem(eng::Ptr<eng::ImageView> item);
    void setAngle(float angle) { _angle = angle; }
    float getAngle() const { return _angle; }
    void setUnitAngle(float angle) { _unitAngle = angle; }
    float getUnitAngle() const { return _unitAngle; }
    void reset() { _angle = 0; }
    void actionCallBackFunc(ItemCallback callback) { _itemCallback = std::move(callback); }

    eng::ImageView* getItem(int tag) const;
    eng::ImageView* getCurrentItem() const;
    const std::vector<eng::Ptr<eng::ImageView>>& items() const { return _items; }
    void moveToItem(int tag);
    void updatePosition();
    void updatePositionWithAnimation();
    float disToAngle(float dx) const;
    void rectify(bool forward);

    // Where item i stands, how large and how opaque, for the present angle.
    struct Place {
        eng::Vec2 position;
        float scale = 1;
        unsigned char opacity = 255;
        int zOrder = 0;
    };
    Place placeOf(std::size_t index) const;

    // The touch handlers, also driven by tests.
    bool onTouchBegan(eng::Touch& touch);
    void onTouchMoved(eng::Touch& touch);
    void onTouchEnded(eng::Touch& touch);

private:
    void actionEndCallBack();

    static inline bool _isTouchEnd = false;

    float _angle = 0;
    float _unitAngle = 0;
    float _snapDuration = kSnapDuration;
    std::vector<eng::Ptr<eng::ImageView>> _items;
    eng::ImageView* _currentItem = nullptr;
    ItemCallback _itemCallback;
};
