/*
 * Builds descriptions of tweens without playing them. Helpers fill in target, key, duration and
 * vars, then the factories add one value entry per property, leaving an end empty where the caller
 * gave no number.
 */
#include "platform/tween/TweenSetup.h"

#include <algorithm>
#include <utility>

#include "platform/tween/VariableTarget.h"

namespace platform::tween {
namespace {

TweenSetup make(Tweenable& target, double seconds, TweenVars vars) {
    TweenSetup spec;
    spec.target = &target;
    spec.key = &target;
    spec.duration = seconds;
    spec.vars = std::move(vars);
    return spec;
}

template <typename T>
TweenSetup makeVariable(T& variable, double seconds, double end, TweenVars vars) {
    // The adapter holds a reference, so the variable must outlive the tween.
    auto owned = std::make_shared<VariableTarget<T>>(variable);
    TweenSetup spec = make(*owned, seconds, std::move(vars));
    // Shared ownership keeps the raw target pointer set by make valid after this function returns.
    spec.ownedTarget = std::move(owned);
    // A new adapter is made on each call, so the variable's own address serves as the key for
    // overwrite and kill.
    spec.key = &variable;
    spec.values.push_back({std::string(VariableTarget<T>::PROPERTY), std::nullopt, end});
    return spec;
}

}  // namespace

TweenSetup TweenSetup::to(Tweenable& target, double seconds, Properties to, TweenVars vars) {
    TweenSetup spec = make(target, seconds, std::move(vars));
    for (Property& p : to) {
        spec.values.push_back({std::move(p.name), std::nullopt, p.value});
    }
    return spec;
}

TweenSetup TweenSetup::from(Tweenable& target, double seconds, Properties from, TweenVars vars) {
    TweenSetup spec = make(target, seconds, std::move(vars));
    for (Property& p : from) {
        spec.values.push_back({std::move(p.name), p.value, std::nullopt});
    }
    // Reads spec.vars because the vars parameter has already been moved from.
    spec.pathFromPresent = spec.vars.path.has_value();
    return spec;
}

TweenSetup TweenSetup::fromTo(Tweenable& target, double seconds, Properties from, Properties to,
                              TweenVars vars) {
    TweenSetup spec = make(target, seconds, std::move(vars));
    for (Property& p : to) {
        spec.values.push_back({std::move(p.name), std::nullopt, p.value});
    }
    for (Property& p : from) {
        // Joins both ends of a property in one entry: from {x: 0, y: 5} with to {x: 10} gives x
        // from 0 to 10, and y from 5 to its value when the tween is made.
        auto same = std::find_if(spec.values.begin(), spec.values.end(),
                                 [&](const Value& v) { return v.name == p.name; });
        if (same != spec.values.end()) {
            same->from = p.value;
        } else {
            spec.values.push_back({std::move(p.name), p.value, std::nullopt});
        }
    }
    return spec;
}

TweenSetup TweenSetup::toValue(double& variable, double seconds, double end, TweenVars vars) {
    return makeVariable(variable, seconds, end, std::move(vars));
}

TweenSetup TweenSetup::toValue(float& variable, double seconds, double end, TweenVars vars) {
    return makeVariable(variable, seconds, end, std::move(vars));
}

}  // namespace platform::tween
