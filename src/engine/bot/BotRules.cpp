/*
 * Chooses and carries out the bot's actions without keeping any state: the count of turn-overs
 * belongs to the caller and is passed in by reference. decide() only picks an action, and the
 * table changes later through prepare(), turnWasteOver() or applyMove(). When decide() reports
 * Stuck, findJokerCard() and jokerTarget() together supply a move that the normal rules would not
 * allow, and applyMove() carries it out like any other.
 */
#include "engine/bot/BotRules.h"

#include <algorithm>
#include <array>

#include "engine/rules/TableRules.h"

namespace engine::bot {
namespace {

using rules::TableRules;

// Both tests are made column by column, so a foundation move from the first column comes before a
// flip in the third. Only top cards count here.
std::optional<BotDecision> columnTopOrFoundation(const table::TableModel& table,
                                                 const rules::Columns& columns) {
    for (const auto& column : columns) {
        const auto top = column ? column->getLastCard() : nullptr;
        if (!top)
            continue;
        if (!top->visible.get()) {
            return BotDecision{BotAction::TurnColumnTop, column, column, {top}};
        }
        if (auto foundation = TableRules::acceptingFoundation(table, top)) {
            return BotDecision{BotAction::TableToFoundation, column, foundation, {top}};
        }
    }
    return std::nullopt;
}

// Moves a column's whole face-up run or nothing: a run of 9, 8, 7 moves when another column
// accepts the 9, its bottom card.
std::optional<BotDecision> columnToColumn(const table::TableModel& table,
                                          const rules::Columns& columns) {
    // Sorted as a copy, because the caller's column order must stay. Face-down counts of 3, 0, 2,
    // 0 put the second and fourth columns first, then the third, then the first. A missing column
    // counts as 0 and is skipped below.
    std::array<table::TableDeckPtr, table::TableModel::COLUMN_COUNT> ordered = columns;
    // Fewest face-down cards first; ties keep the column order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        const std::size_t left = a ? a->numClosedCards() : 0;
        const std::size_t right = b ? b->numClosedCards() : 0;
        return left < right;
    });
    for (const auto& source : ordered) {
        if (!source)
            continue;
        const table::CardList open = source->openCards();
        if (open.empty())
            continue;
        // A king-based run that already fills its column gains nothing.
        if (!source->hasHiddenCard() && open.front()->value.get() == table::CardVO::KING)
            continue;
        if (auto target = TableRules::acceptingColumn(table, open.front(), source.get())) {
            return BotDecision{BotAction::TableToTable, source, target, open};
        }
    }
    return std::nullopt;
}

// Looks at each card of the deck, not just the top one, because a joker may pull a card from the
// middle. The owner is the shared pointer to the same deck, which the pick keeps as the source of
// its move.
void collectFoundationCards(const table::TableModel& table, const table::AbstractDeck& deck,
                            const table::DeckPtr& owner, bool faceUp, std::vector<JokerPick>& out) {
    for (const auto& card : deck.cards) {
        if (card->visible.get() == faceUp && TableRules::acceptingFoundation(table, card)) {
            out.push_back({card, owner});
        }
    }
}

}  // namespace

// Stock clicks and flips are not productive. If a stock click reset the turn-over count, the bot
// could draw through the same cards forever and never be stuck.
bool BotRules::isProductive(BotAction action) {
    switch (action) {
        case BotAction::TableToFoundation:
        case BotAction::WasteToFoundation:
        case BotAction::TableToTable:
        case BotAction::WasteToTable:
            return true;
        default:
            return false;
    }
}

// The order of the tests is the bot's strategy: win, column tops, waste to foundation, column to
// column, waste to column, and the stock only when nothing else applies. A later rule is tried
// only while no decision has been made.
BotDecision BotRules::decide(const table::TableModel& table, int& turnOvers) {
    if (TableRules::allFoundationsComplete(table)) {
        return {BotAction::Win, nullptr, nullptr, {}};
    }
    const rules::Columns columns = TableRules::columns(table);
    std::optional<BotDecision> decision = columnTopOrFoundation(table, columns);
    const auto& waste = table.waste.get();
    const auto wasteTop = waste ? waste->getLastCard() : nullptr;
    if (!decision && wasteTop) {
        if (auto foundation = TableRules::acceptingFoundation(table, wasteTop)) {
            decision = BotDecision{BotAction::WasteToFoundation, waste, foundation, {wasteTop}};
        }
    }
    if (!decision) {
        decision = columnToColumn(table, columns);
    }
    if (!decision && wasteTop) {
        if (auto column = TableRules::acceptingColumn(table, wasteTop)) {
            decision = BotDecision{BotAction::WasteToTable, waste, column, {wasteTop}};
        }
    }
    if (decision) {
        // A flip leaves the count as it is, neither raised nor reset.
        if (isProductive(decision->action)) {
            turnOvers = 0;
        }
        return *decision;
    }
    const auto& stock = table.hiddenCardsDeck.get();
    if (stock && !stock->empty()) {
        // Listed top first and added one by one, the cards change order on the waste: the stock's
        // old top card ends up below the one drawn after it.
        return {BotAction::StockClick, stock, waste, stock->getLastsCard(2)};
    }
    // With no productive move in between, the first and second visits to an empty stock turn the
    // waste over, and the third makes the count 3 and gives Stuck. An empty waste gives Stuck on
    // any visit.
    ++turnOvers;
    if (turnOvers <= MAX_TURN_OVERS && waste && !waste->empty()) {
        return {BotAction::StockReplace, waste, stock, waste->sliceCards()};
    }
    return {BotAction::Stuck, nullptr, nullptr, {}};
}

