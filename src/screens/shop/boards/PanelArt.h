// A nine-slice panel whose stretched centre is drawn once and then blitted.
// The centre of a panel of a given art and size is stretched into a render
// texture shared by every panel of that art and size (all the rows of a list
// share one), so a frame copies the centre unscaled instead of stretching
// it again; the borders draw as a plain nine-slice draws them. Only a centre
// of one colour, or of opaque art, is kept that way, so the picture is the same;
// under a fade, a colour matrix or a scale, at a size that is not whole
// units, or on art whose pixels are not at hand, it draws all nine pieces.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <memory>

#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/TextureSource.h"

namespace screens::shop::boards {

class PanelArt : public platform::gpu::NineSliceImage {
public:
    PanelArt(platform::gpu::Texture texture, platform::gpu::Rectangle grid);
    static std::shared_ptr<PanelArt> create(platform::gpu::Texture texture,
                                            platform::gpu::Rectangle grid);

    // The shared centre the panel drew last, or nullptr when it drew nine pieces.
    const platform::gpu::TextureSource* cached() const { return cached_.get(); }
    // Shared centres alive, for tests.
    static std::size_t cachedCount();

protected:
    void collectContent(const platform::gpu::RenderState& state,
                        std::vector<platform::gpu::DrawCommand>& out) const override;

private:
    // What makes two centres the same pixels.
    struct Key {
        const platform::gpu::TextureSource* source = nullptr;
        std::uint64_t version = 0;
        // The centre's source rectangle, its tint and its size.
        std::array<float, 7> geometry{};
        auto operator<=>(const Key&) const = default;
    };

    bool mayCache(const platform::gpu::RenderState& state) const;
    // The centre at its drawn size, or nullptr when it cannot be kept as it draws.
    static std::shared_ptr<platform::gpu::TextureSource> stretched(
        const platform::gpu::DrawCommand& centre);

    mutable std::shared_ptr<platform::gpu::TextureSource> cached_;
    mutable Key cachedKey_;
    // The centre of cachedKey_ is not opaque: drawn as it is, not checked again.
    mutable bool refused_ = false;
};

}  // namespace screens::shop::boards
