// The text of a "startGame" answer or message that names a human opponent:
// name, a skipped value, the deal seed, the room id, the opponent's user id,
// locale and social id, all comma-separated, then a JSON list of the
// opponent's saloon ids from the first "[". It comes from the server, so a
// record that does not parse in full is refused as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online::match {

struct MatchRecord {
    static constexpr std::size_t MAX_TEXT = 4096;
    static constexpr std::size_t MAX_NAME = 128;
    static constexpr std::size_t MAX_SALOONS = 16;

    std::string opponentName;
    std::uint32_t seed = 0;
    std::int32_t roomId = -1;
    std::int32_t opponentId = 0;
    // The country code of the locale, lower case ("fr_FR" gives "fr").
    std::string opponentFlag;
    std::string opponentFbId;
    std::vector<std::string> opponentSaloons;

    static std::optional<MatchRecord> parse(std::string_view text);
};

}  // namespace online::match
