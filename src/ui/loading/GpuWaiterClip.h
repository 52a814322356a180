// A dim full-screen overlay with a centred waiting animation.
#pragma once

#include <memory>

#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::loading {

class GpuWaiterClip : public ui::gpu::GpuAbstractView {
public:
    void redraw();
    platform::gpu::Image* background() const { return background_.get(); }
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::gpu::MovieClip> animation_;
};

}  // namespace ui::loading
