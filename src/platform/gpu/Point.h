// A point or vector in logical stage units.
#pragma once

namespace platform::gpu {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace platform::gpu
