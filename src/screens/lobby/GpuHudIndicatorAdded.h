// A HUD box with a "+" button at the right end of its art: a plain button
// that triggers on release over it, with no click sound and no repeat guard,
// and calls back with the box type.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Button.h"
#include "screens/lobby/GpuHudIndicator.h"

namespace screens::lobby {

class GpuHudIndicatorAdded : public GpuHudIndicator {
public:
    using OnClick = std::function<void(const std::string& type)>;

    GpuHudIndicatorAdded(std::string type, OnClick onClick)
        : GpuHudIndicator(std::move(type)), onClick_(std::move(onClick)) {}

    platform::gpu::Button* addButton() const { return add_.get(); }
    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    OnClick onClick_;
    std::shared_ptr<platform::gpu::Button> add_;
};

}  // namespace screens::lobby
