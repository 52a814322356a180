/*
 * Pins the exact cards TableDealer::deal produces and checks what a RESET event does to the game
 * model. The golden tests compare a seed's announced order, columns and stock with stored text, so
 * a change in the random sequence or in the dealing order shows as a readable difference. The
 * ResetGameCommand tests dispatch RESET through EngineHarness and follow the sending path, the
 * noSend path, the destroy path and the clearing of an earlier game. Their payload decides which
 * path is taken and how much of the old state survives.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/deal/TableDealer.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/TimerQueue.h"

using namespace enginetest;
using engine::deal::TableDealer;
using frame::core::events::GameEvent;
using frame::core::events::ResetGameData;
using frame::core::events::WorldEvent;

namespace {

// Every card of a deal, so that any change to the generator, the shuffle or
// the dealing order shows: the announced order, each column and the stock,
// all bottom to top ("*" marks a face-up card).
struct GoldenDeal {
    // Used as the suffix of the test's name, so it has to be unique among the values and contain
    // only letters and digits.
    const char* name;
    std::uint32_t seed;
    bool tutorial;
    // Written without stars, because describeOrder leaves out whether a card is face up.
    std::string sequence;
    std::vector<std::string> columns;
    std::string stock;
};

// The cards as the room hears them, without their face.
std::string describeOrder(const engine::table::CardList& cards) {
    std::string text;
    for (const auto& card : cards) {
        if (!text.empty())
            text += ' ';
        text += engine::table::CardVO::valueName(card->value.get());
        // Suits 0 to 3 pick H, D, C and S, so a card of value 3 and suit 3 reads "3S".
        text += "HDCS"[card->suit.get()];
    }
    return text;
}

}  // namespace

// Holds no state of its own: each test is determined by its GoldenDeal alone.
class GoldenDealTest : public ::testing::TestWithParam<GoldenDeal> {};

TEST_P(GoldenDealTest, DealsTheTableEveryDeviceDeals) {
    const GoldenDeal& golden = GetParam();
    auto deal = TableDealer::deal(golden.seed, golden.tutorial);
    auto& table = *deal.table;
    EXPECT_EQ(describeOrder(deal.sequence), golden.sequence);
    // Columns are counted from 0 here, while the failure message counts from 1 to match table1 to
    // table7.
    for (std::size_t column = 0; column < 7; ++column) {
        EXPECT_EQ(describe(*table.column(column).get()), golden.columns[column])
            << "column " << column + 1;
    }
    EXPECT_EQ(describe(*table.hiddenCardsDeck.get()), golden.stock);
    EXPECT_TRUE(table.waste.get()->empty());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(table.foundation(i).get()->empty());
        // The foundations start empty, yet each already has its suit, fixed by its position.
        EXPECT_EQ(table.foundation(i).get()->suit(),
                  engine::table::TableModel::FOUNDATION_SUITS[i]);
    }
}

// The layout follows from this order read backwards. The last card, 4C, is column 1; then 10D and
// 6D make column 2; then 5D, KC and 6S make column 3, and so on. That uses 28 cards, with the last
// one dealt to each column face up. The first 24, from 2H to AH, remain as the stock in the order
// announced, with AH on top.
const char* const SEED_ONE_ORDER =
    "2H 3S JS 8H 9H 5H 2S JH 10S AD 7H 8S KH 2C 3D 9D JD 2D 7D 4H 7S QH 10H AH KD 8C 4D 10C 6C QD "
    "AC QC 5C 3H JC 6H 9S QS AS 5S 4S KS 9C 8D 7C 3C 6S KC 5D 6D 10D 4C";
const std::vector<std::string> SEED_ONE_COLUMNS = {"4C*",
                                                   "10D 6D*",
                                                   "5D KC 6S*",
                                                   "3C 7C 8D 9C*",
                                                   "KS 4S 5S AS QS*",
                                                   "9S 6H JC 3H 5C QC*",
                                                   "AC QD 6C 10C 4D 8C KD*"};
const char* const SEED_ONE_STOCK =
    "2H 3S JS 8H 9H 5H 2S JH 10S AD 7H 8S KH 2C 3D 9D JD 2D 7D 4H 7S QH 10H AH";
// State 0 never moves, so the deck stays in its generated order.
const char* const ORDERED_ORDER =
    "2H 2D 2C 2S 3H 3D 3C 3S 4H 4D 4C 4S 5H 5D 5C 5S 6H 6D 6C 6S 7H 7D 7C 7S 8H 8D 8C 8S 9H 9D "
    "9C 9S 10H 10D 10C 10S JH JD JC JS QH QD QC QS KH KD KC KS AH AD AC AS";
const std::vector<std::string> ORDERED_COLUMNS = {"AS*",
                                                  "AC AD*",
                                                  "AH KS KC*",
                                                  "KD KH QS QC*",
                                                  "QD QH JS JC JD*",
                                                  "JH 10S 10C 10D 10H 9S*",
                                                  "9C 9D 9H 8S 8C 8D 8H*"};
const char* const ORDERED_STOCK =
    "2H 2D 2C 2S 3H 3D 3C 3S 4H 4D 4C 4S 5H 5D 5C 5S 6H 6D 6C 6S 7H 7D 7C 7S";
// The tutorial announces the ordered deck and shuffles columns 3 to 7 and the stock.
const std::vector<std::string> TUTORIAL_COLUMNS = {"AS*",
                                                   "AC AD*",
                                                   "KC AH KS*",
                                                   "KH KD QC QS*",
                                                   "JS JC JD QD QH*",
                                                   "JH 9S 10H 10C 10S 10D*",
                                                   "9C 8S 8D 8C 9D 9H 8H*"};
// A shuffled pile keeps its own cards and changes only their order. The stock still holds the twos
// to sevens, and column 3 still holds AH, KS and KC, now as KC, AH, KS. Columns 1 and 2 equal
// those of the ordered deal.
const char* const TUTORIAL_STOCK =
    "5C 6C 6H 4D 7H 6S 5D 6D 4H 2S 4C 3D 5S 7S 4S 5H 7D 3C 2D 7C 2H 3S 3H 2C";

// The large seeds show that a seed counts by its remainder after division by 2147483647.
// 4294967295 is twice that number plus 1 and must deal like seed 1. 2147483647 and 4294967294
// leave remainder 0 and must deal like seed 0, the unshuffled deck.
INSTANTIATE_TEST_SUITE_P(
    Seeds, GoldenDealTest,
    ::testing::Values(
        GoldenDeal{"seed1", 1u, false, SEED_ONE_ORDER, SEED_ONE_COLUMNS, SEED_ONE_STOCK},
        GoldenDeal{"seedMax", 4294967295u, false, SEED_ONE_ORDER, SEED_ONE_COLUMNS, SEED_ONE_STOCK},
        GoldenDeal{"seed0", 0u, false, ORDERED_ORDER, ORDERED_COLUMNS, ORDERED_STOCK},
        GoldenDeal{"seedModulus", 2147483647u, false, ORDERED_ORDER, ORDERED_COLUMNS,
                   ORDERED_STOCK},
        GoldenDeal{"seedTwiceModulus", 4294967294u, false, ORDERED_ORDER, ORDERED_COLUMNS,
                   ORDERED_STOCK},
        GoldenDeal{"tutorial", 0u, true, ORDERED_ORDER, TUTORIAL_COLUMNS, TUTORIAL_STOCK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableDealer, TheTutorialAnnouncesTheOrderedDeck) {
    auto deal = TableDealer::deal(0, true);
    ASSERT_EQ(deal.sequence.size(), 52u);
    for (std::size_t i = 0; i < 52; ++i) {
        // The ordered deck runs through the four suits of one value before the next value. Card 0
        // is the two of hearts, and card 51 has value 2 + 12 = 14 and suit 3, the ace of spades.
        EXPECT_EQ(deal.sequence[i]->value.get(), static_cast<int>(2 + i / 4));
        EXPECT_EQ(deal.sequence[i]->suit.get(), static_cast<int>(i % 4));
    }
}

TEST(TableDealer, EveryDealHoldsTheFiftyTwoDistinctCards) {
    // The last seed is above the signed 32-bit range, so it also covers seeds that would turn
    // negative if read as signed.
    for (std::uint32_t seed : {1u, 2u, 77u, 123456u, 999999u, 4000000000u}) {
        auto deal = TableDealer::deal(seed);
        std::set<int> seen;
        std::set<const engine::table::CardVO*> objects;
        for (const auto& deck : deal.table->decks()) {
            for (const auto& card : deck->cards) {
                // Multiplying by 4 leaves room for the suit, so each card has its own number: 2H
                // gives 8 and AS gives 59. The second set compares addresses and catches one card
                // object lying in two decks.
                seen.insert(card->value.get() * 4 + card->suit.get());
                objects.insert(card.get());
            }
        }
        EXPECT_EQ(seen.size(), 52u) << "seed " << seed;
        EXPECT_EQ(objects.size(), 52u) << "seed " << seed;
    }
}

TEST(ResetGameCommand, SendingPathAnnouncesTheShuffledOrderThenSnapshotsAndChecks) {
    EngineHarness h;
    h.record({WorldEvent::SEND_CARDS_SEQUENCE, GameEvent::PRESERVE_UNDO,
              GameEvent::CHECK_FOR_VICTORY, GameEvent::CHECK_FOR_LOSE});
    bool ready = false;
    // The callback travels with the event and runs only once the start of the game is complete,
    // which here happens before dispatch returns.
    h.dispatch(GameEvent(GameEvent::RESET, ResetGameData{1, false, false}, [&] { ready = true; }));
    ASSERT_TRUE(ready) << "with no room the relay answers at once and the start completes";
    auto sent = h.recorded(WorldEvent::SEND_CARDS_SEQUENCE);
    ASSERT_EQ(sent.size(), 1u);
    const auto* order = sent[0]->dataAs<engine::table::CardList>();
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->size(), 52u);
    // The second card must be 3S, as in SEED_ONE_ORDER. The unshuffled deck would have 2D there,
    // so this shows that the shuffled order is what gets announced.
    EXPECT_EQ((*order)[1]->value.get(), 3);
    EXPECT_EQ((*order)[1]->suit.get(), 3);
    const auto types = h.recordedTypes();
    // The slice leaves out the first recorded event and takes the next three, because their order
    // matters: the deal is saved before the checks for victory and loss run.
    EXPECT_EQ(std::vector<std::string>(types.begin() + 1, types.begin() + 4),
              (std::vector<std::string>{GameEvent::PRESERVE_UNDO, GameEvent::CHECK_FOR_VICTORY,
                                        GameEvent::CHECK_FOR_LOSE}));
    EXPECT_TRUE(h.model.isPlaying.get());
    EXPECT_EQ(h.model.undo.size(), 1u) << "the first snapshot is the deal's";
    EXPECT_FALSE(h.model.undoEnabled.get());
    EXPECT_EQ(h.model.seed.get(), 1u);
    auto opponent = h.model.opponentTableModel.get();
    ASSERT_TRUE(opponent);
    // Both sides get the same cards but separate tables, so a move on one does not show on the
    // other.
    EXPECT_NE(opponent, h.model.playerTableModel.get());
    EXPECT_EQ(describe(*opponent->table7.get()), describe(*h.table().table7.get()));
    EXPECT_EQ(h.screen.unlocks, 1);
    EXPECT_EQ(h.screen.dropResets, 1);
}

TEST(ResetGameCommand, NoSendSendsNothingAndNeverCallsBack) {
    EngineHarness h;
    h.record({WorldEvent::SEND_CARDS_SEQUENCE, GameEvent::PRESERVE_UNDO});
    bool called = false;
    // The payload fields are the seed, noSend and destroy, in that order.
    h.dispatch(GameEvent(GameEvent::RESET, ResetGameData{5, true, false}, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(h.recordedTypes().empty());
    EXPECT_TRUE(h.model.undo.empty()) << "the caller's PRESERVE_UNDO records the deal";
    EXPECT_TRUE(h.model.isNewGame.get());
    EXPECT_TRUE(h.model.playerTableModel.get());
}

TEST(ResetGameCommand, DestroyKeepsScoresUnlessNoSendIsGivenToo) {
    EngineHarness h;
    h.model.playerScore = 40;
    h.model.opponentScore = 30;
    h.model.opponentWon = true;
    h.model.direct = true;
    h.model.gameCancelled = true;
    // Destroy without noSend: the seed 9 is ignored and the results of the finished game stay
    // readable.
    h.dispatch(GameEvent(GameEvent::RESET, ResetGameData{9, false, true}));
    EXPECT_EQ(h.model.playerScore.get(), 40);
    EXPECT_EQ(h.model.opponentScore.get(), 30);
    EXPECT_TRUE(h.model.opponentWon.get()) << "destroy alone keeps the opponent's win";
    EXPECT_TRUE(h.model.direct.get());
    EXPECT_TRUE(h.model.gameCancelled.get()) << "destroy leaves gameCancelled";
    EXPECT_EQ(h.model.seed.get(), 0u) << "destroy deals as seed 0";

    // Runs on the state the first reset left behind, so the scores and flags checked as kept above
    // are the ones that must now be cleared.
    h.dispatch(GameEvent(GameEvent::RESET, ResetGameData{9, true, true}));
    EXPECT_EQ(h.model.playerScore.get(), 0);
    EXPECT_EQ(h.model.opponentScore.get(), 0);
    EXPECT_FALSE(h.model.opponentWon.get()) << "destroy with noSend forgets the opponent's win";
    EXPECT_FALSE(h.model.direct.get());
    EXPECT_TRUE(h.model.gameCancelled.get()) << "destroy leaves gameCancelled";
}

TEST(ResetGameCommand, ClearsTheGameStateOfThePreviousGame) {
    EngineHarness h;
    // Each of these is set to a value that differs from the one expected after the reset, so a
    // field the reset forgets fails its own check below.
    h.model.victory = true;
    h.model.lose = true;
    h.model.noMoreMoves = true;
    h.model.magicJokerActive = true;
    h.model.magicJokerInProgress = true;
    h.model.gameControlsEnabled = false;
    h.model.hintCountdown = 3;
    h.model.currentMove = 17;
    h.model.jokersUsed = 2;
    h.model.bonusGameInProgress = true;
    h.model.isVirtual = true;
    h.model.opponentWon = true;
    h.model.direct = true;
    h.model.playerScore = 40;
    h.model.opponentScore = 30;
    h.model.gameFinished = true;
    h.model.countdown = 7;
    h.model.jokerRequestUsed = true;
    h.model.gameCancelled = true;
    h.model.opponentCountdown = true;
    h.model.undoEnabled = true;
    h.model.chatMessage = std::make_shared<frame::vos::ChatMessageVO>("player", "hi");
    // The timer runs on its own clock, which is never advanced. It therefore cannot expire by
    // itself, and if it is no longer running afterwards, the reset stopped it.
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue queue(clock);
    auto timer = std::make_shared<platform::runtime::Timer>(queue, 1000);
    timer->start();
    h.model.countdownTimer = timer;
    // The payload is JSON here instead of ResetGameData. "sequence" carries the seed, and destroy
    // is left out.
    h.dispatch(GameEvent(GameEvent::RESET, nlohmann::json{{"sequence", 3}, {"noSend", true}}));
    EXPECT_FALSE(h.model.victory.get());
    EXPECT_FALSE(h.model.lose.get());
    EXPECT_FALSE(h.model.noMoreMoves.get());
    EXPECT_FALSE(h.model.magicJokerActive.get());
    EXPECT_FALSE(h.model.magicJokerInProgress.get());
    EXPECT_TRUE(h.model.gameControlsEnabled.get());
    // This one returns to its starting value of 15, not to zero.
    EXPECT_EQ(h.model.hintCountdown.get(), 15);
    EXPECT_EQ(h.model.currentMove.get(), 0);
    EXPECT_EQ(h.model.jokersUsed.get(), 0);
    EXPECT_FALSE(h.model.bonusGameInProgress.get());
    EXPECT_FALSE(h.model.isVirtual.get());
    EXPECT_FALSE(h.model.opponentWon.get()) << "a new game forgets the opponent's win";
    EXPECT_FALSE(h.model.direct.get());
    EXPECT_EQ(h.model.playerScore.get(), 0);
    EXPECT_EQ(h.model.opponentScore.get(), 0);
    EXPECT_FALSE(h.model.gameFinished.get());
    EXPECT_EQ(h.model.countdown.get(), 0);
    EXPECT_FALSE(h.model.jokerRequestUsed.get());
    EXPECT_FALSE(h.model.gameCancelled.get());
    EXPECT_FALSE(h.model.opponentCountdown.get());
    EXPECT_FALSE(h.model.undoEnabled.get());
    EXPECT_FALSE(h.model.chatMessage.get());
    EXPECT_TRUE(h.model.isNewGame.get());
    EXPECT_FALSE(timer->running()) << "a running countdown must be stopped";
    EXPECT_FALSE(h.model.countdownTimer.get());
    EXPECT_EQ(h.model.seed.get(), 3u) << "the JSON form of the reset data is read too";
}

TEST(ResetGameCommand, CancelsAPendingVictoryAnnouncement) {
    EngineHarness h;
    h.record({WorldEvent::PLAYER_WIN});
    h.dealNoSend(1);
    for (int f = 1; f <= 4; ++f)
        fillFoundation(h.table(), f, 13);
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    ASSERT_TRUE(h.model.victory.get());
    // CHECK_FOR_VICTORY sets the flag at once but announces the win some frames later. The reset
    // falls into that wait, and the 100 frames after it must not bring a win that belongs to the
    // previous game.
    h.calls.advanceFrames(10);
    h.dispatch(GameEvent(GameEvent::RESET, ResetGameData{2, true, false}));
    h.calls.advanceFrames(100);
    EXPECT_TRUE(h.recorded(WorldEvent::PLAYER_WIN).empty());
}
