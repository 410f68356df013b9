// Shape files: what reaches the physics engine, and what is refused before it could abort on it.

#include "battle/core/BodyShapeCache.h"

#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Takes the points as ready-made string elements, so a case can also pass text that is not a valid
// point.
std::string polygon(const std::string& points) {
    return "<array>" + points + "</array>";
}

// Builds a complete file with one body, "hero1", at 32 points to the metre. All the polygons go
// into a single POLYGON fixture entry and share its filter, density and friction; extra is placed
// after that entry in the same array, so it must be a whole fixture dictionary of its own.
std::string shapeFile(const std::string& polygons, const std::string& extra = "") {
    return R"(<plist version="1.0"><dict><key>metadata</key><dict><key>format</key><integer>1</integer>)"
           R"(<key>ptm_ratio</key><real>32</real></dict><key>bodies</key><dict><key>hero1</key><dict>)"
           R"(<key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array>)"
           R"(<dict><key>filter_categoryBits</key><integer>512</integer><key>filter_maskBits</key>)"
           R"(<integer>65535</integer><key>density</key><real>2</real><key>friction</key><real>0.3</real>)"
           R"(<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>)" +
           polygons + "</array></dict>" + extra + "</array></dict></dict></dict></plist>";
}

// A second fixture entry for the extra argument, with its own category and a sensor flag, so a
// test can tell whether each entry's settings stay with its own shape.
const std::string kCircle =
    R"(<dict><key>filter_categoryBits</key><integer>4</integer><key>isSensor</key><integer>1</integer>)"
    R"(<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key><real>16</real>)"
    R"(<key>position</key><string>{0,0}</string></dict></dict>)";

// Box2D links a body's fixtures in a list, so they are counted by walking it. Each usable polygon
// becomes one fixture, which makes this the number of shapes that were let through.
int fixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}

struct ShapeCase {
    const char* what;
    std::string points;
    // Whether the polygon is expected to become a fixture.
    bool usable;
};

class ShapeFile : public ::testing::Test {
protected:
    // The cache is a singleton and outlives the test; without the reset, "hero1" would still be
    // defined for the next one.
    void TearDown() override { BodyShapeCache::getInstance()->reset(); }
    b2World world{b2Vec2(0, 0)};
    b2BodyDef def;
};

} // namespace

TEST_F(ShapeFile, BadPolygonsAreLeftOutAndGoodOnesKept) {
    // Box2D asserts on fewer than three points, on more than b2_maxPolygonVertices (8 by default)
    // and on points that enclose no area. The collinear and repeated points pass a plain count of
    // three, so counting alone would not be enough to refuse them.
    const ShapeCase cases[] = {
        {"a triangle", "<string>{0,0}</string><string>{64,0}</string><string>{0,32}</string>", true},
        {"two points", "<string>{0,0}</string><string>{64,0}</string>", false},
        {"collinear", "<string>{0,0}</string><string>{32,0}</string><string>{64,0}</string>", false},
        {"one point thrice", "<string>{5,5}</string><string>{5,5}</string><string>{5,5}</string>", false},
        {"nine points",
         "<string>{0,0}</string><string>{10,0}</string><string>{20,2}</string><string>{30,6}</string>"
         "<string>{36,14}</string><string>{30,24}</string><string>{20,30}</string><string>{10,30}</string>"
         "<string>{0,20}</string>",
         false},
        {"not a number", "<string>{nan,0}</string><string>{64,0}</string><string>{0,32}</string>", false},
        {"garbled", "<string>0,0</string><string>{64,0}</string><string>{0,32}</string>", false},
    };
    for (const ShapeCase& c : cases) {
        BodyShapeCache& cache = *BodyShapeCache::getInstance();
        cache.reset();
        // Each bad polygon sits between two good ones: only it is left out.
        const std::string good =
            polygon("<string>{0,0}</string><string>{32,0}</string><string>{32,32}</string>");
        ASSERT_TRUE(cache.addShapesWithText(shapeFile(good + polygon(c.points) + good), "test.plist"))
            << c.what;
        b2Body* body = world.CreateBody(&def);
        ASSERT_TRUE(cache.addFixturesToBody(body, "hero1")) << c.what;
        // Good, case, good: 3 fixtures when the case is usable, 2 when it is left out. The second
        // good polygon shows that reading goes on after a bad one.
        EXPECT_EQ(fixtureCount(body), c.usable ? 3 : 2) << c.what;
        world.DestroyBody(body);
    }
}

