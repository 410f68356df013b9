#pragma once
// A container widget: an optional solid background colour (with its own opacity, which does not reach the
// children), an optional background picture (stretched or nine-sliced), and optional clipping of its
// children to its rectangle. Touches are off until enabled; an enabled panel blocks what lies below.
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace eng {

class Panel : public Widget {
public:
    static Ptr<Panel> create();
    bool init() override;

    // Background colour; opacity 0 (the default) draws none.
    void setBackGroundColor(Color3 color, uint8_t opacity = 255);
    Color3 getBackGroundColor() const { return _bgColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _bgOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _bgOpacity; }
    bool setBackGroundImage(const std::string& picture);
    void setBackGroundImageScale9Enabled(bool on);
    void setBackGroundImageCapInsets(Insets insets);
    void removeBackGroundImage() { _picture.clear(); }

    void setClippingEnabled(bool on) { _clip = on; }
    bool isClippingEnabled() const { return _clip; }
    bool isClippingChildren() const override { return _clip; }

    void visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    Panel() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;

private:
    Picture _picture;
    Insets _insets;
    bool _scale9 = false, _clip = false;
    Color3 _bgColor;
    uint8_t _bgOpacity = 0;
};

// Draws children only inside the node's rectangle (for clipping widgets).
void visitClipped(Node& node, Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags,
                  void (*visitUnclipped)(Node&, Renderer&, const Affine&, uint32_t));

} // namespace eng
