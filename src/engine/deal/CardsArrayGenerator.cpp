#include "engine/deal/CardsArrayGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/deal/Rndm.h"

namespace engine::deal {

table::CardList CardsArrayGenerator::orderedDeck() {
    table::CardList deck;
    deck.reserve(52);
    for (std::int32_t value = table::CardVO::TWO; value <= table::CardVO::ACE; ++value) {
        for (std::int32_t suit = table::CardVO::HEARTS; suit <= table::CardVO::SPADES; ++suit) {
            deck.push_back(table::CardVO::create(value, suit, false));
        }
    }
    return deck;
}

table::CardList CardsArrayGenerator::generate52CardsSequence(bool shuffle, std::uint32_t seed) {
    Rndm::instance().setSeed(seed);
    table::CardList deck = orderedDeck();
    return shuffle ? CardsArrayGenerator::shuffle(deck) : deck;
}

table::CardList CardsArrayGenerator::shuffle(table::CardList& list) {
    Rndm& generator = Rndm::instance();
    // The draw works on positions, not on the cards: taking a position out
    // of a small array of them moves bytes, where erasing from the card list
    // would move shared pointers. The order drawn is the same.
    const std::size_t size = list.size();
    std::array<std::uint32_t, 64> small{};
    std::vector<std::uint32_t> large;
    std::uint32_t* positions = small.data();
    if (size > small.size()) {
        large.resize(size);
        positions = large.data();
    }
    for (std::size_t i = 0; i < size; ++i) {
        positions[i] = static_cast<std::uint32_t>(i);
    }
    table::CardList result;
    result.reserve(size);
    for (std::size_t remaining = size; remaining > 0; --remaining) {
        // The index is floor(length × r) in doubles, exactly as every device
        // computes it; r < 1, so it is always inside the list.
        const double r = generator.random();
        auto index = static_cast<std::size_t>(std::floor(static_cast<double>(remaining) * r));
        if (index >= remaining) {
            index = remaining - 1;
        }
        result.push_back(std::move(list[positions[index]]));
        std::copy(positions + index + 1, positions + remaining, positions + index);
    }
    list.clear();
    return result;
}

}  // namespace engine::deal
