// The ordered 52-card deck and the seeded shuffle of the deal. Both work on
// the shared Rndm, so a deal from one seed is the same on every device.
#pragma once

#include <cstdint>

#include "engine/table/CardVO.h"

namespace engine::deal {

class CardsArrayGenerator {
public:
    // Sets the generator's seed, builds the ordered deck (value-major, suits
    // hearts, diamonds, clubs, spades; all face down) and shuffles it when
    // asked to.
    static table::CardList generate52CardsSequence(bool shuffle = true, std::uint32_t seed = 0);
    // The cards of the list in shuffled order; the list is left empty.
    static table::CardList shuffle(table::CardList& list);
    static table::CardList orderedDeck();
};

}  // namespace engine::deal
