#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
uint8_t channel(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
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

void DrawNode::draw(Renderer& renderer, const Affine& transform, uint32_t) {
    if (_vertices.empty()) return;
    const float opacity = float(getDisplayedOpacity()) / 255;
    const size_t kChunk = 30000; // a multiple of three, below the batch limit
    std::vector<Vertex> world;
    std::vector<uint16_t> indices;
    for (size_t start = 0; start < _vertices.size(); start += kChunk) {
        const size_t n = std::min(kChunk, _vertices.size() - start);
        world.assign(_vertices.begin() + long(start), _vertices.begin() + long(start + n));
        indices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Vec2 p = transform.apply(Vec2{world[i].x, world[i].y});
            world[i].x = p.x;
            world[i].y = p.y;
            world[i].a = uint8_t(std::lround(float(world[i].a) * opacity));
            indices[i] = uint16_t(i);
        }
        renderer.drawTriangles(nullptr, world.data(), n, indices.data(), n);
    }
}

} // namespace eng
