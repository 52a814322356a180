// What the window's state means for the app's lifecycle on a desktop: the
// app is in the background while its window is minimised or hidden, not
// while another window has the focus (a player watching the table while
// typing elsewhere is still playing). The executable hands every window
// event of SDL to it.
#pragma once

#include <SDL.h>

namespace platform::gpu {
class Stage;
}
namespace platform::runtime {
class Lifecycle;
}

namespace app {

class WindowLifecycle {
public:
    // Applies one window event: activation, deactivation, a new size, or a
    // redraw of what the window lost; any other event changes nothing.
    static void apply(const SDL_WindowEvent& event, platform::runtime::Lifecycle& lifecycle,
                      platform::gpu::Stage& stage);
};

}  // namespace app
