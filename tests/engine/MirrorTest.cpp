/*
 * Feeds relayed JSON records to an AIActionsPlayer and checks how the opponent's table, score and
 * point events change. The fixture puts a dealt table in the model, builds the player on that
 * table, then starts recording. A test passes one move, turn or undo record, checks the returned
 * flag, and reads the piles back as text through `describe`. Good records must return true and
 * alter the table. Bad ones must return false, leave the checked state alone and, for moves and
 * undos, write a "record dropped" line to the captured log.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/deal/TableDealer.h"
#include "engine/mirror/AIActionsPlayer.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/debug/Log.h"

using namespace enginetest;
using engine::mirror::AIActionsPlayer;
using frame::core::events::WorldEvent;

namespace {

// The opponent's table as the match start makes it: a clone of seed 0's deal
// (the ordered deck: column 1 the ace of spades, column 2 the ace of clubs
// under the ace of diamonds, the stock's top the seven of spades).
class MirrorTest : public ::testing::Test {
protected:
    // The order matters: the opponent's table must be in the model before the player is built,
    // because the player is handed that table. Recording starts last, so setup adds no event to
    // the counts the tests check.
    void SetUp() override {
        h.model.opponentTableModel = engine::deal::TableDealer::deal(0).table;
        h.model.playerTableModel = emptyTable();
        h.model.solitaireBonus = 100.0;
        mirror = std::make_unique<AIActionsPlayer>(h.model, h.model.opponentTableModel.get(),
                                                   h.dispatcher);
        h.record({WorldEvent::UPDATE_POINTS});
    }
    engine::table::TableModel& t() { return *h.model.opponentTableModel.get(); }
    // Returns the data of the i-th recorded points event, counted from 0. The bounds-checked `at`
    // makes a missing event end the test instead of reading past the list.
    const frame::core::events::UpdatePointsData* points(std::size_t i) {
        return h.recorded(WorldEvent::UPDATE_POINTS)
            .at(i)
            ->dataAs<frame::core::events::UpdatePointsData>();
    }
    // Declared before `mirror`, and so destroyed after it: the player is given the harness's model
    // and dispatcher.
    EngineHarness h;
    std::unique_ptr<AIActionsPlayer> mirror;
    // As a member it exists before SetUp runs, so it is already in place when a test sends its
    // record.
    platform::debug::LogCapture log;
};

}  // namespace

// Decks are numbered 0 for the stock, 1 for the waste, 2 to 8 for columns 1 to 7 and 9 to 12 for
// the foundations, so 2 to 9 is column 1 to foundation 1. Cards are "value,suit" pairs with the
// ace as 14 and suits 0 to 3 for hearts, diamonds, clubs and spades: "14,3" is the ace of spades.
TEST_F(MirrorTest, AFoundationMoveLandsFaceUpAndReportsTheSendersScore) {
    ASSERT_TRUE(mirror->moveCards(
        {{"from", 2}, {"to", 9}, {"cards", "14,3"}, {"score", 25}, {"scoreAdded", 15}}));
    // In the text from `describe`, cards run from bottom to top and a star marks a face-up card.
    // The dealt ace reads "AS*" here.
    EXPECT_EQ(describe(*t().foundation1.get()), "AS*");
    EXPECT_TRUE(t().table1.get()->empty());
    ASSERT_EQ(h.recorded(WorldEvent::UPDATE_POINTS).size(), 1u);
    EXPECT_FALSE(points(0)->player);
    EXPECT_EQ(points(0)->score, 25.0);
    EXPECT_EQ(points(0)->scoreAdded, 15.0);
    // The record's total of 25 is stored as it stands; the 15 added points are not put on top of
    // it.
    EXPECT_EQ(h.model.opponentScore.get(), 25);
}

// Move records may name a card the mirror does not have on top of the source. Column 4 is dealt
// four cards, so losing its own top leaves three, while the named ace still reaches foundation 3.
TEST_F(MirrorTest, ACardThatStillLiesElsewhereLandsAndTheSourceLosesItsOwnTop) {
    // The mirror has the ace of hearts deep in column 3; the sender moved it
    // from its column 4 after moves that were not relayed.
    ASSERT_TRUE(mirror->moveCards({{"from", 5}, {"to", 11}, {"cards", "14,0"}}));
    EXPECT_EQ(describe(*t().foundation3.get()), "AH*");
    EXPECT_EQ(t().table4.get()->numCards(), 3u);
}

// With the joker flag the named card is found by value and suit wherever it lies in the column.
// "8,3" is the eight of spades, fourth from the bottom of seven, and it lands on the waste, deck
// 1.
TEST_F(MirrorTest, AJokerMoveTakesTheCardOutOfTheMiddleOfAColumn) {
    // Column 7 holds, bottom to top, 9C 9D 9H 8S 8C 8D 8H (list 30 down to 24).
    ASSERT_TRUE(mirror->moveCards({{"from", 8}, {"to", 1}, {"cards", "8,3"}, {"joker", true}}));
    EXPECT_EQ(describe(*t().waste.get()), "8S*");
    EXPECT_EQ(t().table7.get()->numCards(), 6u);
    EXPECT_EQ(describe(*t().table7.get()), "9C 9D 9H 8C 8D 8H*") << "the cards above it stay";
    // This move goes to the waste, not to a foundation, so no points event follows.
    EXPECT_TRUE(h.recorded(WorldEvent::UPDATE_POINTS).empty());
}

// The bonus of 100 set in the fixture is added on the receiving side: 500 in the record becomes
// 600 in both the event and the stored score.
TEST_F(MirrorTest, AWinningMoveAddsTheSolitaireBonusToTheReportedScore) {
    ASSERT_TRUE(mirror->moveCards(
        {{"from", 2}, {"to", 9}, {"cards", "14,3"}, {"won", true}, {"score", 500}}));
    EXPECT_TRUE(h.model.opponentWon.get());
    EXPECT_EQ(points(0)->score, 600.0);
    EXPECT_EQ(h.model.opponentScore.get(), 600);
}

// Waste to stock, 1 to 0, replaces the stock instead of adding to it. The dealt stock is full of
// cards before the move, yet only the two listed ones remain, face down and in the record's order.
TEST_F(MirrorTest, TurningTheWasteOverRebuildsTheStockWithoutPoints) {
    setWaste(t(), "-");
    ASSERT_TRUE(mirror->moveCards({{"from", 1}, {"to", 0}, {"cards", "7,3,7,2"}}));
    EXPECT_EQ(describe(*t().hiddenCardsDeck.get()), "7S 7C");
    EXPECT_TRUE(t().waste.get()->empty());
    EXPECT_TRUE(h.recorded(WorldEvent::UPDATE_POINTS).empty());
}

TEST_F(MirrorTest, ATurnRecordTurnsEachCard) {
    ASSERT_TRUE(mirror->turnCards({{"cards", "7,3,7,2"}, {"value", true}}));
    // Seven characters is the length of "7C* 7S*", so this compares the two top cards of the stock
    // and ignores those below.
    EXPECT_EQ(describe(*t().hiddenCardsDeck.get())
                  .substr(describe(*t().hiddenCardsDeck.get()).size() - 7),
              "7C* 7S*");
    ASSERT_TRUE(mirror->turnCards({{"cards", "7,3"}, {"value", false}}));
    EXPECT_FALSE(t().hiddenCardsDeck.get()->getLastCard()->visible.get());
}

// The undo text gives one entry per foundation, "value_suit" for the top card or "-" for an empty
// pile, each followed by a comma. A pile is rebuilt from the ace upwards: "2_3" gives the ace and
// two of spades, "13_1" gives thirteen diamonds, and "14_2" gives the ace of clubs alone.
TEST_F(MirrorTest, AnUndoRebuildsTheFoundationsFromTheirTopCards) {
    ASSERT_TRUE(
        mirror->undo(std::string(R"({"score": 77.9, "playerFoundation": "2_3,13_1,-,14_2,"})")));
    EXPECT_EQ(describe(*t().foundation1.get()), "AS* 2S*");
    EXPECT_EQ(t().foundation2.get()->numCards(), 13u);
    // The ace has value 14 but lies at the bottom, so a full pile starts at 14 and ends at 13, the
    // king.
    EXPECT_EQ(t().foundation2.get()->getFirstCard()->value.get(), 14);
    EXPECT_EQ(t().foundation2.get()->getLastCard()->value.get(), 13);
    EXPECT_TRUE(t().foundation3.get()->empty());
    EXPECT_EQ(describe(*t().foundation4.get()), "AC*");
    // The fraction is cut, not rounded: 77.9 is stored as 77.
    EXPECT_EQ(h.model.opponentScore.get(), 77);
    EXPECT_TRUE(h.recorded(WorldEvent::UPDATE_POINTS).empty());

    // A second undo with four empty entries must clear the piles built by the first, so old cards
    // may not linger under a "-".
    ASSERT_TRUE(mirror->undo(std::string(R"({"score": 5, "playerFoundation": "-,-,-,-,"})")));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(t().foundation(i).get()->empty());
}

// Two calls to `preserveUndo` leave one step, and the undo without text returns to 45, the later
// of the two kept scores, not to 30.
TEST_F(MirrorTest, AnUndoWithoutTextFallsBackToTheLastKeptScore) {
    h.model.opponentScore = 30;
    mirror->preserveUndo();
    h.model.opponentScore = 45;
    mirror->preserveUndo();
    EXPECT_EQ(mirror->undoSteps(), 1u);
    h.model.opponentScore = 60;
    ASSERT_TRUE(mirror->undo(std::nullopt));
    EXPECT_EQ(h.model.opponentScore.get(), 45);
}

// One malformed move record with the label that becomes part of its test's name. GoogleTest needs
// such labels to be unique and made of letters, digits or underscores.
struct BadRecord {
    const char* name;
    nlohmann::json record;
};

class BadMoveTest : public MirrorTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadMoveTest, IsDroppedWithALogLineAndChangesNothing) {
    // The piles a wrongly accepted record would most likely touch are joined into one string, so a
    // single comparison covers column 1, foundation 1, the waste and the stock.
    const std::string before = describe(*t().table1.get()) + describe(*t().foundation1.get()) +
                               describe(*t().waste.get()) + describe(*t().hiddenCardsDeck.get());
    EXPECT_FALSE(mirror->moveCards(GetParam().record));
    const std::string after = describe(*t().table1.get()) + describe(*t().foundation1.get()) +
                              describe(*t().waste.get()) + describe(*t().hiddenCardsDeck.get());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(h.recorded(WorldEvent::UPDATE_POINTS).empty());
    EXPECT_TRUE(log.contains("record dropped")) << "a dropped record is logged";
}

// Most rows spoil one part of the valid move of the ace of spades from deck 2 to deck 9, so the
// rejection can be traced to that part. The limits are deck numbers 0 to 12 as whole numbers, card
// values 2 to 14 and suits 0 to 3. "14,3,13" has a value with no suit after it.
INSTANTIATE_TEST_SUITE_P(
    Records, BadMoveTest,
    ::testing::Values(
        BadRecord{"unknownCard", {{"from", 2}, {"to", 9}, {"cards", "15,3"}}},
        BadRecord{"suitOutOfRange", {{"from", 2}, {"to", 9}, {"cards", "14,4"}}},
        BadRecord{"negativeSuit", {{"from", 2}, {"to", 9}, {"cards", "14,-1"}}},
        BadRecord{"valueOne", {{"from", 2}, {"to", 9}, {"cards", "1,3"}}},
        BadRecord{"textCode", {{"from", 2}, {"to", 9}, {"cards", "A,3"}}},
        BadRecord{"oddCodes", {{"from", 2}, {"to", 9}, {"cards", "14,3,13"}}},
        BadRecord{"deckAboveTwelve", {{"from", 2}, {"to", 13}, {"cards", "14,3"}}},
        BadRecord{"negativeDeck", {{"from", -1}, {"to", 9}, {"cards", "14,3"}}},
        BadRecord{"fractionalDeck", {{"from", 2.5}, {"to", 9}, {"cards", "14,3"}}},
        BadRecord{"deckAsText", {{"from", "2"}, {"to", 9}, {"cards", "14,3"}}},
        BadRecord{"missingCards", {{"from", 2}, {"to", 9}}},
        BadRecord{"cardsNotText", {{"from", 2}, {"to", 9}, {"cards", 14}}},
        BadRecord{"jokerWithoutCard", {{"from", 2}, {"to", 9}, {"cards", ""}, {"joker", true}}},
        BadRecord{"scoreNotNumber", {{"from", 2}, {"to", 9}, {"cards", "14,3"}, {"score", "x"}}},
        BadRecord{"notAnObject", nlohmann::json::array({2, 9})},
        BadRecord{"hugeList", {{"from", 2}, {"to", 9}, {"cards", std::string(5000, '1')}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry for foundation 1 must fit that pile: "2_0" is a real card, the two of hearts, but
// foundation 1 is the spades pile. The other texts fail on syntax, a missing or mistyped field, a
// value or suit out of range, or fewer than four entries. Neither the pile nor the score may
// change, so a record has to be checked in full before it is applied.
TEST_F(MirrorTest, BadUndoRecordsAreDroppedAndTheFoundationsKept) {
    setFoundation(t(), 1, "AS*");
    h.model.opponentScore = 12;
    for (const char* text : {"not json", "[1,2]", R"({"score": 5})",
                             R"({"score": "5", "playerFoundation": "-,-,-,-,"})",
                             R"({"score": 5, "playerFoundation": "15_3,-,-,-,"})",
                             R"({"score": 5, "playerFoundation": "2_7,-,-,-,"})",
                             R"({"score": 5, "playerFoundation": "2_0,-,-,-,"})",
                             R"({"score": 5, "playerFoundation": "-,-"})",
                             R"({"score": 5, "playerFoundation": "x,-,-,-,"})"}) {
        EXPECT_FALSE(mirror->undo(std::string(text))) << text;
        EXPECT_EQ(describe(*t().foundation1.get()), "AS*") << text;
        EXPECT_EQ(h.model.opponentScore.get(), 12) << text;
    }
    EXPECT_TRUE(log.contains("record dropped"));
}

// Goes through each legal top value. The ace, 14, must count as one card and not fourteen, while a
// top of 2 to 13 gives as many cards as its value, so the king's 13 is the maximum.
TEST_F(MirrorTest, NoUndoRecordBuildsMoreThanThirteenCards) {
    for (int top = 2; top <= 14; ++top) {
        const std::string text =
            R"({"score": 1, "playerFoundation": ")" + std::to_string(top) + R"(_3,-,-,-,"})";
        ASSERT_TRUE(mirror->undo(text));
        EXPECT_LE(t().foundation1.get()->numCards(), 13u);
        EXPECT_EQ(t().foundation1.get()->numCards(),
                  top == 14 ? 1u : static_cast<std::size_t>(top));
    }
}

// A suit out of range, a flag that is not a boolean and a record that is not an object are
// refused. The seven of spades, top of the dealt stock, stays face down.
TEST_F(MirrorTest, BadTurnRecordsAreDropped) {
    EXPECT_FALSE(mirror->turnCards({{"cards", "7,9"}, {"value", true}}));
    EXPECT_FALSE(mirror->turnCards({{"cards", "7,3"}, {"value", "yes"}}));
    EXPECT_FALSE(mirror->turnCards(nlohmann::json("7,3")));
    EXPECT_FALSE(t().hiddenCardsDeck.get()->getLastCard()->visible.get());
}
