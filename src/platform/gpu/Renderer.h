// A render backend: draws one frame's list of primitives for a stage of a
// given logical size. The window, the offscreen PNG writer and the null
// backend of unit tests implement it.
#pragma once

#include <vector>

#include "platform/gpu/DrawCommand.h"

namespace platform::gpu {

struct Frame {
    float stageWidth = 0;
    float stageHeight = 0;
    std::uint32_t clearColor = 0x000000;
    const std::vector<DrawCommand>* commands = nullptr;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const Frame& frame) = 0;
    // Drops everything uploaded (after a lost context); the next frame uploads again.
    virtual void releaseResources() {}
};

}  // namespace platform::gpu