TEST_F(ShapeFile, PointsBecomeMetresAndCirclesKeepTheirPlace) {
    BodyShapeCache& cache = *BodyShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithText(
        shapeFile(polygon("<string>{0,0}</string><string>{64,0}</string><string>{64,32}</string>"), kCircle),
        "test.plist"));
    b2Body* body = world.CreateBody(&def);
    cache.addFixturesToBody(body, "hero1");
    ASSERT_EQ(fixtureCount(body), 2);
    bool sawPolygon = false, sawCircle = false;
    // Box2D puts a new fixture at the head of the list, so the shapes are told apart by type and
    // not by their place in it.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_circle) {
            sawCircle = true;
            // A radius of 16 points / 32 points per metre = 0.5.
            EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f);
            EXPECT_TRUE(f->IsSensor());
            EXPECT_EQ(f->GetFilterData().categoryBits, 4);
        } else {
            sawPolygon = true;
            const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
            bool corner = false;
            // Box2D may reorder the vertices when it builds the hull, so the corner is looked for
            // among them all. The point {64,32} must arrive as (64 / 32, 32 / 32) = (2, 1).
            for (int i = 0; i < p->m_count; ++i)
                corner |=
                    std::fabs(p->m_vertices[i].x - 2) < 1e-6f && std::fabs(p->m_vertices[i].y - 1) < 1e-6f;
            EXPECT_TRUE(corner);
            EXPECT_FLOAT_EQ(f->GetDensity(), 2.0f);
            EXPECT_EQ(f->GetFilterData().categoryBits, 512);
        }
    }
    EXPECT_TRUE(sawPolygon && sawCircle);
}

TEST_F(ShapeFile, UnreadableFilesDefineNothing) {
    BodyShapeCache& cache = *BodyShapeCache::getInstance();
    EXPECT_FALSE(cache.addShapesWithText("this is not a property list", "broken.plist"));
    // This one is well-formed, but its bodies entry is a string where a dictionary is needed, so
    // it is refused for its structure and not for its syntax.
    EXPECT_FALSE(
        cache.addShapesWithText("<plist><dict><key>bodies</key><string>x</string></dict></plist>", "b"));
    EXPECT_FALSE(cache.hasShape("hero1"));
    b2Body* body = world.CreateBody(&def);
    // An unknown name is reported by the return value and leaves the body without fixtures.
    EXPECT_FALSE(cache.addFixturesToBody(body, "hero1"));
    EXPECT_EQ(fixtureCount(body), 0);
}

TEST_F(ShapeFile, ALaterFileReplacesTheShapeAndResetForgetsAll) {
    BodyShapeCache& cache = *BodyShapeCache::getInstance();
    const std::string tri = polygon("<string>{0,0}</string><string>{32,0}</string><string>{32,32}</string>");
    cache.addShapesWithText(shapeFile(tri), "a.plist");
    cache.addShapesWithText(shapeFile(tri + tri), "b.plist");
    b2Body* body = world.CreateBody(&def);
    cache.addFixturesToBody(body, "hero1");
    // Two fixtures mean that the later file replaced the shape: keeping the first would give 1,
    // and adding the two together 3.
    EXPECT_EQ(fixtureCount(body), 2);
    cache.reset();
    // A fresh body, so that no fixtures from before the reset are on it.
    b2Body* other = world.CreateBody(&def);
    EXPECT_FALSE(cache.addFixturesToBody(other, "hero1"));
}
