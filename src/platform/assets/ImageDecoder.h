// Turns a picture file into pixels. The SDL_image decoder serves the app;
// tests pass a fake.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/gpu/TextureSource.h"

namespace platform::assets {

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // nullptr when the file cannot be read or decoded.
    virtual std::shared_ptr<gpu::TextureSource> decodeFile(const std::filesystem::path& path) = 0;
};

}  // namespace platform::assets
