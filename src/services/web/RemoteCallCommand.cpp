#include "services/web/RemoteCallCommand.h"

#include <utility>

#include "frame/core/CommandRegistry.h"
#include "platform/debug/Log.h"

namespace services::web {

namespace http = platform::http;

RemoteCallCommand::RemoteCallCommand(http::HttpClient& client,
                                     platform::runtime::TimerQueue& timers)
    : client_(client), timers_(timers) {}

RemoteCallCommand::~RemoteCallCommand() {
    if (pending_) {
        client_.cancel(*pending_);
    }
}

void RemoteCallCommand::registerIn(frame::core::CommandRegistry& registry, http::HttpClient& client,
                                   platform::runtime::TimerQueue& timers) {
    registry.registerCommandFactory("RemoteCallCommand", [&client, &timers] {
        return std::make_shared<RemoteCallCommand>(client, timers);
    });
}

void RemoteCallCommand::execute(platform::mvc::Event& event) {
    const RemoteCall* call = event.dataAs<RemoteCall>();
    if (call == nullptr || !call->request) {
        platform::debug::Log::warn("web", "RemoteEvent without a request ignored");
        return;
    }
    call_ = *call;
    // A relay endpoint missing from the init reply ends here, silently.
    if (call_.request->url().empty()) {
        return;
    }
    http::HttpRequest request = call_.request->request();
    // The transport gives up a little after the command, so the command's
    // own give-up decides.
    request.timeoutMs = static_cast<int>((TICKS + 1) * TICK_MS);
    // The request's callback holds the command while the request runs: the
    // client drops it when the request ends, is cancelled or the client goes,
    // so a command whose app is torn down mid-request is freed with it.
    auto self = std::static_pointer_cast<RemoteCallCommand>(shared_from_this());
    std::weak_ptr<RemoteCallCommand> weak = self;
    pending_ = client_.send(std::move(request), [self](const http::HttpResponse& response) {
        self->pending_.reset();
        self->onReply(response);
    });
    timer_ = std::make_unique<platform::runtime::Timer>(timers_, TICK_MS);
    timer_->onTimer([weak] {
        if (auto self = weak.lock()) {
            self->onTick();
        }
    });
    timer_->start();
}

void RemoteCallCommand::onTick() {
    if (--requestTimeout_ > 0) {
        return;
    }
    // A request that hangs is dropped without an answer, even to a caller
    // that asked for errors: it can tell a reply apart from a failure, never
    // a failure from a request still under way.
    platform::debug::Log::warn("web", "gave up a request to " + http::hostOf(call_.request->url()));
    finish();
}

void RemoteCallCommand::onReply(const http::HttpResponse& response) {
    std::function<void(const std::optional<std::string>&)> callback;
    std::optional<std::string> text;
    if (response.ok()) {
        callback = call_.callback;
        text = response.body;
    } else if (call_.errorReport) {
        callback = call_.callback;
        // What came with the error status, or nothing when no reply came.
        if (response.status != 0) {
            text = response.body;
        }
    }
    finish();
    if (callback) {
        callback(text);
    }
}

void RemoteCallCommand::finish() {
    if (pending_) {
        client_.cancel(*pending_);
        pending_.reset();
    }
    if (timer_) {
        timer_->stop();
    }
    call_.callback = nullptr;
}

}  // namespace services::web
