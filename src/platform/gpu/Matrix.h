// A 2D affine transform (a b / c d / tx ty), mapping local points to a parent's
// space as x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include <cmath>

#include "platform/gpu/Point.h"
#include "platform/gpu/Rectangle.h"

namespace platform::gpu {

struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This transform applied after other: (this * other)(p) = this(other(p)).
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Matrix inverted() const {
        float det = a * d - b * c;
        if (det == 0) {
            return {0, 0, 0, 0, 0, 0};
        }
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // The axis-aligned box around the transformed rectangle.
    Rectangle transformBounds(const Rectangle& r) const {
        Point p[4] = {transform({r.x, r.y}), transform({r.right(), r.y}),
                      transform({r.x, r.bottom()}), transform({r.right(), r.bottom()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Point& q : p) {
            minX = std::fmin(minX, q.x);
            maxX = std::fmax(maxX, q.x);
            minY = std::fmin(minY, q.y);
            maxY = std::fmax(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    bool isAxisAligned() const { return b == 0 && c == 0; }
    float scaleFactor() const { return std::sqrt(a * a + b * b); }
};

}  // namespace platform::gpu
