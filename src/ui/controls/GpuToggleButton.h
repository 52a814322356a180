// A two-state switch of the corner menu: the first texture whose name begins
// with type + "Button" shows while on, the second while off. A tap calls back
// with the type while the state is still the old one, then flips it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Button.h"
#include "platform/gpu/Container.h"

namespace ui::controls {

class GpuToggleButton : public platform::gpu::Container {
public:
    GpuToggleButton(std::string type, std::function<void(const std::string&)> changeCallBack,
                    bool isOn);

    const std::string& type() const { return type_; }
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Acts as a tap.
    void onTriggeredHandler();
    platform::gpu::Button& muteState() const { return *muteState_; }
    platform::gpu::Button& unmuteState() const { return *unmuteState_; }
    void destroy();

private:
    std::string type_;
    std::function<void(const std::string&)> changeCallBack_;
    bool isOn_;
    std::shared_ptr<platform::gpu::Button> muteState_;
    std::shared_ptr<platform::gpu::Button> unmuteState_;
};

}  // namespace ui::controls
