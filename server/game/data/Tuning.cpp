/*
 * Turns the XML configuration into plain numbers and answers two lookups on them, a saloon by id
 * and a level by experience. parse decodes the document, sets negative amounts to 0 and refuses a
 * document without a usable saloon. It also sorts the level table, on which the binary search in
 * levelFor depends.
 */
#include "server/game/data/Tuning.h"

#include <algorithm>
#include <cmath>

#include "platform/codec/Convert.h"
#include "platform/codec/XmlToObject.h"
#include "platform/debug/Log.h"

namespace server::game::data {
namespace {

using platform::codec::Convert;

constexpr const char* MODULE = "game-data";

// A negative price would turn a charge into a gift, so -5 becomes 0.
std::int32_t nonNegative(const nlohmann::json& object, const char* key) {
    return std::max<std::int32_t>(0, Convert::int32At(object, key));
}

// NaN and the infinities become 0 as well.
double nonNegativeReal(const nlohmann::json& object, const char* key) {
    const double value = Convert::realAt(object, key);
    return std::isfinite(value) && value > 0 ? value : 0;
}

// The prefix picks the fields: "tournament8" reads tournament8CoinsReward, tournament8CashReward
// and tournament8XP.
SaloonTuning::Prize prize(const nlohmann::json& saloon, const std::string& prefix) {
    return {nonNegative(saloon, (prefix + "CoinsReward").c_str()),
            nonNegative(saloon, (prefix + "CashReward").c_str()),
            nonNegativeReal(saloon, (prefix + "XP").c_str())};
}

}  // namespace

std::optional<Tuning> Tuning::parse(std::string_view xml) {
    auto decoded = platform::codec::XmlToObject::decode(xml);
    if (!decoded || !decoded.value().is_object()) {
        platform::debug::Log::error(
            MODULE, "the configuration document is no valid XML: " + decoded.error());
        return std::nullopt;
    }
    const nlohmann::json& root = decoded.value();
    Tuning tuning;
    for (const auto& element :
         Convert::asList(Convert::member(Convert::member(root, "saloons"), "saloon"))) {
        SaloonTuning saloon;
        saloon.id = Convert::textAt(element, "id");
        // Without an id the saloon could not be looked up.
        if (saloon.id.empty()) {
            continue;
        }
        saloon.minPlayerLevel = nonNegative(element, "minPlayerLevel");
        saloon.versusCashCost = nonNegative(element, "versusCashCost");
        saloon.versusTimerId = Convert::textAt(element, "versusTimerId");
        saloon.tournament4CashCost = nonNegative(element, "tournament4CashCost");
        saloon.tournament4TimerId = Convert::textAt(element, "tournament4TimerId");
        saloon.tournament4Prize = prize(element, "tournament4");
        saloon.tournament8Prize = prize(element, "tournament8");
        tuning.saloons.push_back(std::move(saloon));
    }
    if (tuning.saloons.empty()) {
        platform::debug::Log::error(MODULE, "the configuration document holds no saloon");
        return std::nullopt;
    }
    for (double start : Convert::reals(Convert::member(root, "playerLevels"))) {
        // NaN has no place in an order and would break the sort below.
        if (std::isfinite(start)) {
            tuning.playerLevels.push_back(start);
        }
    }
    std::sort(tuning.playerLevels.begin(), tuning.playerLevels.end());
    tuning.magicJokerPrice = nonNegative(root, "magicJokerPrice");
    tuning.undoPrice = nonNegative(root, "undoPrice");
    tuning.levelUpCash = nonNegative(root, "level_up_cash");
    tuning.levelUpCoins = nonNegative(root, "level_up_coins");
    for (const auto& [name, packages] : {std::pair{"coinsPackages", &tuning.coinsPackages},
                                         std::pair{"cashPackages", &tuning.cashPackages}}) {
        for (double amount : Convert::reals(Convert::member(root, name))) {
            // A bad amount is stored as 0 rather than skipped, because the position identifies the
            // package: from 100, -1, 300 the third stays at index 2. Fractions are cut off, 99.9
            // to 99.
            packages->push_back(
                std::isfinite(amount) && amount > 0 ? static_cast<std::int32_t>(amount) : 0);
        }
    }
    return tuning;
}

// The first saloon wins if an id occurs twice. The pointer leads into the saloons vector, so it is
// good only until that changes.
const SaloonTuning* Tuning::saloon(const std::string& id) const {
    for (const auto& saloon : saloons) {
        if (saloon.id == id) {
            return &saloon;
        }
    }
    return nullptr;
}

// Counts the starts that are not above xp. With starts 0, 100 and 250, an xp of 100 gives 2 and 99
// gives 1. An empty table or an xp below the first start gives 1.
std::int32_t Tuning::levelFor(double xp) const {
    const auto reached =
        std::upper_bound(playerLevels.begin(), playerLevels.end(), xp) - playerLevels.begin();
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(reached));
}

}  // namespace server::game::data
