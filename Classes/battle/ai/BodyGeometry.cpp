/*
 * Measures the longest extent of one category of a body's polygon shapes by collecting their
 * vertices in world space and comparing each pair.
 */
#include "battle/ai/BodyGeometry.h"

#include <vector>

#include <box2d/box2d.h>

namespace aigeometry {
namespace {
constexpr float kPointsPerMetre = 32.0f;
}

std::pair<eng::Vec2, eng::Vec2> maxLengthPointPair(const b2Body* body, std::uint16_t category) {
    if (!body) return {};
    std::vector<b2Vec2> points;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // Compared for equality, so a fixture that carries further category bits as well is not
        // counted.
        if (fixture->GetFilterData().categoryBits != category) continue;
        if (fixture->GetType() != b2Shape::e_polygon) continue;
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int i = 0; i < polygon->m_count; ++i)
            points.push_back(body->GetWorldPoint(polygon->m_vertices[i]));
    }
    if (points.size() < 2) return {};
    std::size_t bestA = 0, bestB = 1;
    // Starts below any squared distance, so even coinciding points set a pair; the strict
    // comparison then keeps the first of equals.
    float best = -1.0f;
    for (std::size_t a = 0; a < points.size(); ++a)
        for (std::size_t b = a + 1; b < points.size(); ++b) {
            const float d = b2DistanceSquared(points[a], points[b]);
            if (d > best) {
                best = d;
                bestA = a;
                bestB = b;
            }
        }
    // Metres become field points here: (2, 1.5) gives (64, 48).
    auto toPoints = [](b2Vec2 v) { return eng::Vec2{v.x * kPointsPerMetre, v.y * kPointsPerMetre}; };
    return {toPoints(points[bestA]), toPoints(points[bestB])};
}

} // namespace aigeometry
