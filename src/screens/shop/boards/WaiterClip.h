// The boards' modal spinner: a 70 % black layer over the stage that takes
// every touch reaching it, the countdown plate and the ring, and the clip
// turning once every 2 s while shown.
#pragma once

#include <memory>

#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/tween/Handle.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::boards {

class WaiterClip : public ui::gpu::GpuAbstractView {
public:
    static constexpr double TURN_SECONDS = 2;

    // Re-centres the parts on the stage and starts the turning.
    void start();
    void stop();
    bool isTurning() const { return turning_; }
    platform::gpu::Image* clip() const { return clip_.get(); }
    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void turn();

    std::shared_ptr<platform::gpu::Quad> dim_;
    std::shared_ptr<platform::gpu::Image> plate_;
    std::shared_ptr<platform::gpu::Image> ring_;
    std::shared_ptr<platform::gpu::Image> clip_;
    platform::tween::Handle spin_;
    bool turning_ = false;
};

}  // namespace screens::shop::boards
