// An axis-aligned rectangle in logical units.
#pragma once

#include <algorithm>

#include "platform/gpu/Point.h"

namespace platform::gpu {

struct Rectangle {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Left and top edges count, right and bottom do not, so a point on the border of two adjoining
    // rectangles belongs to one of them.
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    Rectangle intersection(const Rectangle& o) const {
        float left = std::max(x, o.x), top = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that only touch, or lie apart, give zero size instead of a negative one.
        if (r <= left || b <= top) {
            return {left, top, 0, 0};
        }
        return {left, top, r - left, b - top};
    }
    // Empty rectangles are not skipped: uniting {10, 20, 5, 5} with {0, 0, 0, 0} gives {0, 0, 15,
    // 25}.
    Rectangle united(const Rectangle& o) const {
        float left = std::min(x, o.x), top = std::min(y, o.y);
        float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {left, top, r - left, b - top};
    }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::gpu
