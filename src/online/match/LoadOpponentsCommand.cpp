/*
 * Turns the server's list of identities into users that can stand in as opponents. handleResult
 * unpacks and checks the list, skips bad entries one by one, and gives each remaining user a
 * picture and a set of saloons built around the current one. The model's old opponents are
 * replaced as a whole, and the caller is told even when the new list is empty.
 */
#include "online/match/LoadOpponentsCommand.h"

#include <algorithm>
#include <charconv>

#include "frame/korvessa/utils/ArrayUtil.h"
#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"

namespace online::match {
namespace {

// Accepts a string of 1 to 128 bytes or an integer, which becomes its decimal text, so 42 and "42"
// give the same id. Other JSON types give nullopt.
std::optional<std::string> idText(const nlohmann::json& value) {
    if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
        value.get_ref<const std::string&>().size() <= 128) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return value.dump();
    }
    return std::nullopt;
}

// Empty pieces are kept: "a,,b" gives three items and an empty text gives one empty item. They
// match nobody, since idText refuses empty ids.
std::vector<std::string> splitFriends(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        ids.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return ids;
}

// "s3" gives 3, "s0" is raised to 1 and "s250" is lowered to 99. Text that does not parse leaves
// the starting value of 1.
int saloonNumber(const std::string& id) {
    int number = 1;
    if (id.size() > 1 && id[0] == 's') {
        std::from_chars(id.data() + 1, id.data() + id.size(), number);
    }
    return std::clamp(number, 1, 99);
}

}  // namespace

void LoadOpponentsCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    starter_.inject(injector);
}

std::vector<std::string> LoadOpponentsCommand::inventSaloons(int current) const {
    const int highest = std::max(current, 5);
    // For current 3 the draw is 0 to 2, so h is 3 to 5. For current 7 highest is also 7, the draw
    // can only be 0 and h stays 7.
    const int h = current + static_cast<int>(starter_.draw(highest - current + 1));
    std::vector<int> values(5, current);
    values.insert(values.end(), 3, h);
    frame::korvessa::utils::ArrayUtil::shuffle(values);
    std::vector<std::string> saloons;
    for (int i = 1; i <= values.front(); ++i) {
        saloons.push_back("s" + std::to_string(i));
    }
    return saloons;
}

void LoadOpponentsCommand::handleResult(const nlohmann::json& reply) {
    const nlohmann::json data = reply.value("data", nlohmann::json());
    nlohmann::json list;
    // The list arrives as JSON text inside a string, so it is parsed a second time. The size is
    // checked first, and the last argument turns a syntax error into a discarded value instead of
    // an exception.
    if (data.is_string() && data.get_ref<const std::string&>().size() <= MAX_TEXT) {
        list = nlohmann::json::parse(data.get_ref<const std::string&>(), nullptr, false);
    }
    if (list.is_discarded() || !list.is_array() || list.size() > MAX_ENTRIES) {
        platform::debug::Log::warn("match", "opponents answer is no list of at most 200; ignored");
        list = nlohmann::json::array();
    }
    frame::models::GameModel& model = *gameModel;
    const auto& player = model.player.get();
    const std::string ownId = player ? player->userId.get() : std::string();
    const std::vector<std::string> friends =
        player ? splitFriends(player->friends.get()) : std::vector<std::string>{};
    // Counts the raw entries, before bad ones are skipped: 50 entries with 10 bad ones still drop
    // the friends.
    const bool dropFriends = list.size() >= FRIENDS_EXCLUDED_FROM;
    const int current = saloonNumber(starter_.currentSaloonId());

    std::vector<frame::vos::UserPtr> opponents;
    for (const auto& entry : list) {
        if (!entry.is_object()) {
            continue;
        }
        auto id = idText(entry.value("id", nlohmann::json()));
        const nlohmann::json name = entry.value("name", nlohmann::json());
        const nlohmann::json locale = entry.value("locale", nlohmann::json());
        if (!id || !name.is_string() || name.get_ref<const std::string&>().size() > 128 ||
            (!locale.is_null() && !locale.is_string())) {
            platform::debug::Log::warn("match", "bad opponent entry skipped");
            continue;
        }
        auto user = std::make_shared<frame::vos::UserVO>();
        user->userId = *id;
        user->username = name.get<std::string>();
        user->photo = starter_.ports.pictureOf(*id);
        user->language =
            locale.is_string() ? locale.get<std::string>().substr(0, 16) : std::string();
        // Draws random numbers even for an entry that the next test leaves out; moving that test
        // up would change the sequence of later draws.
        user->saloons = inventSaloons(current);
        const bool isFriend = std::find(friends.begin(), friends.end(), *id) != friends.end();
        if (*id == ownId || (dropFriends && isFriend)) {
            continue;
        }
        opponents.push_back(std::move(user));
    }
    model.opponents = std::move(opponents);
    eventCallback();
}

}  // namespace online::match
