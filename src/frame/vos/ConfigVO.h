// Static configuration: the country table with its code-to-name map, the
// tournaments' bot-choice table and the default stage size. No instances.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/vos/Rectangle.h"

namespace frame::vos {

struct CountryVO {
    // English short name as shown.
    std::string_view Name;
    // ISO 3166-1 two-letter code, upper case.
    std::string_view Code;
};

class ConfigVO {
public:
    ConfigVO() = delete;

    // round -> highest owned saloon id -> played saloon id -> shuffled saloon
    // ids, each id appearing 100 times its configured chance.
    using BotChoose =
        std::map<std::string,
                 std::map<std::string, std::map<std::string, std::vector<std::string>>>>;

    static constexpr std::size_t FLAG_COUNT = 220;
    // The 220 countries in the order the settings panel offers them.
    static const std::vector<CountryVO>& flags();

    // Lower-cased code -> name; nullopt until built.
    static const std::optional<std::map<std::string, std::string>>& flagsDictionary();
    // Builds flagsDictionary from flags when it does not exist yet.
    static const std::map<std::string, std::string>& buildFlagsDictionary();

    static const BotChoose& botChoose();
    static void setBotChoose(BotChoose table);

    static constexpr Rectangle DEFAULT_STAGE_SIZE{0, 0, 1024, 768};

    // Drops the dictionary and empties the bot-choice table; for tests and
    // the account switch.
    static void reset();
};

}  // namespace frame::vos
