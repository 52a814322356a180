/*
 * Keeps the game model's server time moving between the server's own updates. A usable event makes
 * its command the running clock: the received seconds go into the model, and a repeating timer
 * then adds the elapsed ones through tick(). The static slot behind running() holds the live
 * command, which in turn owns its timer, so starting and stopping both go through that slot.
 */
#include "online/commands/LaunchTimerCommand.h"

#include <string>

#include <nlohmann/json.hpp>

#include "frame/models/GameModel.h"
#include "online/commands/ServerTime.h"
#include "online/session/SessionHooks.h"
#include "platform/debug/Log.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/TimerQueue.h"

namespace online::commands {
namespace {

// The running clock. Held strongly here (not by its own timer), so stopping
// it is the one way it ends.
std::shared_ptr<LaunchTimerCommand>& running() {
    static std::shared_ptr<LaunchTimerCommand> command;
    return command;
}

}  // namespace

LaunchTimerCommand::LaunchTimerCommand() = default;

LaunchTimerCommand::~LaunchTimerCommand() = default;

void LaunchTimerCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    timers_ = injector.get<platform::runtime::TimerQueue>();
    hooks_ = injector.get<session::SessionHooks>();
}

void LaunchTimerCommand::execute(platform::mvc::Event& event) {
    const auto* data = event.dataAs<nlohmann::json>();
    // Parsed before the old clock is touched, so an event without usable seconds leaves an earlier
    // clock ticking.
    const std::optional<std::int32_t> seconds =
        data != nullptr ? serverSeconds(*data) : std::optional<std::int32_t>();
    if (!seconds) {
        platform::debug::Log::warn("server-clock", "bad server time " +
                                                       (data ? data->dump() : std::string("none")) +
                                                       "; the clock is left as it is");
        return;
    }
    if (gameModel == nullptr || timers_ == nullptr || hooks_ == nullptr) {
        platform::debug::Log::error("server-clock",
                                    "no game model, timers or session hooks; no clock");
        return;
    }
    // The previous clock must stop before the slot is refilled, or two timers would advance the
    // same model value.
    stopClock();
    running() = std::static_pointer_cast<LaunchTimerCommand>(shared_from_this());
    gameModel->currentServerTime = *seconds;
    timer_ = std::make_unique<platform::runtime::Timer>(*timers_, TICK_MS);
    timer_->onTimer([this] { tick(); });
    timer_->start();
}

void LaunchTimerCommand::stopClock() {
    // The move empties the slot first, so clockRunning() is already false while the old command
    // stops; the local reference keeps that command alive until then.
    if (auto previous = std::move(running())) {
        previous->stop();
    }
}

bool LaunchTimerCommand::clockRunning() {
    return running() != nullptr;
}

void LaunchTimerCommand::stop() {
    if (timer_) {
        timer_->stop();
    }
}

void LaunchTimerCommand::tick() {
    if (!hooks_->renderingStarted()) {
        ++held_;
        return;
    }
    // Three ticks held back leave held_ at 3, so the next tick in front adds 3 + 1 = 4 seconds and
    // then starts counting afresh.
    gameModel->currentServerTime = gameModel->currentServerTime.get() + held_ + 1;
    held_ = 0;
}

}  // namespace online::commands
