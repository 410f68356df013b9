#pragma once
// Plain value types of the 2D layer: points, sizes, rectangles, colours and the 2D affine transform.
// Y points up and the origin is bottom-left. Node rotations are clockwise degrees; the vector
// helpers below (rotate, signedAngle) work in anticlockwise radians, as maths does.
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
inline float toRadians(float degrees) {
    return degrees * kPi / 180.0f;
}
inline float toDegrees(float radians) {
    return radians * 180.0f / kPi;
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vec2 normalized() const {
        float l = length();
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    // Rotated anticlockwise by the angle in radians.
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // Angle of this vector from the x axis, anticlockwise radians in (-pi, pi].
    float angle() const { return std::atan2(y, x); }
    // Signed angle from this vector to the other, anticlockwise positive, in (-pi, pi].
    float signedAngle(Vec2 o) const { return std::atan2(cross(o), dot(o)); }
    // Projection of this vector onto the other.
    Vec2 projectOnto(Vec2 o) const {
        float l2 = o.lengthSquared();
        return l2 > 0 ? o * (dot(o) / l2) : Vec2{};
    }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Vec2 toVec() const { return {width, height}; }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr Vec2 center() const { return {midX(), midY()}; }
    // Edges count as inside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect united(const Rect& o) const;
};

// 8-bit colours. Color3 is a node's tint; Color4 adds alpha (opacity 0-255).
struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3&) const = default;
    static constexpr Color3 white() { return {255, 255, 255}; }
    static constexpr Color3 black() { return {0, 0, 0}; }
};
struct Color4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4() = default;
    constexpr Color4(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4(Color3 c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4&) const = default;
    constexpr Color3 rgb() const { return {r, g, b}; }
    // "#rrggbb" or "#rrggbbaa"; anything else gives the fallback.
    static Color4 parse(const char* text, Color4 fallback);
    static Color4 parse(const char* text) { return parse(text, Color4{255, 255, 255, 255}); }
};
struct Color4f {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4f() = default;
    constexpr Color4f(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4f(Color4 c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr Affine identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o): applies o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const;
    // Axis-aligned box of a rectangle after this transform.
    Rect apply(const Rect& r) const;
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
};

} // namespace eng
