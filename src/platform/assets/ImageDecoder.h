// Turns a picture file into pixels. The SDL_image decoder serves the app;
// tests pass a fake.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gpu/TextureSource.h"

namespace platform::assets {

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // nullptr when the file cannot be read or decoded.
    virtual std::shared_ptr<gpu::TextureSource> decodeFile(const std::filesystem::path& path) = 0;
    // The pixels of a picture held in memory (a download); nullptr when the
    // bytes are no picture this decoder reads. A decoder of files only reads none.
    virtual std::shared_ptr<gpu::TextureSource> decodeBytes(const std::string& bytes) {
        (void)bytes;
        return nullptr;
    }
};

}  // namespace platform::assets
