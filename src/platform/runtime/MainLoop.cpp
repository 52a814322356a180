#include "platform/runtime/MainLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/debug/Log.h"
#include "platform/runtime/RuntimeEvent.h"
#include "platform/runtime/SleepWait.h"

namespace platform::runtime {

MainLoop::MainLoop(Clock& clock, std::unique_ptr<WaitStrategy> wait, int framesPerSecond)
    : clock_(clock),
      wait_(wait ? std::move(wait) : std::make_unique<SleepWait>(clock)),
      framesPerSecond_(std::max(1, framesPerSecond)),
      timers_(clock),
      gridBase_(clock.nowMs()),
      tweenClockMs_(clock.nowMs()) {
    tweens_.setErrorHandler([this](std::exception_ptr error) { reportError(error); });
    timers_.setErrorReporter([this](std::exception_ptr error) { reportError(error); });
}

MainLoop::~MainLoop() = default;

bind::Subscription MainLoop::addPollSource(std::function<void()> poll, std::int64_t maxWaitMs) {
    return pollSources_.add(
        PollSource{std::move(poll), std::max<std::int64_t>(0, maxWaitMs), nullptr});
}

bind::Subscription MainLoop::addPollSource(std::function<void()> poll,
                                           std::function<void(WaitInterest&)> interest) {
    return pollSources_.add(PollSource{std::move(poll), 0, std::move(interest)});
}

bind::Subscription MainLoop::addFrameListener(std::function<void(double)> listener,
                                              FramePhase phase) {
    auto& list = phase == FramePhase::EnterFrame ? enterFrameListeners_ : renderListeners_;
    return list.add(std::move(listener));
}

void MainLoop::run() {
    while (!quit_) {
        turn(true, WaitStrategy::FOREVER);
    }
    guarded([this] { lifecycle_.exit(); });
    quit_ = false;
}

void MainLoop::quit() {
    quit_ = true;
    wait_->wake();
}

void MainLoop::runFor(std::int64_t ms) {
    const std::int64_t end = clock_.nowMs() + std::max<std::int64_t>(0, ms);
    while (!quit_ && clock_.nowMs() < end) {
        turn(true, end);
    }
    if (!quit_) {
        turn(false, end);
    }
}

void MainLoop::step() {
    turn(false, clock_.nowMs());
}

void MainLoop::wake() {
    wait_->wake();
}

void MainLoop::setFramesPerSecond(int framesPerSecond) {
    framesPerSecond_ = std::max(1, framesPerSecond);
    gridBase_ = clock_.nowMs();
    gridIndex_ = lastFrameAt_ < 0 ? 0 : 1;
}

void MainLoop::setUncaughtErrorHandler(UncaughtErrorHandler handler) {
    errorHandler_ = std::move(handler);
}

void MainLoop::reportError(std::exception_ptr error) {
    UncaughtError described = describeError(error);
    if (!errorHandler_) {
        logUncaughtError(described);
        return;
    }
    try {
        errorHandler_(described);
    } catch (...) {
        // The handler itself failed: the loop must still go on.
        logUncaughtError(described);
        logUncaughtError(describeError(std::current_exception()));
    }
}

template <typename Callback>
void MainLoop::guarded(Callback&& callback) {
    try {
        callback();
    } catch (...) {
        reportError(std::current_exception());
    }
}

bool MainLoop::wantsFrame() const {
    return frameRequested_ || tweens_.needsFrames();
}

std::int64_t MainLoop::nextFrameAt() const {
    return gridBase_ + gridIndex_ * 1000 / framesPerSecond_;
}

void MainLoop::turn(bool mayWait, std::int64_t waitLimitMs) {
    ++iterations_;
    std::int64_t now = clock_.nowMs();
    // While nothing needs frames the engine's time follows the clock between
    // frames, so its calls in seconds fall due on time and a tween started
    // after a long idle spell starts from now, not from the last frame.
    // A zero advance still runs calls that fell due at once (a delayed call
    // of 0 s), which the wait computed from them relies on.
    if (!tweens_.needsFrames()) {
        tweens_.advance(static_cast<double>(std::max<std::int64_t>(0, now - tweenClockMs_)) /
                        1000.0);
        tweenClockMs_ = std::max(now, tweenClockMs_);
    }
    pollSources_.forEach([this](PollSource& source) { guarded(source.poll); });
    timers_.runDue(clock_.nowMs());
    now = clock_.nowMs();
    if (!quit_ && wantsFrame() && now >= nextFrameAt()) {
        runFrame(now);
    }
    if (!mayWait || quit_) {
        return;
    }
    const std::int64_t deadline = std::min(nextDeadline(now), waitLimitMs);
    if (deadline > now) {
        wait_->waitReady(deadline, interest_.descriptors());
    }
}

void MainLoop::runFrame(std::int64_t nowMs) {
    const double nominal = 1.0 / framesPerSecond_;
    const double elapsedMs = static_cast<double>(nowMs - lastFrameAt_);
    // After an idle spell (or a stall) the first frame moves things by one
    // frame's time, not by the whole gap.
    const double dt =
        (lastFrameAt_ < 0 || elapsedMs > 2000.0 / framesPerSecond_) ? nominal : elapsedMs / 1000.0;
    frameRequested_ = false;
    ++frames_;
    lastFrameAt_ = nowMs;
    ++gridIndex_;
    if (nextFrameAt() <= nowMs) {
        gridBase_ = nowMs;
        gridIndex_ = 1;
    }
    enterFrameListeners_.forEach([&](FrameListener& listener) { guarded([&] { listener(dt); }); });
    if (lifecycle_.events().hasEventListener(RuntimeEvent::ENTER_FRAME)) {
        guarded([&] {
            lifecycle_.events().dispatchEvent(RuntimeEvent(RuntimeEvent::ENTER_FRAME, dt));
        });
    }
    // The engine's time never runs ahead of the clock: while it followed the
    // clock between frames (nothing animating) it is already at now, and a
    // frame then steps it by no more than the time since it was moved.
    const double sinceTweenClock =
        static_cast<double>(std::max<std::int64_t>(0, nowMs - tweenClockMs_)) / 1000.0;
    tweens_.step(std::min(dt, sinceTweenClock));
    tweenClockMs_ = std::max(nowMs, tweenClockMs_);
    renderListeners_.forEach([&](FrameListener& listener) { guarded([&] { listener(dt); }); });
}

std::int64_t MainLoop::nextDeadline(std::int64_t nowMs) {
    std::int64_t deadline = WaitStrategy::FOREVER;
    if (wantsFrame()) {
        deadline = std::min(deadline, nextFrameAt());
    }
    if (auto timer = timers_.nextDeadline()) {
        deadline = std::min(deadline, *timer);
    }
    if (!tweens_.needsFrames()) {
        if (auto seconds = tweens_.secondsUntilNextDue()) {
            const auto waitMs = static_cast<std::int64_t>(std::ceil(*seconds * 1000.0));
            deadline = std::min(deadline, tweenClockMs_ + waitMs);
        }
    }
    interest_.clear(nowMs);
    pollSources_.forEach([&](PollSource& source) {
        if (source.maxWaitMs > 0) {
            deadline = std::min(deadline, nowMs + source.maxWaitMs);
        }
        if (source.interest) {
            guarded([&] { source.interest(interest_); });
        }
    });
    deadline = std::min(deadline, interest_.deadlineMs());
    return deadline;
}

}  // namespace platform::runtime
