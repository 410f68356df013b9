#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
uint8_t channel(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

bool sameColour(const Vertex& a, const Vertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool samePoint(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y;
}

// The two triangles drawSolidRect makes from its four corners, (a, b, c) and (a, c, d), going round an
// upright rectangle of one colour: that rectangle, in local space.
bool solidRectAt(const Vertex* v, Rect& out) {
    if (!samePoint(v[3], v[0]) || !samePoint(v[4], v[2])) return false;
    for (int i = 1; i < 6; ++i)
        if (!sameColour(v[i], v[0])) return false;
    const Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    if (a.y != b.y || b.x != c.x || c.y != d.y || d.x != a.x || a.x == b.x || a.y == d.y) return false;
    out = Rect(std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y));
    return true;
}
} // namespace

Ptr<DrawNode> DrawNode::create() {
    return createNode<DrawNode>();
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4f col) {
    markChanged();
    for (Vec2 p : {a, b, c})
        _vertices.push_back({p.x, p.y, channel(col.r), channel(col.g), channel(col.b), channel(col.a), 0, 0});
}

void DrawNode::drawDot(Vec2 center, float radius, Color4f color) {
    drawSolidCircle(center, radius, 24, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4f color) {
    Vec2 d = (to - from).normalized();
    if (d == Vec2{}) return;
    Vec2 n{-d.y * radius, d.x * radius};
    addTriangle(from - n, to - n, from + n, color);
    addTriangle(from + n, to - n, to + n, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4f fill, float borderWidth, Color4f border) {
    if (points.size() < 2) return;
    if (points.size() >= 3 && fill.a > 0)
        for (size_t i = 1; i + 1 < points.size(); ++i)
            addTriangle(points[0], points[i], points[i + 1], fill);
    if (borderWidth > 0 && border.a > 0)
        for (size_t i = 0; i < points.size(); ++i)
            drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, border);
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4f color) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, color, 0, {});
}

void DrawNode::drawRect(Vec2 o, Vec2 d, Color4f color) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, {0, 0, 0, 0}, _lineWidth, color);
}

void DrawNode::drawSolidCircle(Vec2 c, float r, int segments, Color4f color) {
    segments = std::max(segments, 3);
    std::vector<Vec2> pts;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    drawPolygon(pts, color, 0, {});
}

void DrawNode::drawCircle(Vec2 c, float r, int segments, Color4f color) {
    segments = std::max(segments, 3);
    std::vector<Vec2> pts;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    drawPolygon(pts, {0, 0, 0, 0}, _lineWidth, color);
}

void DrawNode::clear() {
    _vertices.clear();
    markChanged();
}

// A filled rectangle goes out as a quad of its own, so that the renderer sees an opaque one as it sees an
// opaque picture: it hides what lies under it, and loses what something opaque drawn later covers. The
// other shapes go out as triangles, everything in the order it was added.
void DrawNode::draw(Renderer& renderer, const Affine& transform, uint32_t) {
    if (_vertices.empty()) return;
    const float opacity = float(getDisplayedOpacity()) / 255;
    const size_t kChunk = 30000; // a multiple of three, below the batch limit
    std::vector<Vertex> world;
    std::vector<uint16_t> indices;
    auto flush = [&] {
        if (world.empty()) return;
        indices.resize(world.size());
        for (size_t i = 0; i < world.size(); ++i)
            indices[i] = uint16_t(i);
        renderer.drawTriangles(nullptr, world.data(), world.size(), indices.data(), indices.size());
        world.clear();
    };
    for (size_t i = 0; i + 2 < _vertices.size(); i += 3) {
        Rect rect;
        if (i + 5 < _vertices.size() && solidRectAt(&_vertices[i], rect)) {
            flush();
            const Vertex& v = _vertices[i];
            const Color4 colour{v.r, v.g, v.b, uint8_t(std::lround(float(v.a) * opacity))};
            renderer.drawQuad(nullptr, transform, rect, {0, 0}, {1, 1}, colour);
            i += 3;
            continue;
        }
        for (size_t k = i; k < i + 3; ++k) {
            Vertex v = _vertices[k];
            const Vec2 p = transform.apply(Vec2{v.x, v.y});
            v.x = p.x;
            v.y = p.y;
            v.a = uint8_t(std::lround(float(v.a) * opacity));
            world.push_back(v);
        }
        if (world.size() >= kChunk) flush();
    }
    flush();
}

} // namespace eng
