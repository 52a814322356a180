// A token that scheduled work (tweens, timelines, delayed calls) may belong
// to. A view keeps one; destroy() — or the owner's destructor — cancels
// everything that belongs to it at once, and anything scheduled with a
// destroyed owner never runs. The engine checks the token before every touch
// of a target, so a tween of a dead view never writes to it.
#pragma once

#include <memory>

namespace platform::tween {

struct OwnerState {
    bool destroyed = false;
};

class Owner {
public:
    Owner() : state_(std::make_shared<OwnerState>()) {}
    ~Owner() { destroy(); }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    void destroy() { state_->destroyed = true; }
    bool isDestroyed() const { return state_->destroyed; }

    // For the engine: what its items hold on to.
    const std::shared_ptr<OwnerState>& state() const { return state_; }

private:
    std::shared_ptr<OwnerState> state_;
};

}  // namespace platform::tween
