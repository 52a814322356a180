/*
 * Lays two buttons over each other and shows one of them according to isOn_. Taps on either go to
 * the same handler, which calls back and then flips the state.
 */
#include "ui/controls/GpuToggleButton.h"

#include "platform/assets/AssetManager.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using ui::gpu::UiContext;

GpuToggleButton::GpuToggleButton(std::string type,
                                 std::function<void(const std::string&)> changeCallBack, bool isOn)
    : type_(std::move(type)), changeCallBack_(std::move(changeCallBack)), isOn_(isOn) {
    std::vector<platform::gpu::Texture> frames;
    if (auto* assets = UiContext::services().assets) {
        frames = assets->getTextures(type_ + "Button");
    }
    // Missing art is filled up with a plain colour, so both indexes below exist.
    while (frames.size() < 2) {
        frames.push_back(UiContext::colorTexture(0xFF7F8C8D));
    }
    muteState_ = platform::gpu::Button::create(frames[0]);
    unmuteState_ = platform::gpu::Button::create(frames[1]);
    for (const auto& state : {muteState_, unmuteState_}) {
        state->setScaleWhenDown(0.98f);
        state->setOnTriggered([this] { onTriggeredHandler(); });
        addChild(state);
    }
    setIsOn(isOn_);
}

void GpuToggleButton::setIsOn(bool on) {
    isOn_ = on;
    muteState_->setVisible(on);
    unmuteState_->setVisible(!on);
}

void GpuToggleButton::onTriggeredHandler() {
    auto self = shared_from_this();
    if (changeCallBack_) {
        auto callback = changeCallBack_;
        callback(type_);
    }
    // Flips the value found after the callback: if the callback itself sets the state, that change
    // is reversed here.
    setIsOn(!isOn_);
}

void GpuToggleButton::destroy() {
    // Both handlers capture a bare this, so they are cleared before the children are let go.
    muteState_->setOnTriggered({});
    unmuteState_->setOnTriggered({});
    removeChildren();
    changeCallBack_ = nullptr;
    removeFromParent();
}

}  // namespace ui::controls
