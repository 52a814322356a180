/*
 * Plays 200 seeded deals from the player's side by following the hint until victory, no hint, or a
 * limit. Each action is either a stock tap imitated by the helper here or a double click on the
 * hinted deck. After the loop the cards, score and undo list are compared with values worked out
 * from the table and the action count. A game that isn't won also tries a single undo.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/rules/HintRules.h"
#include "engine/undo/TableSnapshot.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/debug/Log.h"

using namespace enginetest;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;

namespace {

constexpr int GAMES = 200;
// Hints can go round in circles through the stock, so this cap and the stall limit of 150 make
// sure each game ends.
constexpr int MAX_ACTIONS = 1500;

// The game screen's stock tap: draw two onto the waste, or turn the waste
// over when the stock is empty; then the report and the end of an action.
void tapStock(EngineHarness& h) {
    auto& table = h.table();
    auto stock = table.hiddenCardsDeck.get();
    if (!stock->empty()) {
        auto drawn = stock->getLastsCard(2);
        for (const auto& card : drawn)
            card->visible.set(true);
        // Removes as many cards as were handed out, not a fixed two, so the last odd card of a
        // stock is handled too. The cards stay alive in drawn between the two decks.
        stock->removeLastCards(drawn.size());
        for (const auto& card : drawn)
            table.waste.get()->addLast(card);
    } else {
        // Cards are drawn from the end of the stock, so the order must be reversed for the waste's
        // bottom card to come out first again. A waste of 2C 3C 4C, bottom first, becomes the
        // stock 4C 3C 2C, and the next tap takes 3C and 2C.
        auto cards = table.waste.get()->sliceCards();
        std::reverse(cards.begin(), cards.end());
        for (const auto& card : cards)
            card->visible.set(false);
        // Both decks are replaced by new objects, so a deck pointer taken before the tap no longer
        // belongs to the table.
        table.waste.set(engine::table::WasteDeck::create());
        table.hiddenCardsDeck.set(engine::table::HiddenCardsDeck::create(cards));
    }
    // Exactly one undo step is stored per tap, after the cards have moved; the undo count at the
    // end of the test relies on it.
    h.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    h.dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
}

// A measure that grows with real gains only: 100 for a foundation card and 1 for each column card
// no longer closed. With empty foundations and three closed cards it is 7 * 52 - 3 = 361. Moving
// cards between waste and columns without uncovering any leaves it unchanged.
std::size_t progress(const engine::table::TableModel& table) {
    std::size_t score = 0;
    for (std::size_t i = 0; i < 4; ++i)
        score += 100 * table.foundation(i).get()->numCards();
    for (std::size_t i = 0; i < 7; ++i)
        score += 52 - table.column(i).get()->numClosedCards();
    return score;
}

}  // namespace

// The player's side through the engine's commands: each action follows the
// hint (a tap on its source, or a stock tap), so tap-to-move, auto-play, the
// undo steps, the checks and the victory run whole games.
TEST(HeadlessGames, HintDrivenPlayerGamesKeepTheTableScoreAndUndoListConsistent) {
    platform::debug::LogCapture quiet;
    int won = 0;
    for (std::uint32_t seed = 1; seed <= GAMES; ++seed) {
        EngineHarness h;
        // A card earns 2 * value + 3, so a 2 gives 7 and an ace 31.
        std::map<std::string, double> base, extra;
        for (int v = 2; v <= 14; ++v) {
            base[std::to_string(v)] = 2 * v;
            extra[std::to_string(v)] = 3;
        }
        h.model.basePoints = base;
        h.model.extraPoints = extra;
        h.record({WorldEvent::PLAYER_WIN});
        h.dealNoSend(seed);

        int actions = 0;
        int stalled = 0;
        std::size_t best = 0;
        while (!h.model.victory.get() && actions < MAX_ACTIONS && stalled < 150) {
            auto hint = engine::rules::HintRules::findHint(h.table());
            if (!hint)
                break;
            if (hint->source == engine::table::DeckPtr(h.table().hiddenCardsDeck.get())) {
                tapStock(h);
            } else {
                // The event carries only the deck, so the card to move must be set on it before
                // the dispatch.
                hint->source->currentCard = hint->cards.front();
                h.dispatch(GameEvent(GameEvent::DBL_CLICK_CARD, hint->source));
            }
            ++actions;
            const std::size_t now = progress(h.table());
            // Must run before best is raised; afterwards now could never exceed it and every
            // action would count as stalled.
            stalled = now > best ? 0 : stalled + 1;
            best = std::max(best, now);
        }

        auto& table = h.table();
        std::set<int> codes;
        std::size_t count = 0;
        double expected = 0;
        for (const auto& deck : table.decks()) {
            for (const auto& card : deck->cards) {
                codes.insert(card->value.get() * 4 + card->suit.get());
                ++count;
            }
        }
        ASSERT_EQ(count, 52u) << "seed " << seed;
        ASSERT_EQ(codes.size(), 52u) << "seed " << seed;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& foundation = *table.foundation(i).get();
            for (std::size_t k = 0; k < foundation.numCards(); ++k) {
                const auto& card = foundation.cards[k];
                ASSERT_EQ(card->suit.get(), foundation.suit()) << "seed " << seed;
                // Index 0 holds the ace (14), index 1 the 2, and index 12 the king (13).
                ASSERT_EQ(card->value.get(), k == 0 ? 14 : static_cast<int>(k + 1))
                    << "seed " << seed;
                expected += 2 * card->value.get() + 3;
            }
        }
        EXPECT_EQ(h.model.playerScore.get(), static_cast<int>(expected)) << "seed " << seed;
        // Cards that auto-play moves belong to the step of the action that set them off, so 10
        // actions leave 11 entries however many cards went up.
        EXPECT_EQ(h.model.undo.size(), static_cast<std::size_t>(actions) + 1)
            << "seed " << seed << ": one undo step per action, the deal's first";
        if (h.model.victory.get()) {
            ++won;
            // The win event is delayed by 37 frames after the victory flag is set, so it can't be
            // recorded yet.
            h.calls.advanceFrames(37);
            EXPECT_EQ(h.recorded(WorldEvent::PLAYER_WIN).size(), 1u) << "seed " << seed;
        } else if (actions > 0 && h.model.undoEnabled.get()) {
            // An undo goes back exactly one step.
            auto target = h.model.undo.items()[h.model.undo.size() - 2];
            // The newest entry is the present state, so the undo must restore the one before it:
            // with 5 entries, index 3.
            h.dispatch(WorldEvent(WorldEvent::UNDO));
            EXPECT_EQ(h.model.playerScore.get(), target->score) << "seed " << seed;
            EXPECT_EQ(describe(*h.table().waste.get()), describe(*target->waste))
                << "seed " << seed;
            // The snapshot numbers its columns from 0, so tables[6] is table7.
            EXPECT_EQ(describe(*h.table().table7.get()), describe(*target->tables[6]))
                << "seed " << seed;
        }
    }
    EXPECT_GT(won, 0);
    std::cout << "hint-driven player games: " << won << " of " << GAMES << " won\n";
}
