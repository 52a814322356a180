// The backend of unit tests: draws nothing, counts frames and keeps the last
// frame's primitives so a test can see what would have been drawn.
#pragma once

#include <vector>

#include "platform/gpu/Renderer.h"

namespace platform::gpu {

class NullRenderer final : public Renderer {
public:
    void render(const Frame& frame) override {
        ++frames_;
        last_ = *frame.commands;
    }
    size_t framesDrawn() const { return frames_; }
    const std::vector<DrawCommand>& lastFrame() const { return last_; }

private:
    size_t frames_ = 0;
    std::vector<DrawCommand> last_;
};

}  // namespace platform::gpu
