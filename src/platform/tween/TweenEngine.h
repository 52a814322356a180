// The one tween engine of the app: tweens, timelines and delayed calls, moved
// by step(dt) once per display frame from the main loop. It keeps its own
// time (the sum of the steps) and a frame counter and never reads a clock.
//
// Work added during a step first moves on the next step. Callbacks may start
// and kill anything, their own tween included; an exception thrown by one is
// handed to the error handler and the step goes on.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/Handle.h"
#include "platform/tween/Item.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenSetup.h"

namespace platform::tween {

class Tween;

using ErrorHandler = std::function<void(std::exception_ptr)>;

struct CallVars {
    Owner* owner = nullptr;
    // Groups calls for killDelayedCallsTo, such as the address of the function's owner.
    const void* tag = nullptr;
};

class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // One display frame: time moves by dt seconds and the frame count by one.
    void step(double dtSeconds);
    // Time passing without a frame: tweens move and calls in seconds fall due,
    // calls counted in frames wait. The loop uses it while nothing animates.
    void advance(double dtSeconds);

    double time() const { return time_; }
    std::uint64_t frameCount() const { return frame_; }

    Handle play(TweenSetup tween);
    Handle play(Timeline timeline);
    Handle to(Tweenable& target, double seconds, Properties to, TweenVars vars = {});
    Handle from(Tweenable& target, double seconds, Properties from, TweenVars vars = {});
    Handle fromTo(Tweenable& target, double seconds, Properties from, Properties to,
                  TweenVars vars = {});
    Handle toValue(double& variable, double seconds, double end, TweenVars vars = {});
    Handle toValue(float& variable, double seconds, double end, TweenVars vars = {});

    Handle delayedCall(double seconds, std::function<void()> call, CallVars vars = {});
    // Runs during the frame `frames` frames from now (0 and 1 both mean the next one).
    Handle delayedCallFrames(int frames, std::function<void()> call, CallVars vars = {});

    void killTweensOf(const Tweenable& target, KillMode mode = KillMode::Stop);
    // Takes only these properties away from the target's tweens.
    void killTweensOf(const Tweenable& target, const std::vector<std::string>& properties);
    void killTweensOf(const double& variable, KillMode mode = KillMode::Stop);
    void killTweensOf(const float& variable, KillMode mode = KillMode::Stop);
    // Tweens and timelines; delayed calls stay.
    void killAllTweens(KillMode mode = KillMode::Stop);
    // Delayed calls only; tweens go on.
    void killAllDelayedCalls();
    void killDelayedCallsTo(const void* tag);
    void killAll();
    // Holds, or lets go on, every tween and timeline and/or every delayed
    // call scheduled so far; work added while paused runs. A resumed item
    // goes on from where it stood, its delay or remaining time unchanged.
    void pauseAll(bool tweens = true, bool delayedCalls = true);
    void resumeAll(bool tweens = true, bool delayedCalls = true);

    bool isTweening(const Tweenable& target) const;
    std::size_t activeCount() const;
    // Whether anything needs display frames: running tweens and timelines,
    // calls counted in frames.
    bool needsFrames() const;
    // Seconds until the next thing that needs no frames happens: a call in
    // seconds falls due or a delayed tween starts.
    std::optional<double> secondsUntilNextDue() const;

    // Where exceptions from callbacks go; by default they are logged.
    void setErrorHandler(ErrorHandler handler);

    // For the engine's items.
    void invoke(const std::function<void()>& callback);
    void overwrite(Tween& starting);

private:
    Handle add(std::shared_ptr<Item> item);
    void update(double dtSeconds, bool frame);
    void killTweensWithKey(const void* key, KillMode mode);
    static std::shared_ptr<OwnerState> stateOf(Owner* owner);

    std::vector<std::shared_ptr<Item>> items_;
    std::vector<Item*> dueCalls_;
    std::size_t callsListed_ = 0;  // delayed calls in items_, dead ones included
    double time_ = 0;
    std::uint64_t frame_ = 0;
    int depth_ = 0;
    ErrorHandler errorHandler_;
};

}  // namespace platform::tween
