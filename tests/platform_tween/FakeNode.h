// A tween target with named numeric properties that records every write.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/tween/Tweenable.h"

// The property set is fixed at construction. Reading or writing an unknown name through the tween
// interface returns false and changes nothing, while the test helpers throw on one.
class FakeNode : public platform::tween::Tweenable {
public:
    FakeNode() : values_{{"x", 0}, {"y", 0}, {"alpha", 1}, {"scaleX", 1}, {"rotation", 0}} {}

    bool tweenGet(std::string_view name, double& out) const override {
        auto found = values_.find(std::string(name));
        if (found == values_.end()) {
            return false;
        }
        out = found->second;
        return true;
    }
    bool tweenSet(std::string_view name, double value) override {
        auto found = values_.find(std::string(name));
        if (found == values_.end()) {
            return false;
        }
        found->second = value;
        // Counts successful writes, even of an unchanged value, so tests can prove that a tween
        // left the node alone.
        ++writes;
        return true;
    }

    double operator[](const std::string& name) const { return values_.at(name); }
    // Bypasses the counter, so a test's own setup does not look like a tween's write.
    void set(const std::string& name, double value) { values_.at(name) = value; }

    int writes = 0;

private:
    std::map<std::string, double> values_;
};
