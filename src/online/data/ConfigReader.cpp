/*
 * Turns an XML text into a Config in two stages: parse bounds and decodes the text, then read
 * walks the decoded tree section by section. The helpers below each check one kind of value, log
 * under MODULE and return a fallback instead of failing, so refusal of a whole document happens in
 * parse alone. Lists that belong together, such as delays or package prices, are matched by
 * position, which is why bad items are often replaced or skipped without renumbering the rest.
 * Apart from two constant field tables, nothing is kept between calls.
 */
#include "online/data/ConfigReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/vos/BotVO.h"
#include "online/data/DataChecks.h"
#include "platform/codec/Convert.h"
#include "platform/codec/XmlToObject.h"
#include "platform/debug/Log.h"

namespace online::data {
namespace {

using frame::vos::SaloonVO;
using platform::codec::Convert;
using platform::debug::Log;

constexpr const char* MODULE = "config";
// Stands for "no value". It compares unequal even to itself, so test for it with std::isfinite or
// std::isnan, not with ==.
constexpr double NaN = frame::models::GameModel::NaN;
// Seconds; a longer pause of the bot is no tuning but a broken value.
constexpr double MAX_DELAY = 600;
// Round elements are counted before their number is checked, so one without a valid number uses up
// a place too.
constexpr std::size_t MAX_ROUNDS = 32;
// All lists of the bot-choice table together; a real table holds a few thousand.
constexpr std::size_t MAX_BOT_CHOICES = 100'000;
// A longer price text leaves displayPrice empty; the package itself is kept.
constexpr std::size_t MAX_PRICE_TEXT = 32;
// A chance given as 0.07 is 7.000000000000001 per cent in binary; the
// tolerance keeps it at 7 entries.
constexpr double PERCENT_TOLERANCE = 1e-9;

bool present(const nlohmann::json& value) {
    return !value.is_null();
}

// Adds a half and floors, so halves go up: 1.234 becomes 123.9, then 123, then 1.23. The caller
// passes finite values from 0 up.
double roundToHundredths(double value) {
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

// Cuts from the end, so the items that stay keep their positions. A list of exactly cap items is
// left alone.
template <typename T>
void capList(std::vector<T>& list, std::size_t cap, std::string_view name) {
    if (list.size() > cap) {
        Log::warn(MODULE, std::string(name) + ": " + std::to_string(list.size()) +
                              " items, only the first " + std::to_string(cap) + " kept");
        list.resize(cap);
    }
}

// An absent key gives 0 silently, since many fields are optional; a value that is there but
// unusable gives 0 with a warning.
std::int32_t nonNegative(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = Convert::member(object, key);
    if (!present(value)) {
        return 0;
    }
    const std::optional<double> number = Convert::toReal(value);
    if (!number) {
        Log::warn(MODULE, std::string(key) + " is no number; 0 used");
        return 0;
    }
    // The sign is tested on the converted integer, because that is the number the caller stores.
    const std::int32_t result = Convert::int32(value);
    if (result < 0) {
        Log::warn(MODULE, std::string(key) + " is negative; 0 used");
        return 0;
    }
    return result;
}

// An empty result means "no timer id", both for an absent key (silent) and for a text that
// DataChecks::key refuses (logged).
std::string timerId(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = Convert::member(object, key);
    if (!present(value)) {
        return {};
    }
    std::string text = Convert::text(value);
    if (!DataChecks::key(text)) {
        Log::warn(MODULE, std::string(key) + " is no timer id; dropped");
        return {};
    }
    return text;
}

// Delays and chances of the bot: each item rounded to hundredths; a bad item
// becomes NaN, which the bot replaces by its fallback while keeping the
// positions of the others.
std::vector<double> botList(const nlohmann::json& saloon, std::string_view key, double max) {
    std::vector<double> list = Convert::reals(Convert::member(saloon, key));
    // Capping before the loop also bounds the log to one warning for each kept item.
    capList(list, ConfigReader::MAX_LIST, key);
    for (double& item : list) {
        // NaN fails both comparisons, so without the isfinite test it would pass as good and go
        // unlogged. The bounds themselves are allowed: a delay of 600 or a chance of 1.0 stays.
        if (!std::isfinite(item) || item < 0 || item > max) {
            Log::warn(MODULE, std::string(key) + " holds a bad value; the bot's fallback is used");
            item = NaN;
        } else {
            item = roundToHundredths(item);
        }
    }
    return list;
}

// Unlike botList this falls back to 0 instead of NaN, does not round, and warns about a missing
// key as well.
double terminateDelay(const nlohmann::json& saloon, std::string_view key) {
    const double value = Convert::realAt(saloon, key);
    if (!std::isfinite(value) || value < 0 || value > MAX_DELAY) {
        Log::warn(MODULE, std::string(key) + " is missing or out of range; 0 used");
        return 0;
    }
    return value;
}

using IntField = platform::bind::Bindable<std::int32_t> SaloonVO::*;
using TextField = platform::bind::Bindable<std::string> SaloonVO::*;

// Pairs each XML key with the SaloonVO member it fills, so that readSaloon can treat them all in
// one loop. A new whole-number field is read once it has a row here. The table is built on the
// first call and reused.
const std::vector<std::pair<const char*, IntField>>& intFields() {
    static const std::vector<std::pair<const char*, IntField>> fields = {
        {"minPlayerLevel", &SaloonVO::minPlayerLevel},
        {"versusXP", &SaloonVO::versusXP},
        {"versusCoinsReward", &SaloonVO::versusCoinsReward},
        {"versusCashReward", &SaloonVO::versusCashReward},
        {"versusCooldown", &SaloonVO::versusCooldown},
        {"versusCoinsCost", &SaloonVO::versusCoinsCost},
        {"versusCashCost", &SaloonVO::versusCashCost},
        {"versusNoCooldownCoinsCost", &SaloonVO::versusNoCooldownCoinsCost},
        {"tournament4XP", &SaloonVO::tournament4XP},
        {"tournament4CoinsReward", &SaloonVO::tournament4CoinsReward},
        {"tournament4CashReward", &SaloonVO::tournament4CashReward},
        {"tournament4Cooldown", &SaloonVO::tournament4Cooldown},
        {"tournament4CoinsCost", &SaloonVO::tournament4CoinsCost},
        {"tournament4CashCost", &SaloonVO::tournament4CashCost},
        {"tournament8XP", &SaloonVO::tournament8XP},
        {"tournament8CashReward", &SaloonVO::tournament8CashReward},
        {"tournament8CoinsReward", &SaloonVO::tournament8CoinsReward},
        {"tournament8Cooldown", &SaloonVO::tournament8Cooldown},
        {"tournament8CoinsCost", &SaloonVO::tournament8CoinsCost},
        {"tournament8CashCost", &SaloonVO::tournament8CashCost},
        {"bonusXP", &SaloonVO::bonusXP},
        {"bonusGameCashReward", &SaloonVO::bonusGameCashReward},
        {"bonusGameCoinsReward", &SaloonVO::bonusGameCoinsReward},
        {"bonusCooldown", &SaloonVO::bonusCooldown},
    };
    return fields;
}

const std::vector<std::pair<const char*, TextField>>& textFields() {
    static const std::vector<std::pair<const char*, TextField>> fields = {
        {"versusTimerId", &SaloonVO::versusTimerId},
        {"tournament4TimerId", &SaloonVO::tournament4TimerId},
        {"tournament8TimerId", &SaloonVO::tournament8TimerId},
        {"bonusTimerId", &SaloonVO::bonusTimerId},
    };
    return fields;
}

// Gives nullptr when the id is invalid, so the caller must test the result. Otherwise the saloon
// comes back with each listed field assigned, by a fallback where needed, and with its default bot
// set.
frame::vos::SaloonPtr readSaloon(const nlohmann::json& element) {
    const std::string id = Convert::textAt(element, "id");
    if (!DataChecks::saloonId(id)) {
        Log::warn(MODULE, "a saloon without a valid id; dropped");
        return nullptr;
    }
    auto saloon = std::make_shared<SaloonVO>();
    saloon->id = id;
    for (const auto& [key, field] : intFields()) {
        (*saloon.*field) = nonNegative(element, key);
    }
    for (const auto& [key, field] : textFields()) {
        (*saloon.*field) = timerId(element, key);
    }
    // Three cases: an absent rate becomes NaN silently, a bad or negative one becomes NaN with a
    // warning, and 0 is a valid rate that is kept as 0.
    const nlohmann::json& rate = Convert::member(element, "bonusPointsToCoins");
    const double pointsToCoins = Convert::real(rate);
    if (present(rate) && !(std::isfinite(pointsToCoins) && pointsToCoins >= 0)) {
        Log::warn(MODULE, "bonusPointsToCoins is no valid number; left unset");
    }
    saloon->bonusPointsToCoins =
        std::isfinite(pointsToCoins) && pointsToCoins >= 0 ? pointsToCoins : NaN;

    auto bot = std::make_shared<frame::vos::BotVO>();
    bot->setId(id);
    // Each base value is filled first and then assigned to its working counterpart, so the two
    // start out equal. Keep that order within each pair.
    bot->baseMinAiDelays = botList(element, "minAiDelay", MAX_DELAY);
    bot->minAiDelays = bot->baseMinAiDelays;
    bot->baseMaxAiDelays = botList(element, "maxAiDelay", MAX_DELAY);
    bot->maxAiDelays = bot->baseMaxAiDelays;
    // Chances are fractions, hence the bound of 1.0: an entry of 35 meant as per cent would become
    // NaN.
    bot->baseJokerChances = botList(element, "jokerChances", 1.0);
    bot->jokerChances = bot->baseJokerChances;
    bot->baseMinTerminateDelay = terminateDelay(element, "minTerminateDelay");
    bot->minTerminateDelay = bot->baseMinTerminateDelay;
    bot->baseMaxTerminateDelay = terminateDelay(element, "maxTerminateDelay");
    bot->maxTerminateDelay = bot->baseMaxTerminateDelay;
    saloon->defaultBot = bot;
    return saloon;
}

// Keeps the saloons in document order. Elements without a valid id and repeated ids are skipped,
// so the ids in the result are unique.
std::vector<frame::vos::SaloonPtr> readSaloons(const nlohmann::json& root) {
    std::vector<frame::vos::SaloonPtr> saloons;
    const nlohmann::json elements =
        Convert::asList(Convert::member(Convert::member(root, "saloons"), "saloon"));
    for (const auto& element : elements) {
        // Counts the saloons kept so far, not the elements seen. Once 16 are kept, any further
        // element ends the loop, even one that would have been dropped anyway.
        if (saloons.size() == ConfigReader::MAX_SALOONS) {
            Log::warn(MODULE, "more saloons than " + std::to_string(ConfigReader::MAX_SALOONS) +
                                  "; the rest dropped");
            break;
        }
        frame::vos::SaloonPtr saloon = readSaloon(element);
        if (!saloon) {
            continue;
        }
        // The first saloon with an id wins. A linear search is enough, as the list holds at most
        // 16.
        const bool duplicate = std::any_of(saloons.begin(), saloons.end(), [&](const auto& other) {
            return other->id.get() == saloon->id.get();
        });
        if (duplicate) {
            Log::warn(MODULE, "saloon " + saloon->id.get() + " given twice; the second dropped");
            continue;
        }
        saloons.push_back(std::move(saloon));
    }
    // An empty list is only logged and still returned, so users of the result must cope with
    // having no saloon.
    if (saloons.empty()) {
        Log::warn(MODULE, "the configuration holds no saloon");
    }
    return saloons;
}

// A lone element decodes to an object rather than a list; it counts as a
// list of one, so a table of one round or one owned saloon is not lost.
frame::vos::ConfigVO::BotChoose readBotChoose(const nlohmann::json& chances) {
    // The keys nest as round number, highest owned saloon, played saloon; the innermost value is a
    // list made by botChoiceList.
    frame::vos::ConfigVO::BotChoose table;
    std::size_t rounds = 0;
    std::size_t entries = 0;
    for (const auto& roundElement : Convert::asList(chances)) {
        if (++rounds > MAX_ROUNDS) {
            Log::warn(MODULE, "botChances: too many rounds; the rest dropped");
            break;
        }
        const nlohmann::json& roundValue = Convert::member(roundElement, "round");
        if (!Convert::toReal(roundValue)) {
            Log::warn(MODULE, "botChances without a round number; dropped");
            continue;
        }
        // The key is rebuilt from the converted integer, so different spellings of one number
        // share an entry. A repeated round is merged into the existing one rather than replacing
        // it.
        auto& byHighest = table[std::to_string(Convert::int32(roundValue))];
        std::size_t owned = 0;
        for (const auto& highest : Convert::asList(Convert::member(roundElement, "highestOwned"))) {
            const std::string highestId = Convert::textAt(highest, "id");
            // The id is tested first, so invalid entries do not use up the count. From the 17th
            // valid one on, entries are dropped one by one while the loop runs on.
            if (!DataChecks::saloonId(highestId) || ++owned > ConfigReader::MAX_SALOONS) {
                Log::warn(MODULE, "botChances: a highestOwned entry dropped");
                continue;
            }
            auto& byPlayed = byHighest[highestId];
            std::size_t played = 0;
            for (const auto& playing : Convert::asList(Convert::member(highest, "playing"))) {
                const std::string playedId = Convert::textAt(playing, "id");
                if (!DataChecks::saloonId(playedId) || ++played > ConfigReader::MAX_SALOONS) {
                    Log::warn(MODULE, "botChances: a playing entry dropped");
                    continue;
                }
                std::vector<std::string> list = ConfigReader::botChoiceList(playing);
                // Tested before the list is stored, so the total never passes the bound: with
                // 99,900 entries a list of 100 still fits, one of 101 ends the reading. What was
                // gathered until then is returned as a partial table.
                if (entries + list.size() > MAX_BOT_CHOICES) {
                    Log::warn(MODULE, "botChances: the table is too large; the rest dropped");
                    return table;
                }
                entries += list.size();
                // A played id given twice keeps the later list, while entries goes on counting
                // both.
                byPlayed[playedId] = std::move(list);
            }
        }
    }
    return table;
}

// The amounts lead and the other lists are read at the same position. With the prefix "cash" the
// keys are cashPackages, cashPrice, cashNoDiscountPrice and cashTags.
std::vector<ConfigReader::Package> readPackages(const nlohmann::json& root,
                                                const std::string& prefix) {
    const std::vector<double> amounts = Convert::reals(Convert::member(root, prefix + "Packages"));
    const nlohmann::json& priceValue = Convert::member(root, prefix + "Price");
    // The price is read twice: as text for displayPrice and as a number for the entry.
    const std::vector<std::string> priceTexts = Convert::texts(priceValue);
    const std::vector<double> prices = Convert::reals(priceValue);
    const std::vector<double> noDiscount =
        Convert::reals(Convert::member(root, prefix + "NoDiscountPrice"));
    const std::vector<std::string> tags = Convert::texts(Convert::member(root, prefix + "Tags"));

    std::vector<ConfigReader::Package> packages;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (packages.size() == ConfigReader::MAX_PACKAGES) {
            Log::warn(MODULE, prefix + "Packages: too many packages; the rest dropped");
            break;
        }
        // Skipping does not shift the positions. Amounts of 100, 0 and 500 give two packages with
        // index 0 and 2, and the second takes its price from position 2. So index may differ from
        // the place in the returned vector.
        if (!std::isfinite(amounts[i]) || amounts[i] <= 0) {
            Log::warn(MODULE, prefix + "Packages: item " + std::to_string(i) +
                                  " is no positive amount; that package dropped");
            continue;
        }
        // A list shorter than the amounts leaves the missing parts NaN.
        const double price = i < prices.size() ? prices[i] : NaN;
        const double before = i < noDiscount.size() ? noDiscount[i] : NaN;
        const std::string tag = i < tags.size() ? tags[i] : std::string();
        ConfigReader::Package package;
        package.index = i;
        package.entry = frame::vos::PackageEntryVO::make(amounts[i], price, before, tag);
        if (i < priceTexts.size() && priceTexts[i].size() <= MAX_PRICE_TEXT) {
            package.displayPrice = priceTexts[i];
        }
        packages.push_back(std::move(package));
    }
    return packages;
}

// Empty items are skipped silently, those refused by valid are logged. The cap comes last, so
// dropped items take no places; repeated items are kept.
std::vector<std::string> keyList(const nlohmann::json& value, std::string_view name,
                                 bool (*valid)(std::string_view)) {
    std::vector<std::string> out;
    for (std::string& item : Convert::texts(value)) {
        if (item.empty()) {
            continue;
        }
        if (!valid(item)) {
            Log::warn(MODULE, std::string(name) + ": a bad item dropped");
            continue;
        }
        out.push_back(std::move(item));
    }
    capList(out, ConfigReader::MAX_LIST, name);
    return out;
}

}  // namespace

std::optional<ConfigReader::Config> ConfigReader::parse(std::string_view xml) {
    // Checked before decoding, so an oversized text costs no parsing.
    if (xml.size() > MAX_DOCUMENT_BYTES) {
        Log::warn(MODULE, "configuration of " + std::to_string(xml.size()) + " bytes refused");
        return std::nullopt;
    }
    platform::codec::XmlLimits limits;
    limits.maxBytes = MAX_DOCUMENT_BYTES;
    // The deepest path followed here is root, botChances, highestOwned, playing, so 16 levels
    // leave ample room.
    limits.maxDepth = 16;
    auto decoded =
        platform::codec::XmlToObject::decode(xml, platform::codec::XmlScalars::Texts, limits);
    if (!decoded) {
        Log::warn(MODULE, "configuration refused: " + decoded.error());
        return std::nullopt;
    }
    // Decoding can succeed and still yield something other than an object; read looks its values
    // up by key and needs one.
    if (!decoded.value().is_object()) {
        Log::warn(MODULE, "configuration refused: the root holds no values");
        return std::nullopt;
    }
    return read(decoded.value());
}

// Has no failure result: each section falls back by itself, so a broken one leaves the others
// intact.
ConfigReader::Config ConfigReader::read(const nlohmann::json& root) {
    Config config;
    // botChoose stays unset without the key, whereas a botChances that holds nothing usable gives
    // a table that is set but empty. Users can tell the two apart.
    if (const nlohmann::json& chances = Convert::member(root, "botChances"); present(chances)) {
        config.botChoose = readBotChoose(chances);
    }
    config.saloons = readSaloons(root);

    for (double level : Convert::reals(Convert::member(root, "playerLevels"))) {
        if (std::isfinite(level)) {
            config.playerLevels.push_back(level);
        } else {
            Log::warn(MODULE, "playerLevels: a bad item dropped");
        }
    }
    capList(config.playerLevels, MAX_LIST, "playerLevels");
    // Together with this fallback the list has at least one level, so reading its first item needs
    // no check.
    if (config.playerLevels.empty()) {
        Log::warn(MODULE, "playerLevels is empty; one level from 0 used");
        config.playerLevels = {0};
    }

    config.chatMessages = keyList(Convert::member(root, "chat"), "chat", DataChecks::key);
    config.cashPackages = readPackages(root, "cash");
    config.coinPackages = readPackages(root, "coins");
    config.basePoints = pointTable(Convert::reals(Convert::member(root, "basePoints")));
    config.extraPoints = pointTable(Convert::reals(Convert::member(root, "extraPoints")));

    const double bonus = Convert::realAt(root, "solitaireBonus");
    // Only finiteness is required, so a negative bonus passes through unchanged.
    if (std::isfinite(bonus)) {
        config.solitaireBonus = bonus;
    } else {
        // It is added to a score, where NaN would wipe the score out.
        Log::warn(MODULE, "solitaireBonus is missing or no number; 0 used");
        config.solitaireBonus = 0;
    }
    config.magicJokerPrice = nonNegative(root, "magicJokerPrice");
    config.undoPrice = nonNegative(root, "undoPrice");
    config.locales =
        keyList(Convert::member(root, "languages"), "languages", DataChecks::languageCode);
    if (config.locales.empty()) {
        Log::warn(MODULE, "no valid language offered; \"en\" used");
        config.locales = {"en"};
    }
    config.levelUpCashAward = nonNegative(root, "level_up_cash");
    config.levelUpCoinsAward = nonNegative(root, "level_up_coins");
    return config;
}

// An id's share of the list is its weight: s1 at 0.5 and s2 at 0.25 give 50 times "s1", then 25
// times "s2". The chances need not add up to 1, and seven full ones give at most 700 items.
std::vector<std::string> ConfigReader::botChoiceList(const nlohmann::json& playing) {
    std::vector<std::string> list;
    for (int n = 1; n <= BOT_CHOICE_SALOONS; ++n) {
        const std::string id = "s" + std::to_string(n);
        const double chance = Convert::realAt(playing, id, 0.0);
        if (!std::isfinite(chance) || chance < 0 || chance > 1) {
            if (present(Convert::member(playing, id))) {
                Log::warn(MODULE, "botChances: chance " + id + " outside 0..1 counts as 0");
            }
            continue;
        }
        // Rounding up gives even a small chance an entry: 0.001 is 0.1 per cent and yields 1. For
        // 0 the ceiling of the tiny negative number is -0.0, which casts to 0 entries. The range
        // test above must come first, as casting a negative count to size_t is undefined.
        const auto count = static_cast<std::size_t>(std::ceil(chance * 100.0 - PERCENT_TOLERANCE));
        list.insert(list.end(), count, id);
    }
    return list;
}

// The result has the same 14 keys whatever the input: a wrong length is only logged, values past
// the 13th are ignored and missing ones are filled with 0.
std::map<std::string, double> ConfigReader::pointTable(const std::vector<double>& values) {
    if (values.size() != POINT_VALUES) {
        Log::warn(MODULE, "a point table of " + std::to_string(values.size()) +
                              " values; 13 expected, missing ones count as 0");
    }
    std::map<std::string, double> table;
    double total = 0;
    for (std::size_t i = 0; i < POINT_VALUES; ++i) {
        double value = i < values.size() ? values[i] : 0.0;
        if (!std::isfinite(value)) {
            Log::warn(MODULE, "a point table value is no number; 0 used");
            value = 0;
        }
        // Position 0 is card "2" and position 12 is card "14".
        table[std::to_string(i + 2)] = value;
        total += value;
    }
    // Thirteen values of 10 total 130 and give a sum of 520. Replaced values went into the total
    // as 0.
    table["sum"] = 4 * total;
    return table;
}

}  // namespace online::data
