/*
 * Turns shape files into Box2D fixtures in two stages. Loading parses the property list, divides
 * coordinates by the file's own ptm_ratio to get metres, drops unusable polygons and circles, and
 * stores the rest in a map by shape name. Later a body asks for a shape by name and gets a fixture
 * for each stored definition. One instance is shared by the whole process, so its shapes stay
 * until reset.
 */
#include "battle/core/BodyShapeCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/plist/PlistValue.h"
#include "engine/plist/PropertyList.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kLog = "battle";

bool parsePoint(const std::string& text, float& x, float& y) {
    return eng::parsePointText(text, x, y);
}

// Signed area of a hull given anticlockwise (positive) or clockwise.
float hullArea(const std::vector<b2Vec2>& hull) {
    // Shoelace sum: each edge adds the cross product of its end points, and half the total is the
    // area. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. The modulo closes
    // the last edge back to the first point.
    float area = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2& a = hull[i];
        const b2Vec2& b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return 0.5f * area;
}
} // namespace

BodyShapeCache* BodyShapeCache::getInstance() {
    static BodyShapeCache cache;
    return &cache;
}

// Works in three steps: merge points that nearly coincide, build the convex hull of the rest, then
// measure its area. The order of the vertices does not matter, and a dent in the outline is
// accepted because the hull passes over it, as it does in b2PolygonShape::Set.
bool BodyShapeCache::isPolygonUsable(const std::vector<b2Vec2>& vertices) {
    if (vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices) return false;
    // The physics engine welds points closer than half its linear slop and needs a hull of three or more.
    std::vector<b2Vec2> unique;
    for (const b2Vec2& v : vertices) {
        // Checked before any comparison: a NaN would break the ordering that the sort below relies
        // on.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        const bool near = std::any_of(unique.begin(), unique.end(), [&](const b2Vec2& u) {
            return b2DistanceSquared(u, v) < (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
        });
        if (!near) unique.push_back(v);
    }
    if (unique.size() < 3) return false;
    // Convex hull (monotone chain) without collinear points.
    std::sort(unique.begin(), unique.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // The lower and upper chains share this array, so it has room for each point twice.
    std::vector<b2Vec2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        // A cross product of zero or less means the last point makes a right turn or lies on a
        // straight line, so it is dropped. For (0,0), (1,0), (2,0) it is 0 and the middle point
        // goes.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    // The way back starts at the last point but one, since the last already ends the lower chain.
    // The bound t keeps the popping from eating into that chain.
    for (size_t i = unique.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0)
            --k;
        hull[k++] = unique[i - 1];
    }
    // The upper chain ends on the starting point again, so the duplicate is cut off: a square
    // leaves k at 5 and a hull of 4.
    hull.resize(k > 0 ? k - 1 : 0);
    // Points on one line leave a hull of just two.
    if (hull.size() < 3) return false;
    // The centroid computation divides by the area; keep well clear of the engine's epsilon.
    return hullArea(hull) > 1e-4f;
}

bool BodyShapeCache::addShapesWithFile(const std::string& file) {
    auto& files = *eng::FileUtils::getInstance();
    if (!files.isFileExist(file)) {
        eng::log::warn(kLog, "shape file {} is missing", file);
        return false;
    }
    return addShapesWithText(files.getStringFromFile(file), file);
}

