#include "engine/support/TweenDelayedCalls.h"

#include <utility>

namespace engine::support {

DelayedCallId TweenDelayedCalls::keep(platform::tween::Handle handle) {
    // Handles of calls that have run are dropped as new ones come in, so the
    // map stays as small as the number of pending calls.
    std::erase_if(handles_, [](const auto& entry) { return !entry.second.isActive(); });
    const DelayedCallId id = nextId_++;
    handles_.emplace(id, std::move(handle));
    return id;
}

DelayedCallId TweenDelayedCalls::delayedCall(double seconds, std::function<void()> call) {
    return keep(tweens_.delayedCall(seconds, std::move(call)));
}

DelayedCallId TweenDelayedCalls::delayedCallFrames(int frames, std::function<void()> call) {
    return keep(tweens_.delayedCallFrames(frames, std::move(call)));
}

void TweenDelayedCalls::cancel(DelayedCallId id) {
    auto found = handles_.find(id);
    if (found != handles_.end()) {
        found->second.cancel();
        handles_.erase(found);
    }
}

void TweenDelayedCalls::killAllDelayedCalls() {
    for (auto& [id, handle] : handles_) {
        handle.cancel();
    }
    handles_.clear();
}

}  // namespace engine::support
