// The on-screen logger of the framework. This build keeps no debug window:
// the GPU display root asks for one at start and logging through it is
// silent, so callers may log freely without a console on the device.
#pragma once

namespace platform::gpu {
class Container;
}

namespace frame::utils {

class OnScreenLogger {
public:
    static inline bool enabled = true;

    template <typename... Values>
    static void log(const Values&...) {}

    static void createDebugWindow(platform::gpu::Container&) {}
};

}  // namespace frame::utils
