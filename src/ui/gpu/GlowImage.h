// A picture drawn with a glow filter: copies of its shape in the glow's
// colour spread around it by the blur, under the picture itself, the way
// text fields draw their glows. The table controls put one over the Joker
// button when the engine finds no move; the countdown dial lays one under itself.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextFilter.h"

namespace ui::gpu {

class GlowImage : public platform::gpu::Container {
public:
    // The number of shape copies that make up the halo.
    static constexpr int HALO_COPIES = 8;

    GlowImage(const platform::gpu::Texture& texture, const platform::gpu::TextFilter& glow);
    static std::shared_ptr<GlowImage> create(const platform::gpu::Texture& texture,
                                             const platform::gpu::TextFilter& glow);

    const platform::gpu::TextFilter& glow() const { return glow_; }
    platform::gpu::Image& picture() const { return *picture_; }

private:
    platform::gpu::TextFilter glow_;
    std::shared_ptr<platform::gpu::Image> picture_;
};

}  // namespace ui::gpu
