// Decodes PNG and JPEG files with SDL_image into texture pixels, and writes
// PNG files. Pictures larger than MAX_SIDE on a side are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/assets/ImageDecoder.h"

struct SDL_Surface;

namespace platform::sdl {

class SdlImageDecoder final : public assets::ImageDecoder {
public:
    static constexpr int MAX_SIDE = 8192;

    std::shared_ptr<gpu::TextureSource> decodeFile(const std::filesystem::path& path) override;
    // PNG and JPEG files are measured from their headers; other kinds SDL_image
    // reads are decoded to be measured.
    std::optional<Size> probeFile(const std::filesystem::path& path) override;
    // ARGB pixels of any surface, or nullptr for a null or oversized one.
    static std::shared_ptr<gpu::TextureSource> fromSurface(SDL_Surface* surface);
    static bool savePng(const std::filesystem::path& path, int width, int height,
                        const std::vector<std::uint32_t>& argb);
};

}  // namespace platform::sdl
