// The strict forms that values from the game server must have before they
// become keys, ids or parts of a file name anywhere in the game.
#pragma once

#include <string>
#include <string_view>

namespace online::data {

class DataChecks {
public:
    DataChecks() = delete;
    static constexpr std::size_t MAX_KEY = 64;

    // "s" and a number from 1 to 99; saloon ids name sound packages and pictures.
    static bool saloonId(std::string_view id);
    // 1 to 64 letters, digits, "_", "-" or ".": localisation keys and timer ids.
    static bool key(std::string_view text);
    // Two or three letters, optionally "_" or "-" and two to four letters or digits.
    static bool languageCode(std::string_view code);
    // A player's locale: two or three letters, "_", two letters ("en_US").
    static bool locale(std::string_view text);
};

}  // namespace online::data
