#include "frame/vos/BotVO.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "frame/vos/LaunchParams.h"

namespace frame::vos {
namespace {

// Nearest hundredth, a tie rounding up.
double roundToHundredths(double value) {
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

// A list of finite entries, each bad entry replaced by the fallback.
std::vector<double> finiteCopy(const std::vector<double>& list, double fallback) {
    std::vector<double> copy;
    copy.reserve(list.size());
    for (double value : list) {
        copy.push_back(std::isfinite(value) ? value : fallback);
    }
    return copy;
}

// Lengthens a list to n entries by repeating its last one.
void padTo(std::vector<double>& list, std::size_t n) {
    while (list.size() < n) {
        list.push_back(list.back());
    }
}

std::size_t indexFor(std::int32_t round, std::size_t size) {
    const auto n = static_cast<std::int64_t>(size);
    const auto i = ((static_cast<std::int64_t>(round) % n) + n) % n;
    return static_cast<std::size_t>(i);
}

// A coefficient that was not given boosts nothing.
double coefficient(double value) {
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

void BotVO::setId(std::string id) {
    static const std::map<std::string, std::string> names = {
        {"s1", "Nr"}, {"s2", "Pr"}, {"s3", "Lr"}, {"s4", "Tr"}, {"s5", "Br"}, {"s6", "Sy"}};
    if (auto found = names.find(id); found != names.end()) {
        name = found->second;
    }
    id_ = std::move(id);
}

void BotVO::resetBotStats() {
    minTerminateDelay = baseMinTerminateDelay;
    maxTerminateDelay = baseMaxTerminateDelay;

    // The step loop indexes both pause lists by one index taken modulo the
    // length of the first, so a short, empty or NaN-holding configuration
    // would read past the end, divide by zero or wait NaN seconds. Both lists
    // come out non-empty, of one length and finite.
    minAiDelays = finiteCopy(baseMinAiDelays, FALLBACK_MIN_AI_DELAY);
    maxAiDelays = finiteCopy(baseMaxAiDelays, FALLBACK_MAX_AI_DELAY);
    if (minAiDelays.empty() && maxAiDelays.empty()) {
        minAiDelays = {FALLBACK_MIN_AI_DELAY};
        maxAiDelays = {FALLBACK_MAX_AI_DELAY};
    } else if (minAiDelays.empty()) {
        minAiDelays = maxAiDelays;
    } else if (maxAiDelays.empty()) {
        maxAiDelays = minAiDelays;
    }
    const std::size_t n = std::max(minAiDelays.size(), maxAiDelays.size());
    padTo(minAiDelays, n);
    padTo(maxAiDelays, n);

    jokerChances = finiteCopy(baseJokerChances, FALLBACK_JOKER_CHANCE);
    if (jokerChances.empty()) {
        jokerChances = {FALLBACK_JOKER_CHANCE};
    }
}

bool BotVO::boostBot(const LaunchParams* params, const RandomInt& random) {
    resetBotStats();
    if (params == nullptr || !params->isBuyer || !params->boostBotCoeff() || !random) {
        return false;
    }
    // A NaN chance compares false, so it never boosts.
    if (!(random(0, 100) < params->boostBotChance)) {
        return false;
    }
    const double minCoeff = coefficient(params->boostBotMinDelayCoeff);
    const double maxCoeff = coefficient(params->boostBotMaxDelayCoeff);
    const double jokerCoeff = coefficient(params->boostBotWandChanceCoeff);
    for (double& d : minAiDelays) {
        d = roundToHundredths(d - d * minCoeff / 100.0);
    }
    for (double& d : maxAiDelays) {
        d = roundToHundredths(d - d * maxCoeff / 100.0);
    }
    // No upper limit: above 1 a stuck bot always uses a joker.
    for (double& c : jokerChances) {
        c = roundToHundredths(c + c * jokerCoeff / 100.0);
    }
    return true;
}

std::pair<double, double> BotVO::aiDelayRange(std::int32_t round) const {
    if (minAiDelays.empty()) {
        const double max = maxAiDelays.empty() ? FALLBACK_MAX_AI_DELAY : maxAiDelays.front();
        return {FALLBACK_MIN_AI_DELAY, max};
    }
    const std::size_t i = indexFor(round, minAiDelays.size());
    const double min = minAiDelays[i];
    double max = min;
    if (i < maxAiDelays.size()) {
        max = maxAiDelays[i];
    } else if (!maxAiDelays.empty()) {
        max = maxAiDelays.back();
    }
    return {min, max};
}

double BotVO::jokerChance(std::int32_t round) const {
    if (jokerChances.empty()) {
        return FALLBACK_JOKER_CHANCE;
    }
    return jokerChances[indexFor(round, jokerChances.size())];
}

}  // namespace frame::vos
