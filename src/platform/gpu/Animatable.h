// Something the animation clock advances: a frame clip, for instance.
#pragma once

namespace platform::gpu {

class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

}  // namespace platform::gpu
