#pragma once
// Gained items flying into a menu item: copies of the goods' icons fly one after another, spinning and
// shrinking, to the target, which pops as each arrives; after the last one the effect removes itself.

#include "engine/actions/Action.h"
#include "engine/scene/Scene.h"

#include <utility>
#include <vector>

class ActWithMenuWnd : public eng::ColorLayer {
public:
    static constexpr float kFlightSpeed = 500; // points per second
    static constexpr float kNextImageDelay = 0.15f;
    static constexpr int kImageZ = 500000;

    static eng::Ptr<ActWithMenuWnd> create();
    // Without a pop action the target scales to 1.1 and back.
    void setTargetMenuItem(eng::Node* target, eng::Vec2 position,
                           eng::Ptr<eng::FiniteTimeAction> pop = nullptr);
    // Images start hidden at their positions; they fly in ascending x order.
    void setImgs(std::vector<std::pair<eng::Ptr<eng::Node>, eng::Vec2>> images);
    void setParentNode(eng::Node* parent) { _parent = parent; }
    // Does nothing unless a parent, a target and a pop action are set.
    void start();
    void stop();

    bool init() override;

private:
    void showImg(size_t n);
    void arrive(size_t n);

    eng::Vec2 _targetPosition;
    eng::WeakPtr<eng::Node> _parent;
    eng::WeakPtr<eng::Node> _target;
    eng::Ptr<eng::FiniteTimeAction> _pop;
    eng::WeakPtr<eng::Action> _runningPop; // the copy of the pop the target runs now
    std::vector<std::pair<eng::Ptr<eng::Node>, eng::Vec2>> _images;
};
