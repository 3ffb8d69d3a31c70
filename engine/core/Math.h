// Small value types of the engine: points, sizes, rectangles, colours and 2D affine transforms.
// Design units throughout; the y axis points up (origin at the bottom left of the screen).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Supplies the values that node geometry and drawing are computed with: points, sizes, boxes,
// colours and the transforms between spaces. Apart from += and -=, which change the left operand,
// the operations return new values. AffineTransform moves points from one space to another;
// applied to a Rect it gives the upright box around the result, because Rect cannot hold a
// rotation. Equality compares floats exactly, so it suits detecting an unchanged value, not nearly
// equal results of arithmetic.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    static constexpr Vec2 midpoint(Vec2 a, Vec2 b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }
    static constexpr Vec2 zero() { return {0.f, 0.f}; }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    // Both sides must be zero: a size of 10 by 0 has no area but is not zero by this test.
    constexpr bool isZero() const { return width == 0.f && height == 0.f; }
};

// Stored as the bottom-left corner plus a size, and the far edges are computed from them. The
// tests expect width and height not to be negative; with a negative width the minimum lies beyond
// the maximum and no point is inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect& o) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr Vec2 center() const { return {getMidX(), getMidY()}; }
    constexpr bool isZero() const { return origin == Vec2{} && size == Size{}; }

    // Edges are inside: a point on the right or top edge still hits, as a finger on a border should.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching counts as overlap, in line with containsPoint: boxes spanning x 0 to 10 and 10 to
    // 20 intersect when their y ranges meet.
    bool intersects(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    Rect intersection(const Rect& o) const {
        float x0 = std::max(getMinX(), o.getMinX()), y0 = std::max(getMinY(), o.getMinY());
        float x1 = std::min(getMaxX(), o.getMaxX()), y1 = std::min(getMaxY(), o.getMaxY());
        // Boxes that are apart or only touch give a zero-sized rectangle, never a negative one.
        // For x spans 0 to 10 and 10 to 20, x0 and x1 are both 10, so the result is empty although
        // intersects() is true.
        if (x1 <= x0 || y1 <= y0) return Rect{x0, y0, 0.f, 0.f};
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }
    // An empty rectangle still counts with its origin: joining Rect{} with (5, 5, 10, 10) gives
    // (0, 0, 15, 15). When gathering bounds, start from the first real box.
    Rect unionWith(const Rect& o) const {
        float x0 = std::min(getMinX(), o.getMinX()), y0 = std::min(getMinY(), o.getMinY());
        float x1 = std::max(getMaxX(), o.getMaxX()), y1 = std::max(getMaxY(), o.getMaxY());
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed wherever a Color4B is expected and becomes opaque.
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const = default;
    constexpr Color3B rgb() const { return {r, g, b}; }
};

// Row-major 2x3 affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. (a, b) is where the x unit vector lands, (c, d) where the y
    // unit vector lands, and (tx, ty) where the origin lands.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o): applies o first, then this.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // The translation of o also goes through this transform: with this at scale 2 and offset
        // (100, 0), an offset of (10, 0) in o ends up at 2 * 10 + 100 = 120.
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse.
        // The identity is returned instead of dividing by zero, so points then pass through
        // unchanged.
        if (det == 0.f) return identity();
        float inv = 1.f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // Undoes the translation in the inverted axes. For scale 2 and offset (60, 30), det is 4
        // and tx becomes (0 - 2 * 60) / 4 = -30, so x = 100 maps back to 50 - 30 = 20.
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }

    // Axis-aligned bounds of a rectangle after this transform.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed, since under rotation or mirroring any of them can become
        // the extreme one. A unit square turned by 45 degrees yields a box about 1.41 wide and
        // high.
        Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }
};

// The upper bound is applied last, so it wins if lo is greater than hi.
inline float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace engine
