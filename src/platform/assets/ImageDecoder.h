// Turns a picture file into pixels. The SDL_image decoder serves the app;
// tests pass a fake.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/TextureSource.h"

namespace platform::assets {

class ImageDecoder {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    virtual ~ImageDecoder() = default;
    // nullptr when the file cannot be read or decoded.
    virtual std::shared_ptr<gpu::TextureSource> decodeFile(const std::filesystem::path& path) = 0;
    // The pixels of a picture held in memory (a download); nullptr when the
    // bytes are no picture this decoder reads. A decoder of files only reads none.
    virtual std::shared_ptr<gpu::TextureSource> decodeBytes(const std::string& bytes) {
        (void)bytes;
        return nullptr;
    }
    // The size of the picture in a file, read without decoding it where the
    // decoder can; nullopt when the file is no picture it reads. This one
    // decodes.
    virtual std::optional<Size> probeFile(const std::filesystem::path& path) {
        auto source = decodeFile(path);
        if (!source) {
            return std::nullopt;
        }
        return Size{source->width(), source->height()};
    }
};

}  // namespace platform::assets
