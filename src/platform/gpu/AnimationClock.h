// The clock that frame clips run on. The main loop steps it with the frame's
// time; nothing on it reads a clock. It holds its objects weakly, so a clip
// that is thrown away leaves it by itself.
#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/Animatable.h"

namespace platform::gpu {

class AnimationClock {
public:
    void add(const std::shared_ptr<Animatable>& object);
    void remove(const Animatable& object);
    bool contains(const Animatable& object) const;
    void clear() { objects_.clear(); }
    size_t size() const { return objects_.size(); }
    // Advances every object added before the call began.
    void advanceTime(double seconds);
    double elapsed() const { return elapsed_; }

private:
    std::vector<std::weak_ptr<Animatable>> objects_;
    double elapsed_ = 0;
};

}  // namespace platform::gpu
