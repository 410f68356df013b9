#pragma once
// A bar that shows a percentage (0-100) of its picture, filling from the left or from the right.
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace eng {

class LoadingBar : public Widget {
public:
    enum class Direction {
        Left,  // grows from the left edge
        Right, // grows from the right edge
    };

    static Ptr<LoadingBar> create();
    static Ptr<LoadingBar> create(const std::string& picture, float percent = 0);

    // The bar's size follows the picture unless nine-slicing is on.
    bool loadTexture(const std::string& picture);
    void setPercent(float percent); // clamped to 0..100
    float getPercent() const { return _percent; }
    void setDirection(Direction d);
    Direction getDirection() const { return _direction; }
    void setScale9Enabled(bool on);
    void setCapInsets(Insets insets);
    void ignoreContentAdaptWithSize(bool adapt);

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    LoadingBar() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;

private:
    void updatePart();

    Picture _picture;
    Insets _insets;
    float _percent = 100;
    Direction _direction = Direction::Left;
    bool _scale9 = false, _adapt = true;
};

} // namespace eng
