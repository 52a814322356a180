// Standard Base64 (RFC 4648 alphabet, with padding). Decoding is strict:
// anything but complete, correctly padded groups of the alphabet, with the
// unused bits of the last group zero, is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::codec {

class Base64 {
public:
    static std::string encode(std::string_view bytes);
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace platform::codec
