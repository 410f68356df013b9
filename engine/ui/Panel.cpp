/*
 * Draws a container's background, a colour quad with a picture over it, and can clip the node and
 * its children to its rectangle. visit chooses between the plain Widget pass and visitClipped,
 * which wraps that same pass in a stencil. ScrollView uses visitClipped too, with its own inner
 * pass as the callback.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

namespace eng {

Ptr<Panel> Panel::create() {
    return createNode<Panel>();
}

bool Panel::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0}); // containers are placed by their corner
    return true;
}

void Panel::setBackGroundColor(Color3 color, uint8_t opacity) {
    _bgColor = color;
    _bgOpacity = opacity;
}

bool Panel::setBackGroundImage(const std::string& picture) {
    bool ok = _picture.load(picture);
    _picture.setInsets(_scale9 ? _insets : Insets{});
    return ok;
}

void Panel::setBackGroundImageScale9Enabled(bool on) {
    _scale9 = on;
    _picture.setInsets(on ? _insets : Insets{});
}

void Panel::setBackGroundImageCapInsets(Insets insets) {
    _insets = insets;
    // With nine-slicing off the insets are only remembered; turning it on applies them.
    if (_scale9) _picture.setInsets(insets);
}

// The callback gets parentTransform, not world, because the unclipped visit applies the node's own
// transform itself; world serves just the stencil quad. The callback must run between
// beginClippedContent and endStencil.
void visitClipped(Node& node, Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags,
                  void (*visitUnclipped)(Node&, Renderer&, const Affine&, uint32_t)) {
    const Affine world = parentTransform * node.getNodeToParentTransform();
    const Size& s = node.getContentSize();
    renderer.setGlobalZ(node.getGlobalZOrder());
    renderer.beginStencil(false, 1);
    renderer.drawQuad(nullptr, world, Rect{0, 0, s.width, s.height}, {0, 0}, {1, 1},
                      Color4{255, 255, 255, 255});
    renderer.beginClippedContent();
    visitUnclipped(node, renderer, parentTransform, parentFlags);
    renderer.endStencil();
}

void Panel::visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_clip) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    visitClipped(*this, renderer, parentTransform, parentFlags,
                 [](Node& n, Renderer& r, const Affine& t, uint32_t f) {
                     // The qualified call matters: a virtual visit would land in Panel::visit
                     // again and recurse without end.
                     static_cast<Panel&>(n).Widget::visit(r, t, f);
                 });
}

void Panel::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    const Size& s = getContentSize();
    if (_bgOpacity > 0) {
        // The two opacities multiply: 128 under a displayed 128 gives 128 * 128 / 255, cut to 64.
        auto alpha = static_cast<uint8_t>(_bgOpacity * getDisplayedOpacity() / 255);
        Color3 c = _bgColor;
        renderer.drawQuad(nullptr, transform, Rect{0, 0, s.width, s.height}, {0, 0}, {1, 1},
                          Color4{c.r, c.g, c.b, alpha});
    }
    _picture.draw(renderer, transform, flags, s, getDisplayedOpacity(), getDisplayedColor());
}

Ptr<Widget> Panel::createCloneInstance() const {
    return Panel::create();
}

void Panel::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const Panel&>(other);
    _insets = o._insets;
    _scale9 = o._scale9;
    _clip = o._clip;
    _bgColor = o._bgColor;
    _bgOpacity = o._bgOpacity;
    // Loaded last, since it reads the insets and nine-slice flag copied above.
    setBackGroundImage(o._picture.name());
}

} // namespace eng
