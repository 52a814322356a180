/*
 * Reads a comma-separated match record with a JSON tail into a MatchRecord, checking each value it
 * stores. parse cuts the text at the first "[", splits the front part by commas and reads the
 * saloons from the rest. The first bad value ends the parse through refuse, which logs the reason
 * and returns nullopt, so callers see either a full record or none.
 */
#include "online/match/MatchRecord.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "frame/vos/UserVO.h"
#include "platform/debug/Log.h"

namespace online::match {
namespace {

std::optional<MatchRecord> refuse(const std::string& why) {
    platform::debug::Log::warn("match", "match record refused: " + why);
    return std::nullopt;
}

// The whole text must be a number that fits T: "12" passes, while "", "12x", "+5" and 4294967296
// for a 32-bit seed give nullopt.
template <typename T>
std::optional<T> number(std::string_view text) {
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// An empty id passes, so an opponent without a social id is still accepted.
bool plainId(std::string_view id) {
    if (id.size() > 128) {
        return false;
    }
    for (char c : id) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                             (c >= 'A' && c <= 'Z') || c == '_' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<MatchRecord> MatchRecord::parse(std::string_view text) {
    if (text.empty() || text.size() > MAX_TEXT) {
        return refuse("empty or too long");
    }
    // Without a bracket the head is the whole text and the saloon list stays empty. A comma just
    // before the bracket adds an empty eighth item, which is ignored.
    const std::size_t bracket = text.find('[');
    std::string_view head = text.substr(0, bracket);
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = head.find(',', start);
        items.push_back(head.substr(
            start, comma == std::string_view::npos ? head.size() - start : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (items.size() < 7) {
        return refuse("fewer than seven items");
    }
    MatchRecord record;
    record.opponentName = std::string(items[0]);
    if (record.opponentName.empty() || record.opponentName.size() > MAX_NAME) {
        return refuse("bad opponent name");
    }
    auto seed = number<std::uint32_t>(items[2]);
    auto room = number<std::int32_t>(items[3]);
    auto user = number<std::int32_t>(items[4]);
    // Room 0 is valid; negative rooms are refused because -1 stands for no room.
    if (!seed || !room || *room < 0 || !user) {
        return refuse("bad seed, room or user id");
    }
    record.seed = *seed;
    record.roomId = *room;
    record.opponentId = *user;
    if (items[5].size() > 16) {
        return refuse("bad locale");
    }
    record.opponentFlag = frame::vos::UserVO::flagOf(std::string(items[5]));
    if (!plainId(items[6])) {
        return refuse("bad social id");
    }
    record.opponentFbId = std::string(items[6]);
    if (bracket != std::string_view::npos) {
        std::string_view rest = text.substr(bracket + 1);
        rest = rest.substr(0, rest.find('['));
        // The split removed the opening bracket, so it is put back before parsing. Text from a
        // second "[" on has been dropped: "s1","s2"] followed by another list gives two saloons.
        nlohmann::json list = nlohmann::json::parse("[" + std::string(rest), nullptr, false);
        if (list.is_discarded() || !list.is_array() || list.size() > MAX_SALOONS) {
            return refuse("bad saloon list");
        }
        for (const auto& id : list) {
            if (!id.is_string() || id.get_ref<const std::string&>().size() > 16) {
                return refuse("bad saloon id");
            }
            record.opponentSaloons.push_back(id.get<std::string>());
        }
    }
    return record;
}

}  // namespace online::match
