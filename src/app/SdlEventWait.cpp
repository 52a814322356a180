#include "app/SdlEventWait.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/runtime/Clock.h"

namespace app {

namespace {
// SDL_WaitEventTimeout takes an int; a far deadline waits in slices.
constexpr std::int64_t MAX_SLICE_MS = 1000;
// Without the display's descriptor, sockets can only be looked at this often.
constexpr std::int64_t SOCKET_SLICE_MS = 10;
}  // namespace

SdlEventWait::SdlEventWait(const platform::runtime::Clock& clock, EventHandler handler,
                           int displayDescriptor)
    : clock_(clock),
      handler_(std::move(handler)),
      displayDescriptor_(displayDescriptor),
      wakeEvent_(SDL_RegisterEvents(1)) {}

void SdlEventWait::waitReady(std::int64_t deadlineMs,
                             const std::vector<platform::runtime::WaitDescriptor>& descriptors) {
    // Events that came in while the loop worked are handed on first: the
    // display's descriptor says nothing of events SDL has already read.
    if (drain() > 0) {
        return;
    }
    const std::int64_t now = clock_.nowMs();
    if (deadlineMs <= now) {
        return;
    }
    if (displayDescriptor_ < 0) {
        waitInSdl(deadlineMs, !descriptors.empty());
        return;
    }
    descriptors_ = descriptors;
    descriptors_.push_back(platform::runtime::WaitDescriptor{displayDescriptor_, true, false});
    wait_.wait(descriptors_, deadlineMs == FOREVER ? -1 : deadlineMs - now);
    drain();
}

void SdlEventWait::waitInSdl(std::int64_t deadlineMs, bool watchesDescriptors) {
    const std::int64_t slice = watchesDescriptors ? SOCKET_SLICE_MS : MAX_SLICE_MS;
    const std::int64_t waitMs = std::min(deadlineMs - clock_.nowMs(), slice);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<std::int64_t>(0, waitMs))) == 1) {
        if (event.type != wakeEvent_ && handler_) {
            handler_(event);
        }
        drain();
    }
}

int SdlEventWait::drain() {
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        if (event.type != wakeEvent_ && handler_) {
            handler_(event);
            ++count;
        }
    }
    return count;
}

void SdlEventWait::wake() {
    wait_.wake();
    if (displayDescriptor_ >= 0 || wakeEvent_ == static_cast<std::uint32_t>(-1)) {
        return;
    }
    SDL_Event event;
    SDL_zero(event);
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

}  // namespace app
