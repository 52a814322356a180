/*
 * Shows a cooldown as a dial picture and a text. onStage makes the layers, and updateTime picks
 * the dial frame and writes the time. Before the stage updateTime stores only the frame number, so
 * the dial opens on its first picture until the next update. setGlow and onStage both end in
 * buildGlow, which waits for both the filter and the background, so they may come in either order.
 */
#include "ui/controls/GpuCountdown.h"

#include <algorithm>
#include <cstdio>

#include "platform/assets/AssetManager.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using ui::gpu::UiContext;

void GpuCountdown::onStage() {
    background_ = platform::gpu::Image::create(
        UiContext::texture("LeaderboardCDBg0000").value_or(UiContext::colorTexture(0xFF202020)));
    background_->setSmoothing(platform::gpu::Image::Smoothing::Trilinear);
    addChild(background_);
    if (auto* assets = UiContext::services().assets) {
        frames_ = assets->getTextures("TimerClip");
    }
    // Without dial art a fully transparent texture takes its place, and updateTime then leaves it
    // alone.
    dial_ = platform::gpu::Image::create(frames_.empty() ? UiContext::colorTexture(0x00000000)
                                                         : frames_.front());
    dial_->setSmoothing(platform::gpu::Image::Smoothing::Trilinear);
    dial_->setPosition(12, 2);
    addChild(dial_);
    text_ = ui::gpu::FontAssets::createTextField(95, 30, 21, 0xFDEE31,
                                                 ui::gpu::FontAssets::simpleLabelFilters());
    text_->setPosition(15, 43);
    addChild(text_);
    buildGlow();
}

void GpuCountdown::setGlow(std::uint32_t color, float blur) {
    // Our glow is drawn as hard copies, not blurred: a light alpha keeps the
    // wide halo soft instead of a solid band.
    glowFilter_ = platform::gpu::TextFilter::glow(color, GLOW_ALPHA, blur, blur, 1);
    buildGlow();
}

void GpuCountdown::buildGlow() {
    if (!glowFilter_ || !background_) {
        return;
    }
    if (glow_) {
        glow_->removeFromParent();
    }
    // The halo follows the dial's outline, the background's shape.
    glow_ = ui::gpu::GlowImage::create(background_->texture(), *glowFilter_);
    // Index 0 puts the halo beneath the parts already added.
    addChildAt(glow_, 0);
}

void GpuCountdown::updateTime(int remaining, int total) {
    // A zero total cannot be divided by, so the dial is simply full or empty.
    if (total == 0) {
        frame_ = remaining > 0 ? 99 : 0;
    } else {
        // The double factor avoids integer division: 30 of 60 gives 49 and 60 of 60 gives 99. 0 of
        // 60 gives -1, raised to 1, so frame 0 comes only from a zero total or the initial value.
        double raw = 100.0 * remaining / total - 1;
        frame_ = static_cast<int>(std::clamp(raw, 1.0, 99.0));
    }
    if (dial_ && !frames_.empty()) {
        // Art with fewer frames than the dial's hundred shows the nearest one.
        size_t index =
            std::min(frames_.size() - 1, static_cast<size_t>(frame_) * frames_.size() / 100);
        // With 50 pictures, frame 49 shows index 24 and frame 99 the last, 49.
        dial_->setTexture(frames_[index]);
    }
    if (text_) {
        text_->setText(timeToDate(remaining));
    }
}

std::string GpuCountdown::timeToDate(int seconds) {
    seconds = std::max(seconds, 0);
    char buffer[32];
    // 3725 seconds give "01:02:05". Hours do not wrap into days: 360000 seconds give "100:00:00".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return buffer;
}

void GpuCountdown::destroy(bool flag) {
    for (const auto& part : {std::static_pointer_cast<platform::gpu::Node>(glow_),
                             std::static_pointer_cast<platform::gpu::Node>(background_),
                             std::static_pointer_cast<platform::gpu::Node>(dial_),
                             std::static_pointer_cast<platform::gpu::Node>(text_)}) {
        // Parts are null if the dial never reached the stage or had no glow.
        if (part) {
            part->removeFromParent();
        }
    }
    setColorMatrix(std::nullopt);
    GpuAbstractView::destroy(flag);
}

}  // namespace ui::controls
