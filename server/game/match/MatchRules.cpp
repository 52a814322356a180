/*
 * Builds a map from saloon id to the amounts and timer ids that a match needs. parse sets negative
 * amounts to 0, skips saloons without an id and fails when none is left, so parsed rules have at
 * least one entry. MatchService relies on that when it falls back to the first saloon.
 */
#include "server/game/match/MatchRules.h"

#include <algorithm>
#include <cmath>

#include "platform/codec/Convert.h"
#include "platform/codec/XmlToObject.h"
#include "platform/debug/Log.h"

namespace server::game::match {
namespace {

using platform::codec::Convert;

// Not below 0, so a negative stake in the document cannot pay a player for joining.
std::int32_t amount(const nlohmann::json& object, const char* key) {
    return std::max<std::int32_t>(0, Convert::int32At(object, key));
}

// NaN and infinities become 0 here, before they could spread into a player's experience or the
// rounding of the bonus coins.
double realAmount(const nlohmann::json& object, const char* key) {
    const double value = Convert::realAt(object, key);
    return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

std::optional<MatchRules> MatchRules::parse(std::string_view xml) {
    auto decoded = platform::codec::XmlToObject::decode(xml);
    if (!decoded || !decoded.value().is_object()) {
        platform::debug::Log::error("game-match", "the configuration document is no valid XML");
        return std::nullopt;
    }
    MatchRules rules;
    for (const auto& element :
         Convert::asList(Convert::member(Convert::member(decoded.value(), "saloons"), "saloon"))) {
        const std::string id = Convert::textAt(element, "id");
        if (id.empty()) {
            continue;
        }
        SaloonRules saloon;
        saloon.stake = amount(element, "versusNoCooldownCoinsCost");
        saloon.versusCoinsReward = amount(element, "versusCoinsReward");
        saloon.versusCashReward = amount(element, "versusCashReward");
        saloon.versusXP = realAmount(element, "versusXP");
        saloon.versusTimerId = Convert::textAt(element, "versusTimerId");
        saloon.bonusCoinsReward = amount(element, "bonusGameCoinsReward");
        saloon.bonusPointsToCoins = realAmount(element, "bonusPointsToCoins");
        saloon.bonusCashReward = amount(element, "bonusGameCashReward");
        saloon.bonusXP = realAmount(element, "bonusXP");
        saloon.bonusTimerId = Convert::textAt(element, "bonusTimerId");
        // A repeated id overwrites the earlier entry, so the last one counts. The map sorts ids as
        // text, which puts "10" before "2".
        rules.saloons[id] = saloon;
    }
    if (rules.saloons.empty()) {
        platform::debug::Log::error("game-match", "the configuration document holds no saloon");
        return std::nullopt;
    }
    return rules;
}

// Null for an unknown id. The pointer holds as long as the entry stays in the map.
const SaloonRules* MatchRules::saloon(const std::string& id) const {
    auto found = saloons.find(id);
    return found == saloons.end() ? nullptr : &found->second;
}

}  // namespace server::game::match
