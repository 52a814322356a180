// Lets a tween drive a plain number, such as a volume being faded, through
// the one property "value".
#pragma once

#include <string_view>

#include "platform/tween/Tweenable.h"

namespace platform::tween {

template <typename T>
class VariableTarget final : public Tweenable {
public:
    static constexpr std::string_view PROPERTY = "value";

    explicit VariableTarget(T& variable) : variable_(variable) {}

    bool tweenGet(std::string_view name, double& out) const override {
        if (name != PROPERTY) {
            return false;
        }
        out = static_cast<double>(variable_);
        return true;
    }
    bool tweenSet(std::string_view name, double value) override {
        if (name != PROPERTY) {
            return false;
        }
        variable_ = static_cast<T>(value);
        return true;
    }

private:
    T& variable_;
};

}  // namespace platform::tween
