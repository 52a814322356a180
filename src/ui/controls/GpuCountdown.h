// The cooldown dial: a background, a dial that steps through the "TimerClip"
// frames as the time runs down, and the remaining time as hh:mm:ss. Its
// parts are made when it reaches the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextFilter.h"
#include "ui/gpu/GlowImage.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::controls {

class GpuCountdown : public ui::gpu::GpuAbstractView {
public:
    static constexpr float GLOW_ALPHA = 0.35f;

    void updateTime(int remaining, int total);
    // A glow around the whole dial, under it: the cooldown and challenge
    // popups give it their colour. Kept for a dial not yet on the stage.
    void setGlow(std::uint32_t color, float blur);
    ui::gpu::GlowImage* glow() const { return glow_.get(); }
    int frame() const { return frame_; }
    platform::gpu::TextField* timeText() const { return text_.get(); }
    static std::string timeToDate(int seconds);
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    void buildGlow();

    std::optional<platform::gpu::TextFilter> glowFilter_;
    std::shared_ptr<ui::gpu::GlowImage> glow_;
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::gpu::Image> dial_;
    std::shared_ptr<platform::gpu::TextField> text_;
    std::vector<platform::gpu::Texture> frames_;
    int frame_ = 0;
};

}  // namespace ui::controls
