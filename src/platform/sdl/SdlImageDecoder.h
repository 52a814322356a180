// Decodes PNG and JPEG files and downloaded bytes with SDL_image into texture
// pixels, and writes PNG files. Pictures larger than MAX_SIDE on a side are
// refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/ImageDecoder.h"

struct SDL_Surface;

namespace platform::sdl {

class SdlImageDecoder final : public assets::ImageDecoder {
public:
    static constexpr int MAX_SIDE = 8192;
    // Downloaded pictures (photos, promotion pictures) are smaller: their
    // side is read from the header and a larger one is never decoded.
    static constexpr int MAX_DOWNLOAD_SIDE = 2048;

    std::shared_ptr<gpu::TextureSource> decodeFile(const std::filesystem::path& path) override;
    // Only PNG and JPEG bytes are read; anything else gives nullptr. The
    // picture keeps the bytes, not the pixels, and decodes them when drawn.
    std::shared_ptr<gpu::TextureSource> decodeBytes(const std::string& bytes) override;
    // PNG and JPEG files are measured from their headers; other kinds SDL_image
    // reads are decoded to be measured.
    std::optional<Size> probeFile(const std::filesystem::path& path) override;
    // ARGB pixels of any surface, or nullptr for a null or oversized one.
    static std::shared_ptr<gpu::TextureSource> fromSurface(SDL_Surface* surface);
    static bool savePng(const std::filesystem::path& path, int width, int height,
                        const std::vector<std::uint32_t>& argb);

private:
    static std::shared_ptr<gpu::TextureSource> decodeDownload(const std::string& bytes);
};

}  // namespace platform::sdl
