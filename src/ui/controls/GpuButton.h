// The push button of every GPU view. A press counts when it is released
// within 500 ms; a counted press less than 1000 ms after the last one is
// dropped; each counted press plays the click sound and calls back with the
// button's key. A press held longer shows the tooltip and calls nothing.
// Without art the button is an invisible touch area of the given size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gpu/Button.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextFilter.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::controls {

class GpuTooltip;

// A texture, or the name of an atlas art completed with "Button0000".
using ButtonArt = std::variant<std::monostate, platform::gpu::Texture, std::string>;
using KeyCallback = std::function<void(const std::string& key)>;

class GpuButton : public ui::gpu::GpuAbstractView {
public:
    static constexpr std::int64_t MAX_PRESS_MS = 500;
    static constexpr std::int64_t DEBOUNCE_MS = 1000;

    GpuButton(std::string type, ButtonArt art, KeyCallback onClick, int width = 0, int height = 0);

    const std::string& type() const { return type_; }
    platform::gpu::Button& button() const { return *button_; }
    const std::shared_ptr<platform::gpu::Button>& buttonPtr() const { return button_; }
    platform::gpu::TextField* label() const { return label_.get(); }
    bool isInvisible() const { return invisible_; }

    bool enable() const;
    void setEnable(bool enabled);
    void setLabel(const std::string& text, float size, std::uint32_t color = 0xFFFFFF,
                  std::vector<platform::gpu::TextFilter> filters = {},
                  platform::gpu::HAlign align = platform::gpu::HAlign::Center);

    const std::shared_ptr<GpuTooltip>& tooltip() const { return tooltip_; }
    void setTooltip(std::shared_ptr<GpuTooltip> tooltip);
    void setOnClick(KeyCallback onClick) { onClick_ = std::move(onClick); }

    std::int64_t touchStartTime() const { return touchStartTime_; }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    // The accepted click: debounce, sound, callback.
    virtual void triggeredHandler();
    const KeyCallback& onClick() const { return onClick_; }

private:
    void onTouch(platform::gpu::TouchEvent& event);
    void showTooltip(bool show);

    std::string type_;
    ButtonArt art_;
    KeyCallback onClick_;
    int width_;
    int height_;
    bool invisible_ = false;
    std::shared_ptr<platform::gpu::Button> button_;
    std::shared_ptr<platform::gpu::TextField> label_;
    std::shared_ptr<GpuTooltip> tooltip_;
    std::int64_t touchStartTime_ = 0;
    std::optional<std::int64_t> lastClickTime_;
};

}  // namespace ui::controls
