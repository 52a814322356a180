// The base of every deck: an ordered, observable list of cards whose last
// card is the top, guarded by the rule operations each deck kind overrides.
// Every rule test of the game (tap-to-move, drag and drop, auto-play, hint,
// stuck check, joker search, bot) goes through these operations.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/table/CardVO.h"
#include "platform/bind/Bindable.h"
#include "platform/bind/ObservableList.h"

namespace engine::table {

enum class DeckKind { Abstract, Table, Foundation, Waste, HiddenCards };

class AbstractDeck;
using DeckPtr = std::shared_ptr<AbstractDeck>;

class AbstractDeck {
public:
    explicit AbstractDeck(CardList cards = {});
    virtual ~AbstractDeck() = default;
    AbstractDeck(const AbstractDeck&) = delete;
    AbstractDeck& operator=(const AbstractDeck&) = delete;

    virtual DeckKind kind() const { return DeckKind::Abstract; }

    // Index 0 is the bottom card, the last element the top card.
    platform::bind::ObservableList<CardPtr> cards;
    // The face-up column card the player tapped last (null for a face-down
    // one); the tap-to-move moves the run that begins at it.
    platform::bind::Bindable<CardPtr> currentCard;

    // Top card, or null when empty.
    CardPtr getLastCard() const;
    // Bottom card, or null when empty.
    CardPtr getFirstCard() const;
    // The last n cards (all when there are fewer), top card first.
    CardList getLastsCard(std::size_t n = 1) const;

    // The top card when canRemoveLastCard() allows, else null and no change.
    CardPtr removeLastCard();
    // Removes min(n, size) cards from the top without any rule test.
    void removeLastCards(std::size_t n);
    // The bottom card when canRemoveFirstCard() allows, else null.
    CardPtr removeFirstCard();
    // Inserts at the bottom when canAddFirst(card) allows; true when added.
    bool addFirst(const CardPtr& card);
    // Appends when canAddLast(card) allows; true when added. A column
    // appends without the test.
    virtual bool addLast(const CardPtr& card);
    // Appends the whole list in its order without any rule test, as one
    // change of the card list.
    void addLasts(const CardList& list);

    std::size_t numCards() const { return cards.size(); }
    bool empty() const { return cards.empty(); }
    // The same card objects, bottom first.
    CardList sliceCards() const { return cards.items(); }
    // Clones of the cards, bottom first.
    CardList cloneCards() const;
    // A new deck of the same kind holding cloneCards(); a foundation keeps
    // its suit.
    virtual DeckPtr clone() const;

    // Removes that very card object wherever it lies; false when absent.
    bool removeCard(const CardPtr& card);
    // True when a card of the deck equals the given one (value and suit).
    bool containsCard(const CardVO& card) const;
    bool containsCard(const CardPtr& card) const { return card && containsCard(*card); }
    // The position of that very card object, or -1.
    int indexOfCard(const CardPtr& card) const;

    // The face-up cards, bottom to top.
    CardList openCards() const;
    std::size_t numClosedCards() const;
    bool hasHiddenCard() const { return numClosedCards() > 0; }

    virtual bool canRemoveLastCard() const;
    virtual bool canRemoveFirstCard() const;
    virtual bool canAddFirst(const CardPtr& card) const;
    virtual bool canAddLast(const CardPtr& card) const;

protected:
    void appendUnchecked(const CardPtr& card) { cards.push_back(card); }
};

}  // namespace engine::table
