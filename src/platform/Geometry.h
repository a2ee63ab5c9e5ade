// The plain value types the game and the platform exchange.
#pragma once

#include <cmath>

// The design space every layout is given in: 640 x 480 units, origin
// top-left, stretched over the whole screen.
inline constexpr int kDesignWidth = 640;
inline constexpr int kDesignHeight = 480;

// A rectangle: x, y, width, height as 32-bit floats.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct Point {
    float x = 0;
    float y = 0;
};

// A colour with channels in 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Whether `point` lies in `rect`, half-open: the left and top edges (the
// smaller coordinates) belong to it, the right and bottom ones to the next
// rectangle, so that rectangles side by side never both hold a point.
inline bool Contains(const Rect& rect, Point point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// The gold of the game's lettering and of the keyboard focus's highlight.
inline constexpr Color kLetteringGold{1.0f, 0.86f, 0.43f, 1.0f};

inline bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator==(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A 2D affine transform of screen pixels (y down):
//   x' = a x + c y + tx,  y' = b x + d y + ty.
struct DrawMatrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The transform that applies `first`, then `then`.
    static DrawMatrix Compose(const DrawMatrix& then, const DrawMatrix& first) {
        DrawMatrix m;
        m.a = then.a * first.a + then.c * first.b;
        m.b = then.b * first.a + then.d * first.b;
        m.c = then.a * first.c + then.c * first.d;
        m.d = then.b * first.c + then.d * first.d;
        m.tx = then.a * first.tx + then.c * first.ty + then.tx;
        m.ty = then.b * first.tx + then.d * first.ty + then.ty;
        return m;
    }

    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

inline bool operator==(const DrawMatrix& m, const DrawMatrix& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}
