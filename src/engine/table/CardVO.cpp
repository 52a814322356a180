/*
 * Derives a card's colour, text, copies and fitting neighbours from its value and suit numbers.
 * The static helpers work on bare numbers; the instance methods pass them the current bindable
 * values at each call, so nothing is cached and value 12 with suit 3 reads "Q♠".
 */
#include "engine/table/CardVO.h"

namespace engine::table {

CardVO::CardVO(std::int32_t value, std::int32_t suit, bool visible)
    : value(value), suit(suit), visible(visible), wasOpen(false) {}

std::string_view CardVO::suitColor(std::int32_t suit) {
    // Any number other than hearts or diamonds counts as black, even one for which suitSign gives
    // "?".
    return (suit == HEARTS || suit == DIAMONDS) ? RED : BLACK;
}

std::string CardVO::valueName(std::int32_t value) {
    switch (value) {
        case JACK:
            return "J";
        case QUEEN:
            return "Q";
        case KING:
            return "K";
        case ACE:
            return "A";
        default:
            return std::to_string(value);
    }
}

std::string_view CardVO::suitSign(std::int32_t suit) {
    switch (suit) {
        case HEARTS:
            return "\u2665";
        case DIAMONDS:
            return "\u2666";
        case CLUBS:
            return "\u2663";
        case SPADES:
            return "\u2660";
        default:
            return "?";
    }
}

std::string_view CardVO::color() const {
    return suitColor(suit.get());
}

std::string CardVO::cardName() const {
    return valueName(value.get()) + std::string(suitSign(suit.get()));
}

std::string CardVO::toString() const {
    return "[Card: " + cardName() + "]";
}

CardPtr CardVO::clone() const {
    return create(value.get(), suit.get(), visible.get());
}

bool CardVO::equals(const CardVO& other) const {
    return suit.get() == other.suit.get() && value.get() == other.value.get();
}

CardList CardVO::cardsThatFit() const {
    const std::int32_t v = value.get();
    // The ace needs its own test: as 14 it would otherwise ask for kings. A two would ask for
    // value 1, which no card constant has.
    if (v <= TWO || v == ACE) {
        return {};
    }
    // A red 10 gives the black nines, and a king, 13, gives queens.
    if (isRed()) {
        return {create(v - 1, SPADES, true), create(v - 1, CLUBS, true)};
    }
    return {create(v - 1, HEARTS, true), create(v - 1, DIAMONDS, true)};
}

}  // namespace engine::table