bool BodyShapeCache::addShapesWithText(const std::string& text, const std::string& file) {
    const eng::PlistValue root = eng::PropertyList::parse(text);
    if (root.kind() != eng::PlistValue::Kind::Dict || root["bodies"].kind() != eng::PlistValue::Kind::Dict) {
        eng::log::warn(kLog, "shape file {} is not a shape list", file);
        return false;
    }
    const float ptm = root["metadata"]["ptm_ratio"].asFloat();
    // Written as a negated comparison so that NaN is refused too. Every coordinate below is
    // divided by this value.
    if (!(ptm > 0) || !std::isfinite(ptm)) {
        eng::log::warn(kLog, "shape file {} has no usable ptm_ratio", file);
        return false;
    }
    _ptmRatio = ptm;
    for (const auto& [name, body] : root["bodies"].asDict()) {
        BodyDef def;
        parsePoint(body["anchorpoint"].asString(), def.anchorPoint.x, def.anchorPoint.y);
        const eng::PlistValue& fixtures = body["fixtures"];
        // A body without a fixture array is passed over, and a definition of the same name from an
        // earlier file stays in place.
        if (fixtures.kind() != eng::PlistValue::Kind::Array) continue;
        for (const eng::PlistValue& f : fixtures.asArray()) {
            // Holds what all polygons of this entry share. Each usable polygon becomes a
            // definition of its own, so an entry with three polygons gives three fixtures with the
            // same filter, material and id.
            FixtureDef base;
            base.fixture.filter.categoryBits = static_cast<uint16_t>(f["filter_categoryBits"].asInt());
            base.fixture.filter.maskBits = static_cast<uint16_t>(f["filter_maskBits"].asInt());
            // The group is signed because Box2D reads the sign: fixtures sharing a positive group
            // always collide, those sharing a negative one never do, and zero leaves it to the
            // category and mask bits.
            base.fixture.filter.groupIndex = static_cast<int16_t>(f["filter_groupIndex"].asInt());
            base.fixture.friction = f["friction"].asFloat();
            base.fixture.density = f["density"].asFloat();
            base.fixture.restitution = f["restitution"].asFloat();
            base.fixture.isSensor = f["isSensor"].asInt() != 0;
            if (!f["id"].isNone()) base.callback = f["id"].asInt();
            const std::string type = f["fixture_type"].asString();
            if (type == "POLYGON") {
                const eng::PlistValue& polygons = f["polygons"];
                if (polygons.kind() != eng::PlistValue::Kind::Array) continue;
                int index = 0;
                for (const eng::PlistValue& polygon : polygons.asArray()) {
                    std::vector<b2Vec2> vertices;
                    bool parsed = polygon.kind() == eng::PlistValue::Kind::Array;
                    if (parsed) {
                        for (const eng::PlistValue& p : polygon.asArray()) {
                            float x = 0, y = 0;
                            if (!parsePoint(p.asString(), x, y)) {
                                // One unreadable point rejects the whole polygon; leaving out just
                                // that vertex would quietly change the outline.
                                parsed = false;
                                break;
                            }
                            // With a ratio of 32, a point at 64,16 is stored as 2,0.5 metres.
                            vertices.emplace_back(x / ptm, y / ptm);
                        }
                    }
                    if (!parsed || !isPolygonUsable(vertices)) {
                        eng::log::warn(kLog, "shape file {}: polygon {} of shape {} is unusable and left out",
                                       file, index, name);
                        // Rejected polygons are counted as well, so the logged index is the
                        // polygon's position in the file.
                        ++index;
                        continue;
                    }
                    FixtureDef def2 = base;
                    def2.polygon = std::move(vertices);
                    def.fixtures.push_back(def2);
                    ++index;
                }
            } else if (type == "CIRCLE") {
                FixtureDef def2 = base;
                def2.isCircle = true;
                const float radius = f["circle"]["radius"].asFloat() / ptm;
                float cx = 0, cy = 0;
                parsePoint(f["circle"]["position"].asString(), cx, cy);
                // Circles do not pass through isPolygonUsable, so their own numbers are checked
                // here; the negated comparison also catches a NaN radius.
                if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(cx) || !std::isfinite(cy)) {
                    eng::log::warn(kLog, "shape file {}: a circle of shape {} is unusable and left out", file,
                                   name);
                    continue;
                }
                def2.circle.m_radius = radius;
                def2.circle.m_p.Set(cx / ptm, cy / ptm);
                def.fixtures.push_back(def2);
            }
        }
        // Stored only when something usable was found. A later file whose fixtures for this name
        // are all rejected therefore does not wipe out the earlier definition.
        if (!def.fixtures.empty()) _bodies[name] = std::move(def);
    }
    return true;
}

// Not for use inside a contact callback: Box2D does not allow fixtures to be created while the
// world is stepping. Calling it twice for one body adds the fixtures twice, as nothing here looks
// for existing ones.
bool BodyShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) const {
    auto it = _bodies.find(shape);
    if (!body || it == _bodies.end()) return false;
    for (const FixtureDef& def : it->second.fixtures) {
        b2FixtureDef fixture = def.fixture;
        // The body copies the shape, so a polygon made here for the call is enough; a box2d polygon
        // kept in the definition would carry unset vertex slots through every copy.
        b2PolygonShape polygon;
        if (!def.isCircle) polygon.Set(def.polygon.data(), static_cast<int32>(def.polygon.size()));
        fixture.shape = def.isCircle ? static_cast<const b2Shape*>(&def.circle) : &polygon;
        // The file's id travels as the fixture's user data, apart from the element uid that sits
        // in the body's user data.
        fixture.userData.pointer = static_cast<uintptr_t>(def.callback);
        body->CreateFixture(&fixture);
    }
    return true;
}

// The anchor is returned as the file gives it, not divided into metres like the vertices. An
// unknown shape gives a default point, so use hasShape to tell the two apart.
eng::Vec2 BodyShapeCache::anchorPointForShape(const std::string& shape) const {
    auto it = _bodies.find(shape);
    return it == _bodies.end() ? eng::Vec2() : it->second.anchorPoint;
}

// Bodies already built are unaffected, since Box2D cloned their shapes when the fixtures were
// created.
void BodyShapeCache::reset() {
    _bodies.clear();
}
