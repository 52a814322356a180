/*
 * Translates SDL window events into lifecycle calls and redraw requests, and keeps no state
 * between events.
 */
#include "app/WindowLifecycle.h"

#include "platform/gpu/Stage.h"
#include "platform/runtime/Lifecycle.h"

namespace app {

void WindowLifecycle::apply(const SDL_WindowEvent& event, platform::runtime::Lifecycle& lifecycle,
                            platform::gpu::Stage& stage) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            lifecycle.deactivate();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            lifecycle.activate();
            // Nothing was drawn while the window was away.
            stage.markDirty();
            break;
        // SDL sends this for every size change, and a RESIZED event only after it; RESIZED falls
        // to the default, so one change is applied once. data1 is the width, data2 the height.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            lifecycle.resize(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            stage.markDirty();
            break;
        default:
            break;
    }
}

}  // namespace app
