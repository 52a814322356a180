// The cover that hides the GPU root for a moment after a resize on Android,
// while the new surface is being set up: a dark screen with a bright bar.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"

namespace frame::display {

class LoaderResize : public platform::gpu::Container {
public:
    static constexpr const char* NAME = "LoaderResize";
    // Centred on a stage of that size.
    static std::shared_ptr<LoaderResize> create(float stageWidth, float stageHeight);
};

}  // namespace frame::display
