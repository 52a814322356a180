// The bot parameters of one saloon: pause ranges before each step and joker
// chances (both chosen per GameModel::round), the give-up delay range and a
// short bot name. The configuration gives the base values; the working values
// are reset from them whenever a saloon becomes current and boosted for a
// paying player.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace frame::vos {

class LaunchParams;

class BotVO;
using BotPtr = std::shared_ptr<BotVO>;

class BotVO {
public:
    // Draws a whole number from lo to hi, both included; the runtime's general
    // random source (never the seeded deal generator).
    using RandomInt = std::function<int(int lo, int hi)>;

    // What a list that the configuration left empty or non-finite falls back to.
    static constexpr double FALLBACK_MIN_AI_DELAY = 1.0;
    static constexpr double FALLBACK_MAX_AI_DELAY = 2.0;
    static constexpr double FALLBACK_JOKER_CHANCE = 0.0;

    const std::string& id() const { return id_; }
    // Also names the bot: "s1" "Nr", "s2" "Pr", "s3" "Lr", "s4" "Tr", "s5"
    // "Br", "s6" "Sy"; any other id leaves the name as it was.
    void setId(std::string id);
    // Empty until an id of s1 to s6 named it.
    std::string name;

    std::vector<double> baseMinAiDelays;
    std::vector<double> baseMaxAiDelays;
    double baseMinTerminateDelay = 0;
    double baseMaxTerminateDelay = 0;
    std::vector<double> baseJokerChances;

    std::vector<double> minAiDelays;
    std::vector<double> maxAiDelays;
    double minTerminateDelay = 0;
    double maxTerminateDelay = 0;
    std::vector<double> jokerChances;

    // The working values become copies of the base values. The pause lists
    // come out non-empty and of equal length, every entry finite, so the step
    // loop never divides by zero or waits NaN seconds.
    void resetBotStats();
    // Reset, then for a buyer with coefficients and a draw of random(0, 100)
    // below boostBotChance: shorter pauses and higher joker chances, each
    // rounded to hundredths. A missing coefficient changes nothing.
    // Returns true when the bot was boosted.
    bool boostBot(const LaunchParams* params, const RandomInt& random);

    // The pause bounds for this round: one index, the round modulo the length
    // of minAiDelays, for both lists. Safe for any round and any lists.
    std::pair<double, double> aiDelayRange(std::int32_t round) const;
    // The joker chance for this round, the round modulo the list's length.
    double jokerChance(std::int32_t round) const;

private:
    std::string id_;
};

}  // namespace frame::vos
