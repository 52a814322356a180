// The full description of one tween: target, values, duration and settings.
// The engine plays it on its own; a timeline plays it in one of its slots.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/TweenVars.h"
#include "platform/tween/Tweenable.h"

namespace platform::tween {

struct TweenSetup {
    struct Value {
        std::string name;
        std::optional<double> from;  // none: the value when the tween starts
        std::optional<double> to;    // none: the value when the tween is made
    };

    // From the present values to the given ones.
    static TweenSetup to(Tweenable& target, double seconds, Properties to, TweenVars vars = {});
    // From the given values to the present ones; the given ones apply at once.
    static TweenSetup from(Tweenable& target, double seconds, Properties from, TweenVars vars = {});
    static TweenSetup fromTo(Tweenable& target, double seconds, Properties from, Properties to,
                             TweenVars vars = {});
    // A plain variable as target; kill its tweens with the variable itself.
    static TweenSetup toValue(double& variable, double seconds, double end, TweenVars vars = {});
    static TweenSetup toValue(float& variable, double seconds, double end, TweenVars vars = {});

    Tweenable* target = nullptr;
    std::shared_ptr<Tweenable> ownedTarget;  // set for variable targets
    const void* key = nullptr;               // identity for overwrite and kill by target
    double duration = 0;
    std::vector<Value> values;
    // A path in a from-tween runs backwards, ending where the target is now.
    bool pathFromPresent = false;
    TweenVars vars;
};

}  // namespace platform::tween
