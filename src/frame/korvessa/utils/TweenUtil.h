// The game module's facade over the app's one tween engine: tweens, delayed
// calls in seconds or display frames, pausing, resuming and killing them. The
// app root sets the engine it steps; a call before that is a wiring fault and
// throws std::logic_error, so a missing engine never passes unnoticed.
#pragma once

#include <functional>

#include "platform/tween/Handle.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "platform/tween/Tweenable.h"

namespace frame::korvessa::utils {

enum class UseFrames { No, Yes };

class TweenUtil {
public:
    // Non-owning; the app root owns the engine.
    static void setEngine(platform::tween::TweenEngine* engine);
    static platform::tween::TweenEngine* engine();

    static platform::tween::Handle to(platform::tween::Tweenable& target, double seconds,
                                      platform::tween::Properties properties,
                                      platform::tween::TweenVars vars = {});
    // After delay seconds, or delay display frames with UseFrames::Yes. The
    // tag names the calls for killDelayedCallsTo (a function has no identity
    // of its own here).
    static platform::tween::Handle delayedCall(double delay, std::function<void()> function,
                                               const void* tag = nullptr,
                                               UseFrames useFrames = UseFrames::No);
    static void killDelayedCallsTo(const void* tag);
    static void killTweensOf(const platform::tween::Tweenable& target,
                             platform::tween::KillMode mode = platform::tween::KillMode::Stop);
    // Tweens and/or delayed calls; complete runs tweens to their end first.
    static void killAll(platform::tween::KillMode mode = platform::tween::KillMode::Stop,
                        bool tweens = true, bool delayedCalls = true);
    // Holds or lets go on what runs now; each resumed piece goes on from
    // where it stood.
    static void pauseAll(bool tweens = true, bool delayedCalls = true);
    static void resumeAll(bool tweens = true, bool delayedCalls = true);
};

}  // namespace frame::korvessa::utils
