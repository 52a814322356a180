/*
 * Answers two questions about a table: which move to suggest, and whether a useful one is left.
 * findHint returns the first match in a fixed order: column tops to foundations, runs between
 * columns, the waste top, then cards of the stock cycle. hasUsefulMove is a separate test, not a
 * shortcut for findHint: it looks at every card of waste and stock, but ignores their moves onto
 * columns. The two can therefore disagree.
 */
#include "engine/rules/HintRules.h"

#include "engine/rules/TableRules.h"

namespace engine::rules {
namespace {

// Cards are stored from the bottom up, so the first visible one is the base of the open run; null
// when the column is empty or fully hidden.
table::CardPtr firstOpenCard(const table::AbstractDeck& deck) {
    for (const auto& card : deck.cards) {
        if (card->visible.get()) {
            return card;
        }
    }
    return nullptr;
}

std::optional<Hint> columnTopToFoundation(const table::TableModel& table, const Columns& columns) {
    for (const auto& column : columns) {
        const auto top = column ? column->getLastCard() : nullptr;
        if (top && top->visible.get()) {
            if (auto foundation = TableRules::acceptingFoundation(table, top)) {
                return Hint{column, foundation, {top}};
            }
        }
    }
    return std::nullopt;
}

std::optional<Hint> columnRunToColumn(const Columns& columns) {
    for (const auto& source : columns) {
        if (!source)
            continue;
        const auto moving = firstOpenCard(*source);
        if (!moving)
            continue;
        // Two hidden and three open cards qualify, and so does a lone card. Four open cards with
        // none hidden don't, and then need a target of at least two cards.
        const bool uncovers = source->hasHiddenCard() || source->numCards() == 1;
        for (const auto& target : columns) {
            if (!target || target == source || !target->canAddLast(moving))
                continue;
            // A run that fills its whole column gains nothing on an empty or a
            // one-card column; a lone card is suggested wherever it fits.
            if (uncovers || target->numCards() > 1) {
                return Hint{source, target, source->openCards()};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Lists cards reached by going through the stock, the waste turned over, and the stock again. It
// picks the first card, then steps back from the end by CARDS_CNT.
table::CardList HintRules::stockCandidates(const table::TableModel& table) {
    const auto& stock = table.hiddenCardsDeck.get();
    const auto& waste = table.waste.get();
    table::CardList sequence;
    if (stock) {
        sequence.insert(sequence.end(), stock->cards.begin(), stock->cards.end());
    }
    if (waste) {
        sequence.insert(sequence.end(), waste->cards.items().rbegin(), waste->cards.items().rend());
    }
    if (stock) {
        sequence.insert(sequence.end(), stock->cards.begin(), stock->cards.end());
    }
    const std::size_t n = sequence.size();
    if (n == 0) {
        return {};
    }
    if (n <= CARDS_CNT) {
        return {sequence[0]};
    }
    table::CardList candidates{sequence[0]};
    // Integer division keeps the index from going below 0. If CARDS_CNT were 3, ten cards would
    // give indexes 0, 7, 4, 1, and nine would give 0, 6, 3, 0; the repeat only tests a card twice.
    for (std::size_t i = 1; i <= n / CARDS_CNT; ++i) {
        candidates.push_back(sequence[n - CARDS_CNT * i]);
    }
    return candidates;
}

std::optional<Hint> HintRules::findHint(const table::TableModel& table) {
    const Columns columns = TableRules::columns(table);
    if (auto hint = columnTopToFoundation(table, columns)) {
        return hint;
    }
    if (auto hint = columnRunToColumn(columns)) {
        return hint;
    }
    const auto& waste = table.waste.get();
    if (const auto top = waste ? waste->getLastCard() : nullptr) {
        if (auto foundation = TableRules::acceptingFoundation(table, top)) {
            return Hint{waste, foundation, {top}};
        }
        if (auto column = TableRules::acceptingColumn(table, top)) {
            return Hint{waste, column, {top}};
        }
    }
    const table::CardList candidates = stockCandidates(table);
    const auto& stock = table.hiddenCardsDeck.get();
    // Foundations are tried for all candidates before any column, so a later card that fits a
    // foundation wins over an earlier one that fits a column.
    for (const auto& candidate : candidates) {
        if (auto foundation = TableRules::acceptingFoundation(table, candidate)) {
            return Hint{stock, foundation, {candidate}};
        }
    }
    for (const auto& candidate : candidates) {
        if (auto column = TableRules::acceptingColumn(table, candidate)) {
            return Hint{stock, column, {candidate}};
        }
    }
    return std::nullopt;
}

bool HintRules::hasUsefulMove(const table::TableModel& table) {
    const Columns columns = TableRules::columns(table);
    for (const auto& column : columns) {
        const auto top = column ? column->getLastCard() : nullptr;
        if (top && top->visible.get() && TableRules::acceptingFoundation(table, top)) {
            return true;
        }
    }
    // Any card here counts, however deep it lies and whether or not stockCandidates would pick it.
    for (const table::AbstractDeck* deck :
         {static_cast<const table::AbstractDeck*>(table.waste.get().get()),
          static_cast<const table::AbstractDeck*>(table.hiddenCardsDeck.get().get())}) {
        if (!deck)
            continue;
        for (const auto& card : deck->cards) {
            if (TableRules::acceptingFoundation(table, card)) {
                return true;
            }
        }
    }
    // Only runs lying on hidden cards count, as moving one brings a new card into play; shifting a
    // fully open column doesn't.
    for (const auto& source : columns) {
        if (!source || !source->hasHiddenCard())
            continue;
        const auto moving = firstOpenCard(*source);
        if (moving && TableRules::acceptingColumn(table, moving, source.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::rules
