// The small connect loader shown over everything while the game server
// connection is being made again: a dim bar with three dots.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"

namespace frame::display {

class GpuConnectProgress : public platform::gpu::Container {
public:
    static constexpr const char* NAME = "GpuConnectProgress";
    static std::shared_ptr<GpuConnectProgress> create(int stageWidth, int stageHeight);
};

}  // namespace frame::display
