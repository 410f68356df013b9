/*
 * Draws one picture as a grid of up to nine quads, so that its borders keep their size while the
 * middle fills the node. The frame gives the picture area, the content size gives the area to
 * cover, and draw works out the cuts in both afresh each time. The first frame also sets the
 * content size; later ones are fitted into the size already there.
 */
#include "engine/scene/NineSlice.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

Ptr<NineSlice> NineSlice::create(std::string_view file, Insets insets) {
    Ptr<Texture> t = TextureCache::get().load(file);
    if (t) return createWithSpriteFrame(SpriteFrame::createWhole(std::move(t)), insets);
    // The name may also be that of a frame in the cache, tried when no texture loads under it.
    if (SpriteFrame* f = SpriteFrameCache::get().getFrame(file))
        return createWithSpriteFrame(Ptr<SpriteFrame>(f), insets);
    return nullptr;
}

Ptr<NineSlice> NineSlice::createWithSpriteFrame(Ptr<SpriteFrame> frame, Insets insets) {
    Ptr<NineSlice> n(new NineSlice);
    if (!n->initWithSpriteFrame(std::move(frame), insets)) return nullptr;
    return n;
}

bool NineSlice::initWithSpriteFrame(Ptr<SpriteFrame> frame, Insets insets) {
    if (!frame || !init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    _insets = insets;
    setSpriteFrame(std::move(frame));
    return true;
}

bool NineSlice::setPicture(std::string_view file) {
    Ptr<Texture> t = TextureCache::get().load(file);
    if (!t) return false;
    Size keep = getContentSize();
    _frame = SpriteFrame::createWhole(std::move(t));
    markChanged();
    // Only an empty size takes the picture's own; any other size outlives the change of picture.
    if (keep == Size{}) setContentSize(_frame->getOriginalSize());
    return true;
}

void NineSlice::setSpriteFrame(Ptr<SpriteFrame> frame) {
    if (!frame) return;
    const bool first = !_frame;
    _frame = std::move(frame);
    markChanged();
    if (first) setContentSize(_frame->getOriginalSize());
}

void NineSlice::draw(Renderer& renderer, const Affine& transform, uint32_t) {
    if (!_frame) return;
    Texture* tex = _frame->getTexture();
    const Rect& r = _frame->getRect();
    const float tw = float(tex->getWidth()), th = float(tex->getHeight());
    Insets in = _insets;
    if (in.left + in.right <= 0 && in.top + in.bottom <= 0)
        in = {r.size.width / 3, r.size.height / 3, r.size.width / 3, r.size.height / 3};
    in.left = std::clamp(in.left, 0.0f, r.size.width);
    // The left border wins: width 30 with left 20 and right 20 leaves right 10, so the cuts do not
    // cross.
    in.right = std::clamp(in.right, 0.0f, r.size.width - in.left);
    in.top = std::clamp(in.top, 0.0f, r.size.height);
    in.bottom = std::clamp(in.bottom, 0.0f, r.size.height - in.top);

    const Size size = getContentSize();
    // Borders shrink together when the node is smaller than the two of them.
    const float sx = (in.left + in.right) > size.width ? size.width / (in.left + in.right) : 1.0f;
    const float sy = (in.top + in.bottom) > size.height ? size.height / (in.top + in.bottom) : 1.0f;
    // Columns and rows in node space (x left to right, y bottom to top) and in the picture (top-down).
    const float xs[4] = {0, in.left * sx, size.width - in.right * sx, size.width};
    // Height 30 with borders of 30 and 30 gives sy 0.5: the cuts are 0, 15, 15, 30, and the empty
    // middle row is skipped below.
    const float ys[4] = {0, in.bottom * sy, size.height - in.top * sy, size.height};
    const float us[4] = {r.minX(), r.minX() + in.left, r.maxX() - in.right, r.maxX()};
    const float vs[4] = {r.maxY(), r.maxY() - in.bottom, r.minY() + in.top, r.minY()};
    const Color4 color(getDisplayedColor(), getDisplayedOpacity());
    Program* program = _state == State::Grey ? Program::grey().get() : nullptr;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            Rect cell(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            // Rows count from the bottom but v grows downwards, so uv0 takes the row's upper edge,
            // vs[row + 1], and uv1 its lower one.
            Vec2 uv0{us[col] / tw, vs[row + 1] / th}, uv1{us[col + 1] / tw, vs[row] / th};
            renderer.drawQuad(tex, transform, cell, uv0, uv1, color, program);
        }
}

} // namespace eng