void BotRules::prepare(const BotDecision& decision) {
    if (decision.action == BotAction::TurnColumnTop || decision.action == BotAction::StockClick) {
        for (const auto& card : decision.cards) {
            card->visible.set(true);
        }
    }
}

// The old stock is dropped with whatever it holds, so this may run only when the stock is empty or
// missing, as decide() ensures for StockReplace. Deck pointers taken before the call no longer
// refer to the table's stock and waste.
void BotRules::turnWasteOver(table::TableModel& table) {
    const auto& waste = table.waste.get();
    table::CardList cards = waste ? waste->sliceCards() : table::CardList{};
    // The card drawn first lies lowest on the waste. Reversed, it comes last in the list, so the
    // new stock deals in the same order as before.
    std::reverse(cards.begin(), cards.end());
    for (const auto& card : cards) {
        card->visible.set(false);
    }
    table.hiddenCardsDeck.set(table::HiddenCardsDeck::create(std::move(cards)));
    table.waste.set(table::WasteDeck::create());
}

table::CardPtr BotRules::applyMove(const table::DeckPtr& source, const table::DeckPtr& target,
                                   const table::CardList& cards) {
    if (!source || !target) {
        return nullptr;
    }
    table::CardPtr placed;
    for (const auto& card : cards) {
        // A card that has left the source in the meantime is skipped, so it can't end up in two
        // decks.
        if (!source->removeCard(card)) {
            continue;
        }
        if (target->addLast(card)) {
            placed = card;
        } else {
            // A foundation that refuses the card must not lose it.
            source->addLasts({card});
            placed = nullptr;
        }
    }
    // This also uncovers the next card of a column, so an ordinary move from a column needs no
    // TurnColumnTop step after it.
    if (auto top = source->getLastCard()) {
        top->visible.set(true);
    }
    // A non-null result tells AIPlayCommand to award points, so moves to columns and the waste
    // return null.
    return TableRules::isFoundation(*target) ? placed : nullptr;
}

// Searches in tiers, and a later tier counts only when the earlier ones gave nothing: face-down
// column cards that fit a foundation, then such cards in the stock, then face-up ones in the waste
// and in the columns. If no card fits, any face-down column card will do. Nothing is returned when
// the columns hide no card either.
std::optional<JokerPick> BotRules::findJokerCard(const table::TableModel& table,
                                                 frame::core::utils::RandomSource& random) {
    const rules::Columns columns = TableRules::columns(table);
    std::vector<JokerPick> candidates;
    for (const auto& column : columns) {
        if (column && column->hasHiddenCard()) {
            collectFoundationCards(table, *column, column, false, candidates);
        }
    }
    if (candidates.empty() && table.hiddenCardsDeck.get()) {
        collectFoundationCards(table, *table.hiddenCardsDeck.get(), table.hiddenCardsDeck.get(),
                               false, candidates);
    }
    if (candidates.empty() && table.waste.get()) {
        collectFoundationCards(table, *table.waste.get(), table.waste.get(), true, candidates);
    }
    if (candidates.empty()) {
        for (const auto& column : columns) {
            if (column)
                collectFoundationCards(table, *column, column, true, candidates);
        }
    }
    if (!candidates.empty()) {
        return candidates[pickIndex(random, candidates.size())];
    }
    std::vector<table::TableDeckPtr> hidden;
    for (const auto& column : columns) {
        if (column && column->hasHiddenCard())
            hidden.push_back(column);
    }
    if (hidden.empty()) {
        return std::nullopt;
    }
    // The column is drawn first and the card second, so with 1 and 4 face-down cards in two
    // columns the single card has a chance of 1 in 2, not 1 in 5.
    const auto& column = hidden[pickIndex(random, hidden.size())];
    auto card = column->getRandomClosedCard(
        [&random](std::size_t count) { return pickIndex(random, count); });
    if (!card) {
        return std::nullopt;
    }
    return JokerPick{card, column};
}

// Even a card that fits a foundation goes to a column or the waste, where the normal rules can
// play it from the top in a later step. A card picked from the waste may get the waste as its
// target, and applyMove then lifts it to the top.
table::DeckPtr BotRules::jokerTarget(const table::TableModel& table, const JokerPick& pick) {
    if (auto column = TableRules::acceptingColumn(table, pick.card, pick.deck.get())) {
        return column;
    }
    return table.waste.get();
}

std::size_t BotRules::pickIndex(frame::core::utils::RandomSource& random, std::size_t count) {
    if (count == 0) {
        return 0;
    }
    auto index = static_cast<std::size_t>(random.next() * static_cast<double>(count));
    // A count of 5 and a roll of 0.7 give 3.5, cut to 3. The bound covers a product that reaches
    // the count, which would index past the end.
    return index < count ? index : count - 1;
}

// Cards on the foundations don't count, because a joker is never taken from there.
bool BotRules::holdsAnyCard(const table::TableModel& table) {
    for (const auto& column : TableRules::columns(table)) {
        if (column && !column->empty())
            return true;
    }
    return (table.hiddenCardsDeck.get() && !table.hiddenCardsDeck.get()->empty()) ||
           (table.waste.get() && !table.waste.get()->empty());
}

}  // namespace engine::bot
