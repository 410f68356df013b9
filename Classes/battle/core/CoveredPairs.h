#pragma once
// Which fixture pairs the battle's world makes contacts for. A figure's head, body and horse are sensors
// that lie inside its outline: where one of them touches another body's outline or inner sensor, the two
// outlines touch too, and the outlines' own contact already tells the game all it hears of the pair (the
// collision of the two elements; attacks come from weapons). Such covered pairs are not made: two heroes
// that overlap have 25 fixture pairs, of which 10 are needed, and a crowded field has hundreds of pairs.
// Everything else follows Box2D's own filtering (category, mask, group).
#include <box2d/box2d.h>

class CoveredPairsFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // Whether `inner` (a head, body or horse) lies wholly inside an outline of its own body; that outline, or
    // null.
    static b2Fixture* outlineAround(b2Fixture* inner);
};
