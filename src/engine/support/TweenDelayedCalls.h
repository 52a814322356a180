// The engine's delayed calls on the app's tween engine.
#pragma once

#include <unordered_map>

#include "engine/support/DelayedCalls.h"
#include "platform/tween/Handle.h"
#include "platform/tween/TweenEngine.h"

namespace engine::support {

class TweenDelayedCalls final : public DelayedCalls {
public:
    explicit TweenDelayedCalls(platform::tween::TweenEngine& tweens) : tweens_(tweens) {}

    DelayedCallId delayedCall(double seconds, std::function<void()> call) override;
    DelayedCallId delayedCallFrames(int frames, std::function<void()> call) override;
    void cancel(DelayedCallId id) override;
    // The calls made through this service only: the tween engine is the
    // app's one engine, and a new deal must not cancel the screens' own
    // delayed calls (a match search's reveal runs while the deal is made).
    void killAllDelayedCalls() override;

private:
    DelayedCallId keep(platform::tween::Handle handle);

    platform::tween::TweenEngine& tweens_;
    std::unordered_map<DelayedCallId, platform::tween::Handle> handles_;
    DelayedCallId nextId_ = 1;
};

}  // namespace engine::support
