// The layer behind a board: its full-screen picture with the mascot and the
// header on it, drawn into one picture and blitted each frame, so the
// header's shadow and glow copies are not drawn again every frame. It keeps
// the picture only while everything it holds lies on an opaque picture
// drawn first, where drawing into the picture lands exactly as on the
// screen, and while it is drawn unfaded, untinted and a whole number of
// pixels from the stage's origin; otherwise, and whenever what it holds
// changes, it draws its children as a plain container does (and keeps the
// new picture once it is drawn unchanged again).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/Container.h"
#include "platform/gpu/TextureSource.h"

namespace screens::shop::boards {

class BackLayer : public platform::gpu::Container {
public:
    static std::shared_ptr<BackLayer> create(std::string name = {});

    // The picture drawn last frame, or nullptr when the children were drawn.
    const platform::gpu::TextureSource* cached() const { return cached_.get(); }

protected:
    void collectContent(const platform::gpu::RenderState& state,
                        std::vector<platform::gpu::DrawCommand>& out) const override;

private:
    // The first child's picture, when it is opaque and holds every other child.
    bool coversTheRest() const;

    mutable std::shared_ptr<platform::gpu::TextureSource> cached_;
    // What the picture was drawn from, with the texture versions then.
    mutable std::vector<platform::gpu::DrawCommand> drawn_;
    mutable std::vector<std::uint64_t> versions_;
    // The opaque check of the last picture looked at.
    mutable std::weak_ptr<const platform::gpu::TextureSource> checkedSource_;
    mutable std::uint64_t checkedVersion_ = 0;
    mutable bool checkedOpaque_ = false;
};

}  // namespace screens::shop::boards
