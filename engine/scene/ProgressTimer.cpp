/*
 * Draws the part of a sprite's frame that a percentage selects, either as one quad (bar) or as a
 * triangle fan (radial). The sprite is only a source of frame, size and opacity: it is held here
 * but not added as a child, so its own draw() is not used. The setters store state and mark a
 * change; all geometry is rebuilt in draw().
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<ProgressTimer> ProgressTimer::create(Ptr<Sprite> sprite) {
    Ptr<ProgressTimer> p = createNode<ProgressTimer>();
    p->setAnchorPoint({0.5f, 0.5f});
    p->setSprite(std::move(sprite));
    return p;
}

// Null is accepted: the old content size stays and draw() returns early.
void ProgressTimer::setSprite(Ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    markChanged();
    if (_sprite) setContentSize(_sprite->getContentSize());
}

void ProgressTimer::setPercentage(float p) {
    _percent = std::clamp(p, 0.0f, 100.0f);
    markChanged();
}

void ProgressTimer::draw(Renderer& renderer, const Affine& transform, uint32_t) {
    if (!_sprite || !_sprite->getSpriteFrame() || _percent <= 0) return;
    SpriteFrame* f = _sprite->getSpriteFrame();
    Texture* tex = f->getTexture();
    const Rect& r = f->getRect();
    const float tw = float(tex->getWidth()), th = float(tex->getHeight());
    const Size size = getContentSize();
    const Color4 c(getDisplayedColor(), getDisplayedOpacity());
    // The sprite is no child, so its opacity is multiplied in by hand: 128 and 128 give 64.
    const uint8_t alpha = uint8_t(unsigned(c.a) * _sprite->getDisplayedOpacity() / 255);
    // Node point to texture coordinates (0..1 of the whole texture, top-down).
    auto uvOf = [&](Vec2 p) {
        return Vec2{(r.minX() + p.x / size.width * r.size.width) / tw,
                    (r.maxY() - p.y / size.height * r.size.height) / th};
    };
    const float t = _percent / 100;
    if (_type == Type::Bar) {
        const float amount = _reverse ? 1 - t : t;
        Vec2 lo{_midpoint.x * (1 - _rate.x * amount), _midpoint.y * (1 - _rate.y * amount)};
        Vec2 hi{_midpoint.x + (1 - _midpoint.x) * _rate.x * amount,
                _midpoint.y + (1 - _midpoint.y) * _rate.y * amount};
        // An axis with rate 0 collapses to zero extent above, so it is opened to the full side.
        // Midpoint (0, 0), rate (1, 0) and 25% give x 0 to 0.25, y 0 to 1.
        if (_rate.x == 0) lo.x = 0, hi.x = 1;
        if (_rate.y == 0) lo.y = 0, hi.y = 1;
        Rect local(lo.x * size.width, lo.y * size.height, (hi.x - lo.x) * size.width,
                   (hi.y - lo.y) * size.height);
        Vec2 uvTl = uvOf({local.minX(), local.maxY()}), uvBr = uvOf({local.maxX(), local.minY()});
        renderer.drawQuad(tex, transform, local, uvTl, uvBr, {c.r, c.g, c.b, alpha});
        return;
    }
    // Radial: a fan from the centre along the border, clockwise from straight up.
    const Vec2 centre{size.width / 2, size.height / 2};
    const float sweep = 2 * kPi * t * (_reverse ? -1 : 1);
    auto border = [&](float angle) {
        Vec2 d{std::sin(angle), std::cos(angle)};
        // The nearer side stops the ray; the huge value rules out a side it runs parallel to.
        float sx = std::abs(d.x) > 1e-6f ? centre.x / std::abs(d.x) : 1e9f;
        float sy = std::abs(d.y) > 1e-6f ? centre.y / std::abs(d.y) : 1e9f;
        return centre + d * std::min(sx, sy);
    };
    std::vector<Vec2> pts{centre, border(0)};
    const int steps = 64;
    for (int i = 1; i <= steps; ++i)
        pts.push_back(border(sweep * float(i) / steps));
    std::vector<Vertex> v;
    std::vector<uint16_t> idx;
    for (Vec2 p : pts) {
        Vec2 w = transform.apply(p);
        Vec2 uv = uvOf(p);
        v.push_back({w.x, w.y, c.r, c.g, c.b, alpha, uv.x, uv.y});
    }
    // Each triangle shares vertex 0, the centre; 66 points make 64 triangles.
    for (uint16_t i = 1; i + 1 < uint16_t(v.size()); ++i)
        idx.insert(idx.end(), {0, i, uint16_t(i + 1)});
    renderer.drawTriangles(tex, v.data(), v.size(), idx.data(), idx.size());
}

} // namespace eng
