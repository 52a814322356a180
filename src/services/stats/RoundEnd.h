// The counters a round's end hands to the statistics hooks (Stats), as
// records with named fields so that no call site can swap two of them.
#pragma once

#include <cstdint>
#include <string>

namespace frame::models {
class GameModel;
}

namespace services::stats {

// A head-to-head round against a human or a bot.
struct PvpRoundEnd {
    bool userWon = false;
    std::string saloonId;
    std::int32_t coins = 0;
    std::int32_t xp = 0;
    std::int32_t userJokers = 0;
    std::int32_t botJokers = 0;
    bool userStuck = false;
    bool botStuck = false;
    bool userEnded = false;
    bool botEnded = false;
    std::int32_t duration = 0;
    std::int32_t totalPot = 0;
    std::int32_t rake = 0;
    // A human opponent (false: a bot).
    bool opponent = false;
    std::int32_t userCardsOnFoundations = 0;
    std::int32_t botCardsOnFoundations = 0;
};

// A friend challenge.
struct FriendsRoundEnd {
    std::string saloonId;
    std::int32_t coins = 0;
    std::int32_t xp = 0;
    std::int32_t userJokers = 0;
    std::int32_t duration = 0;
    std::int32_t totalPot = 0;
    std::int32_t rake = 0;
    std::int32_t userCardsOnFoundations = 0;
    std::int32_t botCardsOnFoundations = 0;
};

// A won tournament round, or the tournament won.
struct TournamentRoundEnd {
    bool userWon = false;
    std::int32_t roundNumber = 0;
    std::int32_t tournamentType = 0;
    std::string saloonId;
    std::int32_t coins = 0;
    std::int32_t xp = 0;
    std::int32_t userJokers = 0;
    std::int32_t botJokers = 0;
    bool userStuck = false;
    bool botStuck = false;
    bool isFinal = false;
    bool userEnded = false;
    bool botEnded = false;
    std::int32_t duration = 0;
    std::int32_t botCardsOnFoundations = 0;
    std::int32_t userCardsOnFoundations = 0;
    // Not owned; may be null.
    frame::models::GameModel* model = nullptr;
    bool botEndedAhead = false;
    std::int32_t highestSaloon = 1;
};

// A bonus game.
struct BonusRoundEnd {
    bool userWon = false;
    std::int32_t coins = 0;
    std::int32_t xp = 0;
    std::int32_t userJokers = 0;
    std::string saloonId;
    std::int32_t score = 0;
    std::int32_t tickets = 0;
};

}  // namespace services::stats
