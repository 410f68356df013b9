#pragma once
// Small tools that several battle parts share: the intersection of an aiming line with a circle, the time
// span that every controller carries, and the conversion between the client's and the server's view of a
// PvP field.

#include "engine/base/Geometry.h"

#include <optional>
#include <utility>

namespace Equation {
// Intersections of the line through the segment's two points with the circle (centre, radius): 0, 1 or 2,
// written to `out` (for two vertical points the upper first, otherwise the larger offset along x first).
int lineIntersectWithCircle(std::pair<eng::Vec2, eng::Vec2> segment, std::pair<eng::Vec2, float> circle,
                            std::pair<eng::Vec2, eng::Vec2>& out);
} // namespace Equation

// A duration in seconds.
class Finite {
public:
    Finite() = default;
    explicit Finite(double duration) : _duration(duration) {}
    virtual double getDuration() const { return _duration; }
    virtual void setDuration(double duration) { _duration = duration; }

protected:
    ~Finite() = default;
    double _duration = 0;
};

// A duration and the time elapsed in it. The turn manager uses the elapsed value as its round counter.
class Interval : public Finite {
public:
    Interval() = default;
    explicit Interval(double duration) : Finite(duration) {}
    virtual void step(double dt) { _elapsed += dt; }
    virtual void reset(double duration) {
        _duration = duration;
        _elapsed = 0;
    }
    virtual void reset() { _elapsed = 0; }
    virtual bool isEscaped() const { return _elapsed >= _duration; }
    virtual double getEscaped() const { return _elapsed; }

protected:
    ~Interval() = default;
    double _elapsed = 0;
};

// The server sees a PvP field turned by half a turn about the pivot: every position, vector and angle that
// goes to or comes from the server passes through here. One per battle; getInstance makes one when none is
// there, so conversions work in every battle.
class PvpUtils {
public:
    static PvpUtils* create();
    static PvpUtils* getInstance();
    static void destroy();

    eng::Vec2& positionC2S(eng::Vec2& p) const { return turn(p); }
    eng::Vec2& positionS2C(eng::Vec2& p) const { return turn(p); }
    eng::Vec2& vectorC2S(eng::Vec2& v) const;
    eng::Vec2& vectorS2C(eng::Vec2& v) const { return vectorC2S(v); }
    float& angleC2S(float& degrees) const;
    float& angleS2C(float& degrees) const;

    // The wire carries positions, vectors and angles in the server's view, multiplied by this scale.
    static constexpr float kWireScale = 10000.0f;
    static float toWireNumber(float v) { return v * kWireScale; }
    static float fromWireNumber(float v) { return v / kWireScale; }
    // A client field point as the wire carries it, and back.
    eng::Vec2 toWire(eng::Vec2 p) const {
        positionC2S(p);
        return {toWireNumber(p.x), toWireNumber(p.y)};
    }
    eng::Vec2 fromWire(const eng::Vec2& w) const {
        eng::Vec2 p{fromWireNumber(w.x), fromWireNumber(w.y)};
        return positionS2C(p);
    }

private:
    eng::Vec2& turn(eng::Vec2& p) const;
    bool _mirror = true;
    eng::Vec2 _pivot{0, 0};
};

// The camera over the field. The field layer is placed by its bottom-left corner and scales about its
// centre; the camera keeps the field covering the whole screen at every scale, so that nothing beyond
// its edge ever shows.
namespace fieldview {
// The smallest scale at which the field still covers the screen, and the largest the player may zoom in.
float fillScale(eng::Size field, eng::Size screen);
constexpr float kMaxScale = 1.6f;
// A scale kept between fillScale and kMaxScale.
float clampScale(float scale, eng::Size field, eng::Size screen);
// The layer's position moved as little as needed for the field, at that scale, to cover the screen.
eng::Vec2 clampPosition(eng::Vec2 position, eng::Size field, eng::Size screen, float scale);
// The screen's band in which the camera keeps the hero whose turn it is: his figure and name clear of the
// HUD's top row and of the skill bar at the foot, and of the side edges.
constexpr float kFrameSide = 150, kFrameFoot = 330, kFrameHead = 480;
// Where on the screen the camera puts the hero whose turn it is (both in screen points). With the other
// side somewhere, the middle between him and where that side stands comes to the band's centre, so that
// both show; the hero himself never leaves the band. With nobody else, he stands in its centre.
eng::Vec2 framePoint(eng::Vec2 hero, std::optional<eng::Vec2> others, eng::Size screen);
} // namespace fieldview
