// Value types for the design canvas: points, sizes, rectangles, colours and affine transforms.
#pragma once

#include <cmath>
#include <cstdint>
#include <ostream>

namespace engine {

/// A point or offset in design units (origin bottom left, y up unless said otherwise).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    [[nodiscard]] float length() const { return std::hypot(x, y); }
};

/// A width and height in design units.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    friend constexpr bool operator==(Size a, Size b) = default;
};

/// An axis-aligned rectangle given by its lower-left corner and size. Closed: edges belong to it.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width / 2; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height / 2; }
    /// True for a rectangle with no area (a node scaled to 0 has one); it contains and meets nothing.
    [[nodiscard]] constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    /// True when p lies inside or on the edge.
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return !isEmpty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// True when the two rectangles overlap or touch.
    [[nodiscard]] constexpr bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && maxX() >= o.minX() && o.maxX() >= minX() && maxY() >= o.minY() &&
               o.maxY() >= minY();
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

/// An RGB colour tint, 255 each for "no tint".
struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend constexpr bool operator==(Color3 a, Color3 b) = default;
};

/// An RGBA colour with float channels in [0, 1], used by particles.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Color4F a, Color4F b) = default;
};

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] static Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    [[nodiscard]] static Transform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// A clockwise rotation (y up) by the given angle in degrees.
    [[nodiscard]] static Transform rotation(float degrees) {
        const double r = degrees * M_PI / 180.0;
        const float cs = float(std::cos(r)), sn = float(std::sin(r));
        return {cs, -sn, sn, cs, 0, 0};
    }
    /// The transform that applies `rhs` first, then this one.
    [[nodiscard]] Transform operator*(const Transform& rhs) const {
        return {a * rhs.a + c * rhs.b, b * rhs.a + d * rhs.b,        a * rhs.c + c * rhs.d,
                b * rhs.c + d * rhs.d, a * rhs.tx + c * rhs.ty + tx, b * rhs.tx + d * rhs.ty + ty};
    }
    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The inverse; a degenerate transform (scale 0) inverts to one that maps everything far away.
    [[nodiscard]] Transform inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 1e9f, 1e9f};
        const float id = 1 / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    /// The axis-aligned bounding box of a rectangle taken through this transform.
    [[nodiscard]] Rect apply(const Rect& r) const {
        const Vec2 p[4] = {apply(r.origin), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                           apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::fmin(x0, q.x), x1 = std::fmax(x1, q.x);
            y0 = std::fmin(y0, q.y), y1 = std::fmax(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

inline std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Size s) {
    return os << s.width << "x" << s.height;
}
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.origin << " " << r.size << "]";
}
inline std::ostream& operator<<(std::ostream& os, Color3 c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

} // namespace engine
