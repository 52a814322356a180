/*
 * Turns raw touches on an inner platform button into clicks. drawScreen builds that button from
 * the art, onTouch measures the press and drives the tooltip, and triggeredHandler debounces,
 * plays the sound and calls back. A subclass that overrides triggeredHandler therefore keeps the
 * press limit but loses the debounce and the sound. The inner button exists only after drawScreen.
 */
#include "ui/controls/GpuButton.h"

#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/mvc/EventDispatcher.h"
#include "ui/controls/GpuTooltip.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using platform::gpu::TouchPhase;
using ui::gpu::UiContext;

GpuButton::GpuButton(std::string type, ButtonArt art, KeyCallback onClick, int width, int height)
    : type_(std::move(type)),
      art_(std::move(art)),
      onClick_(std::move(onClick)),
      width_(width),
      height_(height) {}

void GpuButton::drawScreen() {
    std::optional<platform::gpu::Texture> texture;
    if (const auto* given = std::get_if<platform::gpu::Texture>(&art_)) {
        texture = *given;
    } else if (const auto* name = std::get_if<std::string>(&art_)) {
        // The name "Play" looks up "PlayButton0000"; when no texture is found the optional stays
        // empty and the touch area below is used.
        texture = UiContext::texture(*name + "Button0000");
    }
    if (texture && texture->valid()) {
        button_ = platform::gpu::Button::create(*texture);
    } else {
        // A touch area: the shared black colour texture, stretched and unseen.
        invisible_ = true;
        button_ = platform::gpu::Button::create(UiContext::colorTexture(0xFF000000));
        // The scale is a tenth of the wanted size: 120 gives 12. The default size 0 gives scale 0,
        // so a button without art needs a real size.
        button_->setScaleX(static_cast<float>(width_) / 10.0f);
        button_->setScaleY(static_cast<float>(height_) / 10.0f);
        button_->setAlpha(0);
    }
    button_->setScaleWhenDown(0.97f);
    button_->addTouchListener([this](platform::gpu::TouchEvent& event) { onTouch(event); });
    addChild(button_);
}

void GpuButton::onTouch(platform::gpu::TouchEvent& event) {
    // The dispatch keeps the node alive, but a callback may destroy the button.
    auto self = std::static_pointer_cast<GpuButton>(shared_from_this());
    const platform::gpu::Touch* touch = event.getTouch(*button_);
    if (touch == nullptr) {
        showTooltip(false);
        return;
    }
    if (touch->phase == TouchPhase::Began) {
        touchStartTime_ = UiContext::nowMs();
        showTooltip(true);
    } else if (touch->phase == TouchPhase::Ended) {
        showTooltip(false);
        // The limit is strict: 499 ms counts, 500 ms does not.
        if (onClick_ && UiContext::nowMs() - touchStartTime_ < MAX_PRESS_MS) {
            triggeredHandler();
        }
    }
}

void GpuButton::triggeredHandler() {
    std::int64_t now = UiContext::nowMs();
    // Only accepted clicks move lastClickTime_: after a click at 0 ms, one at 600 is dropped and
    // one at 1100 passes. The very first click has no time to compare with.
    if (lastClickTime_ && now - *lastClickTime_ < DEBOUNCE_MS) {
        return;
    }
    lastClickTime_ = now;
    if (auto* dispatcher = UiContext::services().dispatcher) {
        frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                               std::string(frame::sound::Sounds::GENERAL_CLICK));
        dispatcher->dispatchEvent(sound);
    }
    if (onClick_) {
        // Called through a copy, since the callback may destroy this button or replace onClick_
        // while it runs.
        KeyCallback callback = onClick_;
        callback(type_);
    }
}

void GpuButton::showTooltip(bool show) {
    if (tooltip_) {
        tooltip_->setShow(show);
    }
}

bool GpuButton::enable() const {
    return !isDestroyed() && button_ && button_->enabled() && button_->touchable();
}

void GpuButton::setEnable(bool enabled) {
    // Before drawScreen the call has no effect and is not remembered.
    if (!button_) {
        return;
    }
    button_->setEnabled(enabled);
    button_->setTouchable(enabled);
    if (label_) {
        label_->setAlpha(enabled ? 1.0f : 0.5f);
    }
}

void GpuButton::setLabel(const std::string& text, float size, std::uint32_t color,
                         std::vector<platform::gpu::TextFilter> filters,
                         platform::gpu::HAlign align) {
    // A replaced label hands its position and size to the new one, so a placement made from
    // outside survives a change of text.
    std::optional<platform::gpu::Rectangle> previous;
    if (label_) {
        previous = label_->bounds();
        removeChild(*label_);
    }
    float buttonWidth = button_ ? button_->width() : 0;
    float buttonHeight = button_ ? button_->height() : 0;
    label_ = ui::gpu::FontAssets::createTextField(buttonWidth - 10, size + 10, size, color,
                                                  std::move(filters), align);
    label_->setText(text);
    if (previous) {
        label_->setPosition(previous->x, previous->y);
        label_->setWidth(previous->width);
        label_->setHeight(previous->height);
    } else {
        // With the field 10 narrower than the button, x 5 leaves equal margins. A 30 high label on
        // a 60 high button sits at y 15.
        label_->setPosition(5, (buttonHeight - label_->height()) / 2);
    }
    // The new field knows nothing of an earlier setEnable(false), so the dimming is applied again.
    if (button_ && !enable()) {
        label_->setAlpha(0.5f);
    }
    addChild(label_);
}

void GpuButton::setTooltip(std::shared_ptr<GpuTooltip> tooltip) {
    // The button destroys a tooltip it replaces; passing the same one again leaves it intact.
    if (tooltip_ && tooltip_ != tooltip) {
        tooltip_->destroy();
    }
    tooltip_ = std::move(tooltip);
}

void GpuButton::destroy(bool flag) {
    if (tooltip_) {
        tooltip_->destroy();
        tooltip_.reset();
    }
    if (button_) {
        // The touch listener captures a bare this, so it must go while the button object still
        // exists.
        button_->removeTouchListeners();
        button_->removeFromParent();
    }
    onClick_ = nullptr;
    ui::gpu::GpuAbstractView::destroy(flag);
}

}  // namespace ui::controls
