/*
 * Implements the shared card list behind the deck kinds. The single-card operations ask the
 * virtual can... tests first, so a subclass changes their outcome by overriding a test; the bulk
 * operations change the list directly. Searches by pointer find one particular card object,
 * whereas containsCard matches any card of equal value and suit. Scans read each card without a
 * null test, so the list must hold no null entries.
 */
#include "engine/table/AbstractDeck.h"

#include <algorithm>

namespace engine::table {

AbstractDeck::AbstractDeck(CardList initial) : cards(std::move(initial)) {}

CardPtr AbstractDeck::getLastCard() const {
    return cards.empty() ? nullptr : cards.items().back();
}

CardPtr AbstractDeck::getFirstCard() const {
    return cards.empty() ? nullptr : cards.items().front();
}

CardList AbstractDeck::getLastsCard(std::size_t n) const {
    const auto& items = cards.items();
    const std::size_t count = std::min(n, items.size());
    // Reverse iterators put the top first: from 9, 8, 7 with n = 2 the result is {7, 8}. Passing
    // that to addLasts would turn the order round.
    return CardList(items.rbegin(), items.rbegin() + static_cast<std::ptrdiff_t>(count));
}

CardPtr AbstractDeck::removeLastCard() {
    if (!canRemoveLastCard()) {
        return nullptr;
    }
    return cards.removeAt(cards.size() - 1);
}

void AbstractDeck::removeLastCards(std::size_t n) {
    // The count is fixed before the loop because the list shrinks with each removal.
    const std::size_t count = std::min(n, cards.size());
    for (std::size_t i = 0; i < count; ++i) {
        cards.removeAt(cards.size() - 1);
    }
}

CardPtr AbstractDeck::removeFirstCard() {
    if (!canRemoveFirstCard()) {
        return nullptr;
    }
    return cards.removeAt(0);
}

bool AbstractDeck::addFirst(const CardPtr& card) {
    if (!card || !canAddFirst(card)) {
        return false;
    }
    cards.insert(0, card);
    return true;
}

bool AbstractDeck::addLast(const CardPtr& card) {
    if (!card || !canAddLast(card)) {
        return false;
    }
    appendUnchecked(card);
    return true;
}

void AbstractDeck::addLasts(const CardList& list) {
    if (list.empty()) {
        return;
    }
    // Working on a copy lets the list be replaced in one assign at the end. Null entries are
    // dropped here, which keeps the list free of them.
    CardList joined = cards.items();
    for (const auto& card : list) {
        if (card) {
            joined.push_back(card);
        }
    }
    cards.assign(std::move(joined));
}

CardList AbstractDeck::cloneCards() const {
    CardList copies;
    copies.reserve(cards.size());
    for (const auto& card : cards) {
        copies.push_back(card->clone());
    }
    return copies;
}

DeckPtr AbstractDeck::clone() const {
    // The result is a plain deck whose kind() is Abstract, so a subclass must override this to
    // keep its kind. currentCard is not carried over.
    return std::make_shared<AbstractDeck>(cloneCards());
}

bool AbstractDeck::removeCard(const CardPtr& card) {
    return card && cards.remove(card);
}

bool AbstractDeck::containsCard(const CardVO& card) const {
    return std::any_of(cards.begin(), cards.end(),
                       [&](const CardPtr& c) { return c->equals(card); });
}

int AbstractDeck::indexOfCard(const CardPtr& card) const {
    const auto& items = cards.items();
    // Shared pointers compare by address, so a clone of a card in the deck gives -1.
    auto it = std::find(items.begin(), items.end(), card);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

CardList AbstractDeck::openCards() const {
    CardList open;
    for (const auto& card : cards) {
        if (card->visible.get()) {
            open.push_back(card);
        }
    }
    return open;
}

std::size_t AbstractDeck::numClosedCards() const {
    return static_cast<std::size_t>(std::count_if(
        cards.begin(), cards.end(), [](const CardPtr& c) { return !c->visible.get(); }));
}

bool AbstractDeck::canRemoveLastCard() const {
    return !cards.empty();
}

bool AbstractDeck::canRemoveFirstCard() const {
    return !cards.empty();
}

bool AbstractDeck::canAddFirst(const CardPtr&) const {
    return true;
}

bool AbstractDeck::canAddLast(const CardPtr&) const {
    return true;
}

}  // namespace engine::table
