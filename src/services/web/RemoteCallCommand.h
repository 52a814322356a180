// Runs the request of a "RemoteEvent::Call" (data: RemoteCall). It gives up
// after 30 one-second ticks of the runtime timers: the request is cancelled
// and a late reply is ignored. A reply goes to the callback; a failure, or
// the give-up, reaches the callback (with no text) only when the raiser set
// errorReport.
#pragma once

#include <memory>
#include <optional>

#include "platform/http/HttpClient.h"
#include "platform/mvc/Command.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/TimerQueue.h"
#include "services/web/RemoteRequest.h"

namespace frame::core {
class CommandRegistry;
}

namespace services::web {

class RemoteCallCommand final : public platform::mvc::Command {
public:
    static constexpr int TICKS = 30;
    static constexpr std::int64_t TICK_MS = 1000;

    // Both must outlive every command they run.
    RemoteCallCommand(platform::http::HttpClient& client, platform::runtime::TimerQueue& timers);
    ~RemoteCallCommand() override;

    // Registers the factory under "RemoteCallCommand".
    static void registerIn(frame::core::CommandRegistry& registry,
                           platform::http::HttpClient& client,
                           platform::runtime::TimerQueue& timers);

    void execute(platform::mvc::Event& event) override;

    int requestTimeout() const { return requestTimeout_; }

private:
    void onTick();
    void onReply(const platform::http::HttpResponse& response);
    void finish();

    platform::http::HttpClient& client_;
    platform::runtime::TimerQueue& timers_;
    RemoteCall call_;
    int requestTimeout_ = TICKS;
    std::optional<platform::http::RequestId> pending_;
    std::unique_ptr<platform::runtime::Timer> timer_;
};

}  // namespace services::web
