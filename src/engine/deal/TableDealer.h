// Deals one Klondike table from a seed, the same on every device: seven
// columns taken off the end of the shuffled list (top card face up), the
// remaining 24 cards as the stock.
#pragma once

#include <cstdint>

#include "engine/table/TableModel.h"

namespace engine::deal {

struct Deal {
    table::TableModelPtr table;
    // The shuffled list before dealing, the order announced to the room.
    table::CardList sequence;
};

class TableDealer {
public:
    // The tutorial deals the ordered deck (its seed is 0) and shuffles
    // columns 3 to 7 and the stock from this seed.
    static constexpr std::uint32_t TUTORIAL_SEED = 245689;

    static Deal deal(std::uint32_t seed, bool tutorial = false);
};

}  // namespace engine::deal
