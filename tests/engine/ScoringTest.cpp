/*
 * Sends UPDATE_POINTS events through the dispatcher and checks the scores, point deltas, card
 * counters and sounds that follow. A card earns its base points, plus extra points when the other
 * side has not placed it yet; a relayed total or amount takes the place of the computed one. The
 * fixture gives both sides empty tables and every card value the same points, so a test changes
 * just the part its rule depends on.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"

using namespace enginetest;
using frame::core::events::UpdatePointsData;
using frame::core::events::WorldEvent;
using frame::sound::Sounds;

namespace {

class ScoringTest : public ::testing::Test {
protected:
    // Point tables are keyed by the card value as text, "2" to "14". Every card is worth 10 base
    // and 5 extra points, so a score of 15 or 10 shows at once whether the extra part was given.
    void SetUp() override {
        std::map<std::string, double> base, extra;
        for (int v = 2; v <= 14; ++v) {
            base[std::to_string(v)] = 10;
            extra[std::to_string(v)] = 5;
        }
        h.model.basePoints = base;
        h.model.extraPoints = extra;
        h.model.playerTableModel = emptyTable();
        h.model.opponentTableModel = emptyTable();
        h.record({frame::sound::ExternalSoundEvent::PLAY_SOUND});
    }
    // Leaving `total` and `added` empty makes the game compute the points itself, as for a local
    // move; filled in, they stand for a score relayed by the opponent.
    void score(const engine::table::CardPtr& card, bool player, std::optional<double> total = {},
               std::optional<double> added = {}) {
        h.dispatch(
            WorldEvent(WorldEvent::UPDATE_POINTS, UpdatePointsData{card, player, total, added}));
    }
    EngineHarness h;
    engine::table::CardPtr aceOfSpades = engine::table::CardVO::create(14, 3, true);
};

}  // namespace

TEST_F(ScoringTest, TheFirstSideToPlaceACardGetsTheExtraPoints) {
    score(aceOfSpades, true);
    EXPECT_EQ(h.model.playerScore.get(), 15);
    EXPECT_EQ(h.model.pointsDelta.get(), 15.0);
    EXPECT_EQ(h.stats.cards_foundation, 1);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{Sounds::EARN_POINTS});
}

// The opponent's foundation already shows the ace, so the extra 5 are gone and 10 remain.
TEST_F(ScoringTest, ACardTheOpponentAlreadyPlacedScoresOnlyItsBasePoints) {
    setFoundation(*h.model.opponentTableModel.get(), 1, "AS*");
    score(aceOfSpades, true);
    EXPECT_EQ(h.model.playerScore.get(), 10);
}

// There is no opponent table in this mode, so the test also shows that the scoring does not depend
// on one here.
TEST_F(ScoringTest, TheBonusGameScoresOnlyBasePoints) {
    h.model.bonusGameInProgress = true;
    h.model.opponentTableModel = nullptr;
    score(aceOfSpades, true);
    EXPECT_EQ(h.model.playerScore.get(), 10);
}

TEST_F(ScoringTest, TheRelayedScoreAndPointsReplaceTheComputedOnes) {
    score(aceOfSpades, false, 120.0, 15.0);
    EXPECT_EQ(h.model.opponentScore.get(), 120);
    EXPECT_EQ(h.model.opponentPointsDelta.get(), 15.0);
    EXPECT_EQ(h.stats.opponent_cards_foundation, 1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{Sounds::OPPONENT_CARD_TO_FOUNDATION,
                                                    Sounds::OPPONENT_EARN_POINTS}));
    // The second card carries no relayed values, so 10 + 5 is added to the stored 120.
    score(engine::table::CardVO::create(14, 1, true), false);
    EXPECT_EQ(h.model.opponentScore.get(), 135) << "without a relayed score the points are added";
}

// 10 + 2.5 is stored as 12, while the delta keeps its 2.5. The cut applies to the sum, not to the
// points on their own.
TEST_F(ScoringTest, AFractionIsCutWhenTheSumIsStored) {
    std::map<std::string, double> base{{"14", 2.5}};
    h.model.basePoints = base;
    h.model.extraPoints = std::map<std::string, double>{};
    h.model.playerScore = 10;
    score(aceOfSpades, true);
    EXPECT_EQ(h.model.playerScore.get(), 12);
    EXPECT_EQ(h.model.pointsDelta.get(), 2.5);
}

// Both kinds of bad configuration are covered at once: no base table, and an extra value that is
// not a number. Each counts as zero, so the score stays a usable number.
TEST_F(ScoringTest, MissingPointTablesScoreNothingInsteadOfFailing) {
    h.model.basePoints = std::nullopt;
    h.model.extraPoints = std::map<std::string, double>{{"14", std::nan("")}};
    score(aceOfSpades, true);
    EXPECT_EQ(h.model.playerScore.get(), 0);
}

// The mover's own table already holds the ace when the event arrives. The counter and the sounds
// double, but the points are given once: 10 + 5 = 15.
TEST_F(ScoringTest, AHumanHeadToHeadCountsTheMoversOwnCardTwice) {
    h.model.pvp = true;
    setFoundation(*h.model.playerTableModel.get(), 1, "AS*");
    score(aceOfSpades, true);
    EXPECT_EQ(h.stats.cards_foundation, 2);
    EXPECT_EQ(h.sounds().size(), 2u);
    EXPECT_EQ(h.model.playerScore.get(), 15);
}

// Unlike the bonus game, a head-to-head needs the other table; without it the event is dropped
// before the score or a sound.
TEST_F(ScoringTest, AHeadToHeadWithoutTheOtherTableChangesNothing) {
    h.model.pvp = true;
    h.model.opponentTableModel = nullptr;
    score(aceOfSpades, true);
    EXPECT_EQ(h.model.playerScore.get(), 0);
    EXPECT_TRUE(h.sounds().empty());
}
