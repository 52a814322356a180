// The move the idle hint suggests, by a fixed order of priority, and the
// no-more-moves test of the stuck check.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/table/TableModel.h"

namespace engine::rules {

struct Hint {
    table::DeckPtr source;
    table::DeckPtr target;
    table::CardList cards;
};

class HintRules {
public:
    // The number of cards one tap on the stock draws (the screen's
    // WasteDeckView::CARDS_CNT); the look-ahead steps by it.
    static constexpr std::size_t CARDS_CNT = 2;

    static std::optional<Hint> findHint(const table::TableModel& table);
    // The stock look-ahead's candidates in the order they are tried.
    static table::CardList stockCandidates(const table::TableModel& table);
    // True when the table still has a useful move: a column top, a waste or
    // stock card for a foundation, or a column run that uncovers a card.
    static bool hasUsefulMove(const table::TableModel& table);
};

}  // namespace engine::rules
