// MD5 digests as the web API and the game server expect them in signatures and
// login passwords: 32 lower-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace platform::codec {

class Md5 {
public:
    static std::string hex(std::string_view bytes);
};

}  // namespace platform::codec
