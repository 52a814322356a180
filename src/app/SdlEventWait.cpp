#include "app/SdlEventWait.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/runtime/Clock.h"

namespace app {

namespace {
// SDL_WaitEventTimeout takes an int; a far deadline waits in slices.
constexpr std::int64_t MAX_SLICE_MS = 1000;
}  // namespace

SdlEventWait::SdlEventWait(const platform::runtime::Clock& clock, EventHandler handler)
    : clock_(clock), handler_(std::move(handler)), wakeEvent_(SDL_RegisterEvents(1)) {}

void SdlEventWait::waitUntil(std::int64_t deadlineMs) {
    const std::int64_t now = clock_.nowMs();
    if (deadlineMs <= now) {
        drain();
        return;
    }
    const std::int64_t waitMs = std::min(deadlineMs - now, MAX_SLICE_MS);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)) == 1) {
        if (event.type != wakeEvent_ && handler_) {
            handler_(event);
        }
        drain();
    }
}

void SdlEventWait::drain() {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        if (event.type != wakeEvent_ && handler_) {
            handler_(event);
        }
    }
}

void SdlEventWait::wake() {
    if (wakeEvent_ == static_cast<std::uint32_t>(-1)) {
        return;
    }
    SDL_Event event;
    SDL_zero(event);
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

}  // namespace app
