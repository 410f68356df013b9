#pragma once
// Shapes drawn in the node's own space: dots, segments, rectangles, polygons and circles, filled or
// outlined. Shapes add up until clear(). Also serves as a clipping stencil.
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class DrawNode : public Node {
public:
    static Ptr<DrawNode> create();

    void drawDot(Vec2 center, float radius, Color4f color);
    // A line of the given half-width with round-free square ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4f color);
    void drawLine(Vec2 from, Vec2 to, Color4f color) { drawSegment(from, to, _lineWidth / 2, color); }
    // A convex polygon; border width 0 draws no border.
    void drawPolygon(const std::vector<Vec2>& points, Color4f fill, float borderWidth, Color4f border);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4f color);
    void drawRect(Vec2 origin, Vec2 destination, Color4f color);
    void drawSolidCircle(Vec2 center, float radius, int segments, Color4f color);
    void drawCircle(Vec2 center, float radius, int segments, Color4f color);
    void setLineWidth(float w) { _lineWidth = w > 0 ? w : 1; }
    void clear();
    bool isEmpty() const { return _vertices.empty(); }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4f color);
    std::vector<Vertex> _vertices; // local space; every three make a triangle
    float _lineWidth = 1;
};

} // namespace eng
