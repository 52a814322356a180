// An object whose numeric properties tweens can read and write by name
// ("x", "y", "alpha", "scaleX", ...). Display nodes implement it.
#pragma once

#include <string_view>

namespace platform::tween {

class Tweenable {
public:
    virtual ~Tweenable() = default;
    // Reads the named property into out; false when the object has no such property.
    virtual bool tweenGet(std::string_view name, double& out) const = 0;
    // Writes the named property; false when the object has no such property.
    virtual bool tweenSet(std::string_view name, double value) = 0;
};

}  // namespace platform::tween
