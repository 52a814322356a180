// The cooldown dial: a background, a dial that steps through the "TimerClip"
// frames as the time runs down, and the remaining time as hh:mm:ss. Its
// parts are made when it reaches the stage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::controls {

class GpuCountdown : public ui::gpu::GpuAbstractView {
public:
    void updateTime(int remaining, int total);
    int frame() const { return frame_; }
    platform::gpu::TextField* timeText() const { return text_.get(); }
    static std::string timeToDate(int seconds);
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::gpu::Image> dial_;
    std::shared_ptr<platform::gpu::TextField> text_;
    std::vector<platform::gpu::Texture> frames_;
    int frame_ = 0;
};

}  // namespace ui::controls
