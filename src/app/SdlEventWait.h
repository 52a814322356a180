// The loop's wait in the windowed app: SDL_WaitEventTimeout until the next
// deadline, so an idle app sleeps in the window system instead of spinning,
// and every window event that arrives is handed on at once.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/runtime/WaitStrategy.h"

union SDL_Event;

namespace platform::runtime {
class Clock;
}

namespace app {

class SdlEventWait final : public platform::runtime::WaitStrategy {
public:
    using EventHandler = std::function<void(const SDL_Event& event)>;

    // Registers the user event that wake() pushes; SDL video must be up.
    SdlEventWait(const platform::runtime::Clock& clock, EventHandler handler);

    void waitUntil(std::int64_t deadlineMs) override;
    void wake() override;
    // Hands on the events already queued, without waiting.
    void drain();

private:
    const platform::runtime::Clock& clock_;
    EventHandler handler_;
    std::uint32_t wakeEvent_;
};

}  // namespace app
