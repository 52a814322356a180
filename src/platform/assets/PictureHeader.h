// Reads the size of a PNG or JPEG picture from the first bytes of its file,
// so that a picture can be measured when it loads and decoded only when it
// is drawn. The bytes are outside input: every length is checked against
// what is there.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/assets/ImageDecoder.h"

namespace platform::assets {

class PictureHeader {
public:
    // A JPEG's frame header is looked for in this many bytes at most.
    static constexpr size_t MAX_HEADER_BYTES = 256 * 1024;

    // The size a PNG's IHDR or a JPEG's frame header gives; nullopt for any
    // other content, a header cut short or a side of 0.
    static std::optional<ImageDecoder::Size> sizeOf(std::string_view bytes);
    // The same for the start of a file; nullopt also when it cannot be read.
    static std::optional<ImageDecoder::Size> sizeOfFile(const std::filesystem::path& path);
};

}  // namespace platform::assets
