// The tutorial's pointing finger: an arrow and a tapping hand. It stands
// still at a point or loops from one point to another (7.7 s a lap); it
// never takes touches.
#pragma once

#include <memory>
#include <optional>

#include "platform/gpu/Point.h"
#include "platform/tween/Owner.h"
#include "ui/gpu/GpuAbstractView.h"

namespace platform::gpu {
class Image;
class MovieClip;
}  // namespace platform::gpu

namespace screens::game::tutorial {

class TutorFinger : public ui::gpu::GpuAbstractView {
public:
    static constexpr float CLIP_X = 37;
    static constexpr float CLIP_Y = 21;

    void fromTo(platform::gpu::Point from, std::optional<platform::gpu::Point> to = std::nullopt,
                bool arrow = true);
    // Puts the tapping clip on or off the animation clock.
    void showClick(bool on);
    bool isLooping() const { return loop_ != nullptr; }
    platform::gpu::Image* arrow() const { return arrow_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void lap(platform::gpu::Point from, platform::gpu::Point to);
    void stopLoop();

    std::shared_ptr<platform::gpu::Image> arrow_;
    std::shared_ptr<platform::gpu::MovieClip> finger_;
    // The running loop's calls; a new loop replaces it, which cancels the old one.
    std::unique_ptr<platform::tween::Owner> loop_;
};

}  // namespace screens::game::tutorial
