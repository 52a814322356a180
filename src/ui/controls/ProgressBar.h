// A bar that slides in from the left inside a clipping window: at 0 percent
// it sits one travel to the left, at 100 it is whole. The loading screen and
// the bonus game use it.
#pragma once

#include <memory>
#include <optional>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Rectangle.h"

namespace ui::controls {

class ProgressBar : public platform::gpu::Container {
public:
    ProgressBar(platform::gpu::Texture texture,
                std::optional<platform::gpu::Rectangle> clipAdjustment = std::nullopt,
                int offset = 0);

    void setProgress(int percent);
    platform::gpu::Image& bar() const { return *bar_; }
    platform::gpu::Container& clip() const { return *clip_; }
    void destroy(bool dispose = false);

private:
    std::shared_ptr<platform::gpu::Container> clip_;
    std::shared_ptr<platform::gpu::Image> bar_;
    int offset_;
};

}  // namespace ui::controls
