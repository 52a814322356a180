/*
 * Plays one bot game for each seed from 1 to 300 and checks that it ends cleanly. One AI_PLAY
 * event starts the bot and the manual delayed calls then carry the game to its end, so the checks
 * run on a finished table. A watcher subscribed to the four foundations notes illegal changes
 * while the game runs. Afterwards the score is worked out again from the recorded point events and
 * compared with the model.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/commands/AIPlayCommand.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/debug/Log.h"

using namespace enginetest;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;

namespace {

constexpr int GAMES = 300;

// Watches one table for the whole game: a foundation never gives a card back
// and only ever takes the next card of its suit.
class FoundationWatch {
public:
    // The callbacks capture this, so a watch must stay where it was built while its subscriptions
    // live. It follows the deck objects present now, so build it after the deal.
    explicit FoundationWatch(engine::table::TableModel& table) {
        for (std::size_t i = 0; i < 4; ++i) {
            auto deck = table.foundation(i).get();
            subscriptions_.push_back(
                deck->cards.onChange([this, deck](platform::bind::ListChange change, std::size_t,
                                                  const engine::table::CardPtr&) {
                    // Any change but an add is a fault, and returning here keeps back() below from
                    // being read on an emptied deck.
                    if (change != platform::bind::ListChange::Added) {
                        faults.push_back("a foundation lost a card");
                        return;
                    }
                    const auto& cards = deck->cards.items();
                    const std::size_t n = cards.size();
                    // n already counts the new card: the first must be an ace (14), the second a
                    // 2, the thirteenth a king (13).
                    const int expected = n == 1 ? 14 : static_cast<int>(n);
                    if (cards.back()->suit.get() != deck->suit() ||
                        cards.back()->value.get() != expected) {
                        faults.push_back("illegal card " + cards.back()->toString() +
                                         " on a foundation");
                    }
                }));
        }
    }
    std::vector<std::string> faults;

private:
    std::vector<platform::bind::Subscription> subscriptions_;
};

// The three sizes catch different damage: count finds lost or extra cards, objects finds one card
// lying in two decks, and codes finds two objects with the same suit and value.
void expectFiftyTwoDistinctCards(const engine::table::TableModel& table, std::uint32_t seed) {
    std::set<const engine::table::CardVO*> objects;
    std::set<int> codes;
    std::size_t count = 0;
    for (const auto& deck : table.decks()) {
        for (const auto& card : deck->cards) {
            objects.insert(card.get());
            codes.insert(card->value.get() * 4 + card->suit.get());
            ++count;
        }
    }
    EXPECT_EQ(count, 52u) << "seed " << seed;
    EXPECT_EQ(objects.size(), 52u) << "seed " << seed;
    EXPECT_EQ(codes.size(), 52u) << "seed " << seed;
}

}  // namespace

TEST(HeadlessGames, BotPlaysHundredsOfDealsToAWinOrAGiveUpWithTheTableIntact) {
    platform::debug::LogCapture quiet;
    int wins = 0;
    int giveUps = 0;
    for (std::uint32_t seed = 1; seed <= GAMES; ++seed) {
        EngineHarness h;
        auto bot = std::make_shared<frame::vos::BotVO>();
        bot->setId("s2");
        bot->baseMinAiDelays = {0};
        bot->baseMaxAiDelays = {0};
        bot->baseJokerChances = {0.5};
        bot->baseMinTerminateDelay = 1;
        bot->baseMaxTerminateDelay = 3;
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = "s2";
        saloon->defaultBot = bot;
        h.model.currentSaloon = saloon;
        // A card is worth its value plus 1, so a 2 earns 3 and an ace 15. Differing points make a
        // wrong card show up in the total.
        std::map<std::string, double> base, extra;
        for (int v = 2; v <= 14; ++v) {
            base[std::to_string(v)] = v;
            extra[std::to_string(v)] = 1;
        }
        h.model.basePoints = base;
        h.model.extraPoints = extra;
        h.model.solitaireBonus = 100.0;
        h.model.pvp = true;
        h.model.isVirtual = true;
        h.record(
            {WorldEvent::OPPONENT_WIN, WorldEvent::OPPONENT_GIVE_UP, WorldEvent::UPDATE_POINTS});

        h.dealNoSend(seed);
        // Kept as text before the bot starts, since the deck itself could change under a pointer.
        const std::string playerBefore = describe(*h.table().table7.get());
        auto& table = *h.model.opponentTableModel.get();
        FoundationWatch watch(table);
        h.dispatch(GameEvent(GameEvent::AI_PLAY));
        h.calls.runAll(10);

        const bool won = h.recorded(WorldEvent::OPPONENT_WIN).size() == 1;
        const bool gaveUp = h.recorded(WorldEvent::OPPONENT_GIVE_UP).size() == 1;
        // As both sides are bools this is an exclusive or: a game with neither ending fails as
        // surely as one with both.
        ASSERT_NE(won, gaveUp) << "seed " << seed << " must end in exactly one of win or give-up";
        won ? ++wins : ++giveUps;
        // The streamed message is evaluated only on failure, so front() is never called on an
        // empty list.
        EXPECT_TRUE(watch.faults.empty()) << "seed " << seed << ": " << watch.faults.front();
        expectFiftyTwoDistinctCards(table, seed);

        double expected = 0;
        for (const auto* event : h.recorded(WorldEvent::UPDATE_POINTS)) {
            const auto* data = event->dataAs<frame::core::events::UpdatePointsData>();
            ASSERT_FALSE(data->player) << "seed " << seed;
            expected += data->card->value.get() + 1;
        }
        std::size_t onFoundations = 0;
        for (std::size_t i = 0; i < 4; ++i)
            onFoundations += table.foundation(i).get()->numCards();
        EXPECT_EQ(h.recorded(WorldEvent::UPDATE_POINTS).size(), onFoundations)
            << "seed " << seed << ": every card placed is scored once";
        // A won game places all 52 cards: 117 points a suit, 468 for four, and 568 with the bonus
        // of 100.
        if (won) {
            expected += 100;
            EXPECT_EQ(onFoundations, 52u);
        }
        EXPECT_EQ(h.model.opponentScore.get(), static_cast<int>(expected)) << "seed " << seed;
        EXPECT_EQ(describe(*h.table().table7.get()), playerBefore)
            << "the bot must not touch the player's table";
        // The loop state is static and outlives the harness, so a loop left active would carry
        // over into the next seed.
        EXPECT_FALSE(engine::commands::AIPlayCommand::loopActive()) << "seed " << seed;
    }
    // Both endings must occur at least once, or one branch of the checks above would pass without
    // having run.
    EXPECT_GT(wins, 0);
    EXPECT_GT(giveUps, 0);
    std::cout << "headless bot games: " << wins << " won, " << giveUps << " given up\n";
}
