// The mascot who brings the magic joker: it flies in from the right in a
// cloud of smoke, lands beside the card with a stretch and a squash, plays
// its clip, and flies off to the left.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/Point.h"

namespace platform::gpu {
class AnimationClock;
}
namespace platform::tween {
class Owner;
class TweenEngine;
}  // namespace platform::tween

namespace screens::game::transitions {

class GpuMascotAnimation : public platform::gpu::Container {
public:
    static constexpr float FRAMES_PER_SECOND = 30;

    // Tweens belong to owner, so the table's teardown cancels them.
    GpuMascotAnimation(platform::tween::TweenEngine& tweens, platform::gpu::AnimationClock& clock,
                       platform::tween::Owner& owner, float stageWidth);
    static std::shared_ptr<GpuMascotAnimation> create(platform::tween::TweenEngine& tweens,
                                                      platform::gpu::AnimationClock& clock,
                                                      platform::tween::Owner& owner,
                                                      float stageWidth);
    ~GpuMascotAnimation() override;

    // The landing point, in the parent's coordinates.
    void play(platform::gpu::Point point);
    void dispose() override;
    const std::shared_ptr<platform::gpu::MovieClip>& mascot() const { return mascot_; }
    const std::shared_ptr<platform::gpu::MovieClip>& smoke() const { return smoke_; }

private:
    void build();

    platform::tween::TweenEngine& tweens_;
    platform::gpu::AnimationClock& clock_;
    platform::tween::Owner& owner_;
    float stageWidth_;
    std::shared_ptr<platform::gpu::MovieClip> mascot_;
    std::shared_ptr<platform::gpu::MovieClip> smoke_;
    bool disposed_ = false;
};

}  // namespace screens::game::transitions
