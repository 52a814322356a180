// The bot's greedy rules on its own table, free of the game model: which
// action one step takes, how a chosen move is applied, and where a joker card
// comes from. BasicSolitaireSolver and AIPlayCommand drive them.
#pragma once

#include <optional>

#include "engine/table/TableModel.h"
#include "frame/core/utils/RandomSource.h"

namespace engine::bot {

enum class BotAction {
    Win,
    TurnColumnTop,  // a column's face-down top card is turned; no move
    TableToFoundation,
    WasteToFoundation,
    TableToTable,
    WasteToTable,
    StockClick,    // the top two stock cards go to the waste
    StockReplace,  // the waste is turned over into a new stock; no move
    Stuck,
};

struct BotDecision {
    BotAction action = BotAction::Stuck;
    table::DeckPtr source;
    table::DeckPtr target;
    // Bottom first as they lie in the source; a stock click lists the top
    // card first.
    table::CardList cards;
};

struct JokerPick {
    table::CardPtr card;
    table::DeckPtr deck;
};

class BotRules {
public:
    // At most this many turn-overs of the waste follow each other without a
    // productive move; the next visit to an empty stock is stuck.
    static constexpr int MAX_TURN_OVERS = 2;

    // The first rule that applies. It changes nothing on the table, but
    // counts a visit to an empty stock in turnOvers and resets it on a
    // productive move.
    static BotDecision decide(const table::TableModel& table, int& turnOvers);
    static bool isProductive(BotAction action);

    // Turns the decision's card face up (TurnColumnTop) or the stock's top
    // cards face up (StockClick); nothing for other actions.
    static void prepare(const BotDecision& decision);
    // The waste's cards, face down and in reverse order, become a new stock,
    // and a new empty waste replaces the waste.
    static void turnWasteOver(table::TableModel& table);
    // Moves each card (that very object, wherever it lies in the source) onto
    // the target by its addLast, then turns the source's new top card face
    // up. Returns the last card moved when the target is a foundation that
    // took it, else null.
    static table::CardPtr applyMove(const table::DeckPtr& source, const table::DeckPtr& target,
                                    const table::CardList& cards);

    static std::optional<JokerPick> findJokerCard(const table::TableModel& table,
                                                  frame::core::utils::RandomSource& random);
    // The first column other than the card's deck that accepts it, else the
    // waste.
    static table::DeckPtr jokerTarget(const table::TableModel& table, const JokerPick& pick);
    static bool holdsAnyCard(const table::TableModel& table);
    // An index below count drawn uniformly; 0 for a count of 0.
    static std::size_t pickIndex(frame::core::utils::RandomSource& random, std::size_t count);
};

}  // namespace engine::bot
