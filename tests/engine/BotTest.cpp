/*
 * Checks the bot that plays the opponent's table at two levels. Some tests call BotRules directly
 * on a table laid out by hand, to pin which move comes first and what it does to the decks. The
 * others dispatch AI_PLAY through EngineHarness and move its manual clock, to pin the pauses,
 * scoring, jokers, giving up and the ways the loop ends. Both kinds work on the opponent table
 * that SetUp puts into the model, so cards must be laid out before the bot is asked to play.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/bot/BasicSolitaireSolver.h"
#include "engine/bot/BotRules.h"
#include "engine/commands/AIPlayCommand.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/debug/Log.h"

namespace online::relay {
// A forward declaration is enough, because the tests only need a pointer of this type and never
// use the object behind it.
class OpponentWatcher;
}

using namespace enginetest;
using engine::bot::BotAction;
using engine::bot::BotRules;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;

namespace {

// Builds a saloon whose default bot has exactly the given pauses, joker chances and give-up range.
// resetBotStats runs once all the base values are in place. The default give-up range is 2 to 4
// seconds, which is why a test that waits for the bot to give up advances 4.01.
frame::vos::SaloonPtr makeSaloon(std::vector<double> minDelays, std::vector<double> maxDelays,
                                 std::vector<double> jokerChances, double giveUpMin = 2,
                                 double giveUpMax = 4) {
    auto bot = std::make_shared<frame::vos::BotVO>();
    bot->setId("s1");
    bot->baseMinAiDelays = std::move(minDelays);
    bot->baseMaxAiDelays = std::move(maxDelays);
    bot->baseJokerChances = std::move(jokerChances);
    bot->baseMinTerminateDelay = giveUpMin;
    bot->baseMaxTerminateDelay = giveUpMax;
    bot->resetBotStats();
    auto saloon = std::make_shared<frame::vos::SaloonVO>();
    saloon->id = "s1";
    saloon->defaultBot = bot;
    return saloon;
}

// The bot's own table laid out by hand.
class BotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No pause and no joker chance: the bot then plays its moves within the dispatch of
        // AI_PLAY, and a test that needs other values replaces the saloon before calling play().
        h.model.currentSaloon = makeSaloon({0}, {0}, {0});
        auto table = emptyTable();
        h.model.opponentTableModel = table;
        h.model.playerTableModel = emptyTable();
        // Only events dispatched after this call are kept, so recording starts before any test can
        // make the bot move.
        h.record(
            {WorldEvent::UPDATE_POINTS, WorldEvent::OPPONENT_WIN, WorldEvent::OPPONENT_GIVE_UP});
    }
    engine::table::TableModel& t() { return *h.model.opponentTableModel.get(); }
    BotAction decide() { return BotRules::decide(t(), turnOvers).action; }
    void play() { h.dispatch(GameEvent(GameEvent::AI_PLAY)); }
    EngineHarness h;
    // Lives in the fixture so that the count carries over from one decision to the next within a
    // test.
    int turnOvers = 0;
    platform::debug::LogCapture log;
};

// Gives a non-null watcher without building one. The aliasing constructor shares ownership of a
// small int while pointing at the static token, so releasing it destroys only the int. The pointer
// must never be dereferenced, since no OpponentWatcher exists there.
std::shared_ptr<online::relay::OpponentWatcher> someWatcher() {
    static int token = 0;
    return std::shared_ptr<online::relay::OpponentWatcher>(
        std::make_shared<int>(0), reinterpret_cast<online::relay::OpponentWatcher*>(&token));
}

}  // namespace

TEST_F(BotTest, WithOneCardLeftADrawMovesThatCard) {
    setStock(t(), "9D");
    auto decision = BotRules::decide(t(), turnOvers);
    ASSERT_EQ(decision.action, BotAction::StockClick);
    ASSERT_EQ(decision.cards.size(), 1u);
    // A decision is carried out in two steps, prepare and then applyMove. The card starts face
    // down in the stock and must end face up on the waste.
    BotRules::prepare(decision);
    BotRules::applyMove(decision.source, decision.target, decision.cards);
    EXPECT_EQ(describe(*t().waste.get()), "9D*");
    EXPECT_TRUE(t().hiddenCardsDeck.get()->empty());
}

TEST_F(BotTest, TwoDrawnCardsEndWithTheSecondOnTopAndTheStocksNewTopTurned) {
    setStock(t(), "2C 3C 4C");
    auto decision = BotRules::decide(t(), turnOvers);
    BotRules::prepare(decision);
    BotRules::applyMove(decision.source, decision.target, decision.cards);
    // Decks read bottom to top, so the stock gives up 4C first and then 3C. 4C lands below, 3C
    // ends on top, and 2C, now the last stock card, is turned where it lies.
    EXPECT_EQ(describe(*t().waste.get()), "4C* 3C*");
    EXPECT_EQ(describe(*t().hiddenCardsDeck.get()), "2C*");
}

TEST_F(BotTest, ThreeVisitsToAnEmptyStockWithoutProgressMakeTheBotStuck) {
    setWaste(t(), "9D* 8S*");
    // Neither 9D nor 8S can go on a red king, and the king already has a column, so the stock and
    // the waste are all the bot has to work with.
    setColumn(t(), 1, "KH*");
    EXPECT_EQ(decide(), BotAction::StockReplace);
    BotRules::turnWasteOver(t());
    // Turning over reverses the pile and hides the cards: 9D was at the bottom of the waste and is
    // now the top of the stock, the next to be drawn.
    EXPECT_EQ(describe(*t().hiddenCardsDeck.get()), "8S 9D");
    EXPECT_TRUE(t().waste.get()->empty());
    EXPECT_EQ(decide(), BotAction::StockClick);
    // Laying out the waste and an empty stock again stands for having drawn both cards without
    // placing either. This is the second visit to an empty stock; the same layout below is the
    // third and must be reported as stuck.
    setWaste(t(), "9D* 8S*");
    setStock(t(), "-");
    EXPECT_EQ(decide(), BotAction::StockReplace);
    BotRules::turnWasteOver(t());
    setWaste(t(), "9D* 8S*");
    setStock(t(), "-");
    EXPECT_EQ(decide(), BotAction::Stuck);
}

TEST_F(BotTest, AHiddenTopInColumnTwoIsTurnedBeforeAFoundationMoveFromColumnThree) {
    // 5C has no star, so column 2 has a face-down top. The ace in column 3 could go up at once,
    // yet the turn has to win.
    setColumn(t(), 2, "9D 5C");
    setColumn(t(), 3, "AS*");
    EXPECT_EQ(decide(), BotAction::TurnColumnTop);
}

TEST_F(BotTest, AColumnTopForAFoundationGoesBeforeTheWasteTop) {
    setColumn(t(), 4, "AS*");
    setWaste(t(), "AH*");
    auto decision = BotRules::decide(t(), turnOvers);
    EXPECT_EQ(decision.action, BotAction::TableToFoundation);
    // Both aces are playable, so comparing the source deck is what shows that column 4 was
    // preferred to the waste.
    EXPECT_EQ(decision.source, t().table4.get());
}

TEST_F(BotTest, AKingBasedRunThatFillsItsColumnNeverMovesButAQueenRunDoes) {
    setColumn(t(), 1, "KH* QS*");
    setColumn(t(), 2, "5D KS*");
    // Fills the remaining columns so that no king finds an empty one. The twos cannot go up
    // without their ace, and no black three is there to take them.
    for (int c = 3; c <= 7; ++c)
        setColumn(t(), c, "2D*");
    EXPECT_EQ(decide(), BotAction::Stuck);
    // A red queen fits the black king on column 2, so the whole run of two cards moves, even
    // though this empties column 1.
    setColumn(t(), 1, "QH* JS*");
    auto decision = BotRules::decide(t(), turnOvers);
    EXPECT_EQ(decision.action, BotAction::TableToTable);
    EXPECT_EQ(decision.target, t().table2.get());
    EXPECT_EQ(decision.cards.size(), 2u);
}

TEST_F(BotTest, ZeroPausesPlayTheWholeLoopWithoutTheClock) {
    setColumn(t(), 1, "AS*");
    setColumn(t(), 2, "AH*");
    play();
    // The spade ace goes to foundation 1 and the heart ace to foundation 3. Each of the two moves
    // announces points once, and player is false because they belong to the opponent.
    EXPECT_EQ(t().foundation1.get()->numCards(), 1u);
    EXPECT_EQ(t().foundation3.get()->numCards(), 1u);
    EXPECT_EQ(h.recorded(WorldEvent::UPDATE_POINTS).size(), 2u);
    EXPECT_FALSE(h.recorded(WorldEvent::UPDATE_POINTS)[0]
                     ->dataAs<frame::core::events::UpdatePointsData>()
                     ->player);
}

TEST_F(BotTest, TheBotWaitsItsPauseBetweenSteps) {
    h.model.currentSaloon = makeSaloon({2.0}, {2.0}, {0});
    setColumn(t(), 1, "AS*");
    play();
    EXPECT_TRUE(t().foundation1.get()->empty());
    // 1.9 and then 0.2 seconds bracket the pause of 2.0: nothing may have moved just before it,
    // and the ace must be up just after it.
    h.calls.advanceSeconds(1.9);
    EXPECT_TRUE(t().foundation1.get()->empty());
    h.calls.advanceSeconds(0.2);
    EXPECT_EQ(t().foundation1.get()->numCards(), 1u);
}

TEST_F(BotTest, EmptyPauseListsFallBackToASafePause) {
    h.model.currentSaloon = makeSaloon({}, {}, {});
    setColumn(t(), 1, "AS*");
    play();
    EXPECT_TRUE(t().foundation1.get()->empty()) << "no instant play from a missing configuration";
    // Going just past the longest fallback pause ensures that the step has come due, whichever
    // pause was drawn.
    h.calls.advanceSeconds(frame::vos::BotVO::FALLBACK_MAX_AI_DELAY + 0.01);
    EXPECT_EQ(t().foundation1.get()->numCards(), 1u);
}

TEST_F(BotTest, PauseListsOfUnequalLengthStillGiveAPauseForEveryRound) {
    // Round 2 is beyond the single maximum and the empty joker list, while the minimum list has
    // three entries. The pause must still come out as 0.5, so the steps fall at 0.5 and 1.0
    // seconds and the clock is read at 0.51 and 1.01.
    h.model.currentSaloon = makeSaloon({0.5, 0.5, 0.5}, {0.5}, {});
    h.model.round = 2;
    setColumn(t(), 1, "AS*");
    setColumn(t(), 2, "AH*");
    play();
    h.calls.advanceSeconds(0.51);
    EXPECT_EQ(t().foundation1.get()->numCards(), 1u);
    h.calls.advanceSeconds(0.5);
    EXPECT_EQ(t().foundation3.get()->numCards(), 1u);
}

TEST_F(BotTest, AStuckBotGivesUpAfterItsDelay) {
    setColumn(t(), 1, "9S*");
    play();
    EXPECT_TRUE(h.stats.is_bot_stuck);
    EXPECT_TRUE(h.recorded(WorldEvent::OPPONENT_GIVE_UP).empty());
    // The delay is drawn between 2 and 4 seconds, so 4.01 passes the longest one. Being stuck is
    // flagged at once, while the announcement has to wait.
    h.calls.advanceSeconds(4.01);
    EXPECT_EQ(h.recorded(WorldEvent::OPPONENT_GIVE_UP).size(), 1u);
    EXPECT_TRUE(log.contains("bot name: Nr | action: Stuck"));
    EXPECT_TRUE(log.contains("bot name: Nr | action: Try to use Joker 0% = no success"));
    EXPECT_TRUE(log.contains("bot name: Nr | End game: delay = "));
}

TEST_F(BotTest, ACertainJokerMovesAHiddenCardToAColumnOrTheWasteWithoutPoints) {
    // A chance of 1.0 makes each joker attempt succeed. The ace starts face down below 9D and 9S,
    // where no ordinary move can reach it.
    h.model.currentSaloon = makeSaloon({0}, {0}, {1.0});
    setColumn(t(), 1, "AS 9D 9S*");
    play();
    // Lower bounds, because the test does not fix how many jokers the bot plays before the game
    // settles.
    EXPECT_GE(h.stats.bot_joker_count, 1);
    EXPECT_GE(h.model.jokersUsed.get(), 1);
    EXPECT_TRUE(log.contains("Try to use Joker 100% = success"));
    // The ace went by joker to the waste, then the bot's next step sent it up.
    EXPECT_EQ(describe(*t().foundation1.get()), "AS*");
    auto points = h.recorded(WorldEvent::UPDATE_POINTS);
    ASSERT_EQ(points.size(), 1u) << "only the later foundation move scores";
}

TEST_F(BotTest, TheBotsWinAddsTheSolitaireBonusBeforeAnnouncingIt) {
    h.model.solitaireBonus = 100.0;
    h.model.opponentScore = 40;
    h.model.isPlaying = true;
    // Four complete foundations mean the bot has already won when it starts to play.
    for (int f = 1; f <= 4; ++f)
        fillFoundation(t(), f, 13);
    int scoreAtWin = 0;
    // The score is read inside the listener because a check after play() could not tell whether
    // the bonus was added before or after the announcement. 40 points plus the bonus of 100 must
    // already make 140 here.
    auto watch = h.dispatcher.listen(WorldEvent::OPPONENT_WIN, [&](platform::mvc::Event&) {
        scoreAtWin = h.model.opponentScore.get();
    });
    play();
    EXPECT_EQ(scoreAtWin, 140);
    EXPECT_TRUE(h.model.lose.get());
    EXPECT_FALSE(h.model.isPlaying.get());
    EXPECT_FALSE(engine::commands::AIPlayCommand::loopRunning());
}

TEST_F(BotTest, NoBotPlaysTheBonusGame) {
    // With the zero pauses from SetUp the ace would go up during play(), so an empty foundation
    // shows that the bot took no step at all.
    h.model.bonusGameInProgress = true;
    setColumn(t(), 1, "AS*");
    play();
    EXPECT_TRUE(t().foundation1.get()->empty());
}

TEST_F(BotTest, TheBotNeverTouchesTheTableOfARelayedHuman) {
    // The watcher only has to be set. Turning the hidden 5C would otherwise be the bot's first
    // move, so an unchanged column 1 shows that the game rules were not even consulted for a move.
    h.model.opponentWatcher = someWatcher();
    setColumn(t(), 1, "9D 5C");
    setStock(t(), "2C 3C 4C");
    play();
    EXPECT_EQ(describe(*t().table1.get()), "9D 5C") << "not even a turned card";
    EXPECT_EQ(describe(*t().hiddenCardsDeck.get()), "2C 3C 4C");
    EXPECT_FALSE(engine::commands::AIPlayCommand::loopActive());
}

TEST_F(BotTest, ASecondAiPlayOfTheSameGameStartsNoSecondLoop) {
    h.model.currentSaloon = makeSaloon({1.0}, {1.0}, {0});
    setColumn(t(), 1, "AS*");
    setColumn(t(), 2, "AH*");
    play();
    play();
    h.calls.advanceSeconds(1.01);
    // Two loops would have played both aces by 1.01 seconds. One loop has played one ace and has
    // only its next step pending.
    EXPECT_EQ(t().foundation1.get()->numCards() + t().foundation3.get()->numCards(), 1u)
        << "one loop takes one step per pause";
    EXPECT_EQ(h.calls.pending(), 1u);
}

TEST_F(BotTest, AResetEndsTheLoopAndItsPendingStep) {
    h.model.currentSaloon = makeSaloon({1.0}, {1.0}, {0});
    setColumn(t(), 1, "AS*");
    play();
    ASSERT_TRUE(engine::commands::AIPlayCommand::loopActive());
    // Holds on to the old table, so the last check looks at the cards the cancelled step would
    // have moved, whatever RESET puts into the model.
    auto table = h.model.opponentTableModel.get();
    h.dispatch(GameEvent(GameEvent::RESET, frame::core::events::ResetGameData{1, true, false}));
    EXPECT_FALSE(engine::commands::AIPlayCommand::loopActive());
    h.calls.advanceSeconds(5);
    EXPECT_TRUE(table->foundation1.get()->empty());
}

TEST_F(BotTest, TheLoopEndsWhenTheGameStopsPlaying) {
    // Three aces leave one for a step that must not come. The first goes up at 1.0 second, the
    // second is already waiting when isPlaying turns false, and the third must stay in its column.
    h.model.currentSaloon = makeSaloon({1.0}, {1.0}, {0});
    h.model.isPlaying = true;
    setColumn(t(), 1, "AS*");
    setColumn(t(), 2, "AH*");
    setColumn(t(), 3, "AD*");
    play();
    h.calls.advanceSeconds(1.01);
    ASSERT_EQ(t().foundation1.get()->numCards(), 1u);
    h.model.isPlaying = false;
    h.calls.advanceSeconds(5);
    // The step already waiting out its pause still runs; the loop then ends.
    EXPECT_EQ(t().foundation3.get()->numCards(), 1u);
    EXPECT_TRUE(t().foundation2.get()->empty());
    EXPECT_FALSE(engine::commands::AIPlayCommand::loopActive());
}

// The bot's log lines carry percentages such as "0%" and "100%", which rely on whole numbers being
// written without a decimal part.
TEST(BotTrace, NumbersUseTheirShortestForm) {
    using engine::bot::BasicSolitaireSolver;
    EXPECT_EQ(BasicSolitaireSolver::formatNumber(50), "50");
    EXPECT_EQ(BasicSolitaireSolver::formatNumber(3.25), "3.25");
    EXPECT_EQ(BasicSolitaireSolver::formatNumber(0), "0");
}
