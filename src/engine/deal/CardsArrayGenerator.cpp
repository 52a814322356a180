#include "engine/deal/CardsArrayGenerator.h"

#include <cmath>
#include <cstddef>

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
    table::CardList result;
    result.reserve(list.size());
    while (!list.empty()) {
        // The index is floor(length × r) in doubles, exactly as every device
        // computes it; r < 1, so it is always inside the list.
        const double r = generator.random();
        auto index = static_cast<std::size_t>(std::floor(static_cast<double>(list.size()) * r));
        if (index >= list.size()) {
            index = list.size() - 1;
        }
        result.push_back(std::move(list[index]));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

}  // namespace engine::deal
