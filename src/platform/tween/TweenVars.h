// The settings of one tween besides its target and values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/BezierPath.h"
#include "platform/tween/Ease.h"

namespace platform::tween {

class Owner;

// A named numeric property and a value for it.
struct Property {
    std::string name;
    double value = 0;
};
using Properties = std::vector<Property>;

// For repeat: run again and again until killed.
inline constexpr int REPEAT_FOREVER = -1;

struct TweenVars {
    Ease ease = DEFAULT_EASE;
    double delay = 0;  // seconds before the tween starts
    int repeat = 0;    // runs after the first one; REPEAT_FOREVER for ever
    double repeatDelay = 0;
    bool yoyo = false;  // every second run goes backwards
    std::function<void()> onStart = {};
    std::function<void()> onUpdate = {};
    std::function<void()> onComplete = {};
    // Moves the path's two properties along it besides the plain properties.
    std::optional<BezierPath> path = {};
    // Read at scheduling only; the tween keeps the owner's token.
    Owner* owner = nullptr;
};

}  // namespace platform::tween
