#pragma once
// The outlines of the battle's bodies come from shape files: property lists that name shapes and give each
// shape its fixtures (polygons and circles with their material and filter). The cache reads such a file,
// keeps every shape it names (a later file naming the same shape replaces it) and adds a shape's fixtures to
// a body on demand. The battle world empties it when it is destroyed, so each battle reads its files afresh.
//
// Each polygon is checked before it reaches the physics engine, which would abort on a degenerate one: it
// needs 3 to 8 finite vertices that span a real area. A bad polygon is logged and skipped; a file that is
// not a shape list fails as a whole.

#include "engine/base/Geometry.h"

#include <box2d/box2d.h>
#include <map>
#include <string>
#include <vector>

class BodyShapeCache {
public:
    struct FixtureDef {
        b2FixtureDef fixture;        // shape pointer set when fixtures are added
        std::vector<b2Vec2> polygon; // used when isCircle is false: a usable hull, in metres
        b2CircleShape circle;
        bool isCircle = false;
        int callback = 0; // the fixture's "id", 0 when absent
    };
    struct BodyDef {
        std::vector<FixtureDef> fixtures;
        eng::Vec2 anchorPoint;
    };

    static BodyShapeCache* getInstance();

    // False when the file is missing or is not a shape list; then nothing is defined.
    bool addShapesWithFile(const std::string& file);
    // One fixture per definition of the shape, in file order; false (and nothing added) for an unknown shape.
    bool addFixturesToBody(b2Body* body, const std::string& shape) const;
    eng::Vec2 anchorPointForShape(const std::string& shape) const;
    bool hasShape(const std::string& shape) const { return _bodies.contains(shape); }
    void reset();

    // Whether a polygon (metres) can be handed to the physics engine safely.
    static bool isPolygonUsable(const std::vector<b2Vec2>& vertices);
    // Parses a shape list's text; false for text that is not one.
    bool addShapesWithText(const std::string& text, const std::string& fileForLog);

private:
    float _ptmRatio = 32.0f;
    std::map<std::string, BodyDef> _bodies;
};
