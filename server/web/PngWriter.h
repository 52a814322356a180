// A minimal PNG encoder for the sandbox's generated profile pictures: 8-bit
// RGB, the image data in stored (uncompressed) deflate blocks, so it needs
// nothing beyond CRC-32 and Adler-32.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server::web {

class PngWriter {
public:
    // rgb holds width * height * 3 bytes, row by row from the top.
    static std::string encode(int width, int height, const std::vector<std::uint8_t>& rgb);
};

}  // namespace server::web
