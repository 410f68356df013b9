#include "battle/core/CoveredPairs.h"

#include "battle/core/BattleDefs.h"
#include "cscommon/battle/AgentTypes.h"

namespace {
bool isInner(const b2Fixture* f) {
    const int c = f->GetFilterData().categoryBits;
    return c == cscommon::FixtureHead || c == cscommon::FixtureBody || c == cscommon::FixtureHorse;
}
bool isOutline(const b2Fixture* f) {
    return f->GetFilterData().categoryBits == kFixtureOutline;
}

// Every corner of `inner` inside the convex polygon `outer` (both in their body's frame).
bool inside(const b2PolygonShape& inner, const b2PolygonShape& outer) {
    for (int i = 0; i < inner.m_count; ++i)
        for (int e = 0; e < outer.m_count; ++e)
            // Box2D's polygons are anticlockwise, their normals pointing out.
            if (b2Dot(outer.m_normals[e], inner.m_vertices[i] - outer.m_vertices[e]) > 0) return false;
    return true;
}
} // namespace

b2Fixture* CoveredPairsFilter::outlineAround(b2Fixture* inner) {
    if (inner->GetType() != b2Shape::e_polygon) return nullptr;
    const auto& shape = *static_cast<const b2PolygonShape*>(inner->GetShape());
    for (b2Fixture* f = inner->GetBody()->GetFixtureList(); f; f = f->GetNext())
        if (f != inner && isOutline(f) && f->GetType() == b2Shape::e_polygon &&
            inside(shape, *static_cast<const b2PolygonShape*>(f->GetShape())))
            return f;
    return nullptr;
}

bool CoveredPairsFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (a->GetBody() == b->GetBody()) return true;
    // An inner sensor against another body's inner sensor or outline.
    if (!isInner(a)) std::swap(a, b);
    if (!isInner(a) || !(isInner(b) || isOutline(b))) return true;
    b2Fixture* outerA = outlineAround(a);
    b2Fixture* outerB = isOutline(b) ? b : outlineAround(b);
    // Covered when the two outlines make a contact of their own.
    return !(outerA && outerB && b2ContactFilter::ShouldCollide(outerA, outerB));
}
