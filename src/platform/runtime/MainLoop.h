// The app's one loop on its one thread. Each turn it runs the poll sources
// (network clients), the runtime timers that are due and, when a frame is
// due, one frame: the enter-frame listeners, the tween engine's step, then
// the render listeners. A frame is due only when something asked for one
// (requestFrame) or the tween engine has work that needs frames; otherwise
// the loop waits, through its WaitStrategy, until the next timer, frame,
// delayed call, a poll source's socket or deadline, or wake(). An exception from any callback goes
// to the uncaught-error handler and the loop goes on.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/bind/Subscription.h"
#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/UncaughtError.h"
#include "platform/runtime/WaitInterest.h"
#include "platform/runtime/WaitStrategy.h"
#include "platform/tween/TweenEngine.h"

namespace platform::runtime {

class MainLoop {
public:
    static constexpr int DEFAULT_FRAMES_PER_SECOND = 60;
    // How long an idle loop may leave a poll source unpolled, unless it says otherwise.
    static constexpr std::int64_t DEFAULT_POLL_INTERVAL_MS = 10;

    enum class FramePhase {
        EnterFrame,  // before the tween step
        Render,      // after it: drawing
    };

    // Without a wait strategy the loop sleeps (SleepWait on the clock).
    explicit MainLoop(Clock& clock, std::unique_ptr<WaitStrategy> wait = nullptr,
                      int framesPerSecond = DEFAULT_FRAMES_PER_SECOND);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // Polled every turn; the loop wakes at least every maxWaitMs for it
    // (0: only when it wakes anyway).
    [[nodiscard]] bind::Subscription addPollSource(
        std::function<void()> poll, std::int64_t maxWaitMs = DEFAULT_POLL_INTERVAL_MS);
    // Polled every turn; between turns the loop also wakes when the source's
    // interest (its sockets, its next deadline) says so, and not otherwise.
    [[nodiscard]] bind::Subscription addPollSource(std::function<void()> poll,
                                                   std::function<void(WaitInterest&)> interest);
    // Called in every frame with the frame's dt in seconds.
    [[nodiscard]] bind::Subscription addFrameListener(std::function<void(double)> listener,
                                                      FramePhase phase = FramePhase::EnterFrame);

    // Something changed on screen: run a frame at the next frame time.
    void requestFrame() { frameRequested_ = true; }
    bool frameRequested() const { return frameRequested_; }

    // Turns until quit(); raises "exiting" on the lifecycle before returning.
    void run();
    // Ends run() after the present turn; safe from any thread.
    void quit();
    bool isQuitting() const { return quit_; }
    // Turns for ms milliseconds of the clock, waiting between them (tests
    // with ManualClockWait: the clock jumps from deadline to deadline).
    void runFor(std::int64_t ms);
    // One turn without waiting.
    void step();
    // Ends the present wait early; safe from any thread.
    void wake();

    void setFramesPerSecond(int framesPerSecond);
    int framesPerSecond() const { return framesPerSecond_; }
    std::uint64_t frameCount() const { return frames_; }
    std::uint64_t iterationCount() const { return iterations_; }

    // An empty handler restores the default, which logs "Uncaught Error: " + message.
    void setUncaughtErrorHandler(UncaughtErrorHandler handler);
    void reportError(std::exception_ptr error);

    Clock& clock() { return clock_; }
    TimerQueue& timers() { return timers_; }
    tween::TweenEngine& tweens() { return tweens_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    WaitStrategy& waitStrategy() { return *wait_; }

private:
    struct PollSource {
        std::function<void()> poll;
        std::int64_t maxWaitMs;
        std::function<void(WaitInterest&)> interest;
    };
    using FrameListener = std::function<void(double)>;

    void turn(bool mayWait, std::int64_t waitLimitMs);
    bool wantsFrame() const;
    std::int64_t nextFrameAt() const;
    void runFrame(std::int64_t nowMs);
    // Fills interest_ with the sources' descriptors and returns the earliest deadline.
    std::int64_t nextDeadline(std::int64_t nowMs);
    template <typename Callback>
    void guarded(Callback&& callback);

    Clock& clock_;
    std::unique_ptr<WaitStrategy> wait_;
    int framesPerSecond_;
    TimerQueue timers_;
    tween::TweenEngine tweens_;
    Lifecycle lifecycle_;
    CallbackList<PollSource> pollSources_;
    WaitInterest interest_;
    CallbackList<FrameListener> enterFrameListeners_;
    CallbackList<FrameListener> renderListeners_;
    UncaughtErrorHandler errorHandler_;
    std::atomic<bool> quit_ = false;
    bool frameRequested_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t iterations_ = 0;
    // Frames keep to a grid of 1000 / fps ms from gridBase_, so 60 fps is
    // exactly 60 frames a second with a millisecond clock.
    std::int64_t gridBase_;
    std::int64_t gridIndex_ = 0;
    std::int64_t lastFrameAt_ = -1;
    std::int64_t tweenClockMs_;
};

}  // namespace platform::runtime
