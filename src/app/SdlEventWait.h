// The loop's wait in the windowed app: one poll(2) over the window system's
// connection, the sockets the loop's sources watch and a wake-up descriptor,
// until the next deadline. An idle app sleeps until an input event, a socket
// or a timer, and every window event that arrives is handed on at once.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/runtime/DescriptorWait.h"
#include "platform/runtime/WaitStrategy.h"

union SDL_Event;

namespace platform::runtime {
class Clock;
}

namespace app {

class SdlEventWait final : public platform::runtime::WaitStrategy {
public:
    using EventHandler = std::function<void(const SDL_Event& event)>;

    // SDL video must be up. displayDescriptor is the window system's
    // connection; without one (-1) the wait falls back to SDL's own.
    SdlEventWait(const platform::runtime::Clock& clock, EventHandler handler,
                 int displayDescriptor = -1);

    void waitUntil(std::int64_t deadlineMs) override { waitReady(deadlineMs, {}); }
    void waitReady(std::int64_t deadlineMs,
                   const std::vector<platform::runtime::WaitDescriptor>& descriptors) override;
    void wake() override;
    // Hands on the events already queued, without waiting; returns their count.
    int drain();

private:
    void waitInSdl(std::int64_t deadlineMs, bool watchesDescriptors);

    const platform::runtime::Clock& clock_;
    EventHandler handler_;
    int displayDescriptor_;
    std::uint32_t wakeEvent_;
    platform::runtime::DescriptorWait wait_;
    std::vector<platform::runtime::WaitDescriptor> descriptors_;
};

}  // namespace app
