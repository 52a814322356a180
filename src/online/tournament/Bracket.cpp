/*
 * Draws and plays out a knockout bracket held as a flat list of users, in which neighbours at 0
 * and 1, 2 and 3 and so on meet. StartTournamentCommand uses medalSaloons, drawEntrants and seat,
 * in that order, to build the first list; EvaluateTournamentCommand then calls advance once per
 * round and contains to see whether the player is still in. The functions keep no state of their
 * own, but random draws move the shared general source on.
 */
#include "online/tournament/Bracket.h"

#include <algorithm>
#include <cmath>

#include "frame/core/utils/RandomSource.h"
#include "frame/korvessa/utils/ArrayUtil.h"

namespace online::tournament {
namespace {

// A whole number from 0 to size - 1 from a uniform real.
std::size_t below(std::size_t size) {
    // size must be at least 1, because size - 1 would wrap around for 0.
    const double unit = frame::core::utils::RandomSource::general().next();
    const auto index = static_cast<std::size_t>(std::floor(unit * static_cast<double>(size)));
    // Catches a product that reaches size, so the result stays a valid index.
    return index < size ? index : size - 1;
}

}  // namespace

std::vector<std::string> Bracket::medalSaloons(std::int32_t saloonNumber) {
    // The clamp keeps 6 - k between 1 and 5, so the draw below has a choice.
    const std::int32_t k = std::clamp(saloonNumber, 1, 5);
    // For k = 3, below(3) gives 0 to 2 and r is 3, 4 or 5; for k = 5, r is always 5.
    const std::int32_t r = k + static_cast<std::int32_t>(below(static_cast<std::size_t>(6 - k)));
    std::vector<std::int32_t> medals = {k, k, k, k, k, r, r, r};
    frame::korvessa::utils::ArrayUtil::shuffle(medals);
    std::vector<std::string> saloons;
    // With k = 3 and r = 5 the front is 3 in five cases of eight, giving "s1" to "s3", and
    // otherwise 5, giving "s1" to "s5".
    for (std::int32_t i = 1; i <= medals.front(); ++i) {
        saloons.push_back("s" + std::to_string(i));
    }
    return saloons;
}

std::vector<frame::vos::UserPtr> Bracket::drawEntrants(std::vector<frame::vos::UserPtr>& pool,
                                                       std::size_t count) {
    std::vector<frame::vos::UserPtr> drawn;
    // Stops early when the pool runs out, so the result can be shorter than count. Erasing each
    // drawn entry keeps it from being drawn twice.
    while (drawn.size() < count && !pool.empty()) {
        const std::size_t index = below(pool.size());
        drawn.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

std::vector<frame::vos::UserPtr> Bracket::seat(std::vector<frame::vos::UserPtr> entrants,
                                               const frame::vos::UserPtr& player) {
    // entrants must not be empty. With 7 entrants j is 0 to 6, and the list grows to 8 with an
    // entrant still last.
    const std::size_t j = below(entrants.size());
    entrants.insert(entrants.begin() + static_cast<std::ptrdiff_t>(j), player);
    return entrants;
}

std::vector<frame::vos::UserPtr> Bracket::advance(const std::vector<frame::vos::UserPtr>& step,
                                                  const frame::vos::UserPtr& player, bool victory,
                                                  bool lose) {
    std::vector<frame::vos::UserPtr> winners;
    // Writing i + 1 < size avoids a wrap on an empty step. Eight users give four winners, then
    // two, then one; a last user without a partner would be dropped.
    for (std::size_t i = 0; i + 1 < step.size(); i += 2) {
        const auto& first = step[i];
        const auto& second = step[i + 1];
        // Users are matched by pointer, so player must be the same object that was seated. If
        // victory and lose are both set, victory decides; if neither is, the player's pair falls
        // through to the coin flip.
        if (first == player && victory) {
            winners.push_back(first);
        } else if (first == player && lose) {
            winners.push_back(second);
        } else if (second == player && victory) {
            winners.push_back(second);
        } else if (second == player && lose) {
            winners.push_back(first);
        } else {
            winners.push_back(frame::core::utils::RandomSource::general().next() < 0.5 ? first
                                                                                       : second);
        }
    }
    return winners;
}

bool Bracket::contains(const std::vector<frame::vos::UserPtr>& step,
                       const frame::vos::UserPtr& user) {
    return std::find(step.begin(), step.end(), user) != step.end();
}

}  // namespace online::tournament
