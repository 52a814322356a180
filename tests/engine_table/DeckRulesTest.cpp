/*
 * Checks which cards each kind of deck accepts, gives back, finds and announces. A parameterised
 * suite asks canAddLast about one card and one freshly built deck per row, while the plain tests
 * carry out real additions, removals, clones and lookups. Asking and adding are separate steps:
 * some decks enforce their rule inside addLast, and a column leaves that to its caller. Card lists
 * run from bottom to top throughout, so the last element is the card on top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/table/AbstractDeck.h"
#include "engine/table/FoundationDeck.h"
#include "engine/table/HiddenCardsDeck.h"
#include "engine/table/TableDeck.h"
#include "engine/table/WasteDeck.h"

using namespace engine::table;

namespace {

CardPtr up(int value, int suit) {
    return CardVO::create(value, suit, true);
}
CardPtr down(int value, int suit) {
    return CardVO::create(value, suit, false);
}

// One row of the rule table. The deck is a factory rather than a finished deck, so it is built
// inside the running test, while the card is created once when the table itself is built.
struct AddLastCase {
    // Serves as failure text and, after cleaning, as the test's name. Two rows must therefore
    // still differ once their punctuation and spaces have become underscores.
    std::string name;
    std::function<DeckPtr()> deck;
    CardPtr card;
    bool accepted;
};

class CanAddLast : public ::testing::TestWithParam<AddLastCase> {};

// Only asks the question and adds nothing. The card and the deck's top may both be null, so the
// message checks each before calling toString.
TEST_P(CanAddLast, FollowsTheDeckKindsRule) {
    const auto& c = GetParam();
    const DeckPtr deck = c.deck();
    EXPECT_EQ(deck->canAddLast(c.card), c.accepted)
        << c.name << ": " << (c.card ? c.card->toString() : "no card") << " on a deck topped by "
        << (deck->getLastCard() ? deck->getLastCard()->toString() : "nothing");
}

DeckPtr column(CardList cards) {
    return TableDeck::create(std::move(cards));
}
DeckPtr spades(CardList cards) {
    return FoundationDeck::create(CardVO::SPADES, std::move(cards));
}

// Columns go down by one in alternating colours and start with a king; foundations go up by one in
// their own suit and start with the ace. An empty column takes a king even when it is face down,
// but a face-down card on top blocks everything. The ace is special in columns: it goes on
// nothing, not even a two, and takes nothing, not even a king.
INSTANTIATE_TEST_SUITE_P(
    Rules, CanAddLast,
    ::testing::Values(
        // Columns.
        AddLastCase{"king never goes on an ace",
                    [] { return column({up(CardVO::ACE, CardVO::HEARTS)}); },
                    up(CardVO::KING, CardVO::SPADES), false},
        AddLastCase{"red queen on black king",
                    [] { return column({up(CardVO::KING, CardVO::CLUBS)}); },
                    up(CardVO::QUEEN, CardVO::DIAMONDS), true},
        AddLastCase{"same colour refused", [] { return column({up(CardVO::KING, CardVO::CLUBS)}); },
                    up(CardVO::QUEEN, CardVO::SPADES), false},
        AddLastCase{"two lower refused", [] { return column({up(CardVO::KING, CardVO::CLUBS)}); },
                    up(CardVO::JACK, CardVO::HEARTS), false},
        AddLastCase{"one higher refused", [] { return column({up(CardVO::QUEEN, CardVO::CLUBS)}); },
                    up(CardVO::KING, CardVO::HEARTS), false},
        AddLastCase{"face-down top refuses all",
                    [] { return column({down(CardVO::KING, CardVO::CLUBS)}); },
                    up(CardVO::QUEEN, CardVO::HEARTS), false},
        AddLastCase{"empty takes king of hearts", [] { return column({}); },
                    up(CardVO::KING, CardVO::HEARTS), true},
        AddLastCase{"empty takes king of spades", [] { return column({}); },
                    down(CardVO::KING, CardVO::SPADES), true},
        AddLastCase{"empty refuses queen", [] { return column({}); },
                    up(CardVO::QUEEN, CardVO::HEARTS), false},
        AddLastCase{"empty refuses ace", [] { return column({}); }, up(CardVO::ACE, CardVO::HEARTS),
                    false},
        AddLastCase{"two on a three", [] { return column({up(3, CardVO::HEARTS)}); },
                    up(2, CardVO::CLUBS), true},
        AddLastCase{"ace not on a two", [] { return column({up(2, CardVO::HEARTS)}); },
                    up(CardVO::ACE, CardVO::CLUBS), false},
        AddLastCase{"column refuses no card", [] { return column({}); }, nullptr, false},
        // Foundations.
        AddLastCase{"spades ace alone takes the two",
                    [] { return spades({up(CardVO::ACE, CardVO::SPADES)}); }, up(2, CardVO::SPADES),
                    true},
        AddLastCase{"spades ace alone refuses the three",
                    [] { return spades({up(CardVO::ACE, CardVO::SPADES)}); }, up(3, CardVO::SPADES),
                    false},
        AddLastCase{"empty spades refuses ace of hearts", [] { return spades({}); },
                    up(CardVO::ACE, CardVO::HEARTS), false},
        AddLastCase{"empty spades takes ace of spades", [] { return spades({}); },
                    up(CardVO::ACE, CardVO::SPADES), true},
        AddLastCase{"empty spades refuses the two", [] { return spades({}); },
                    up(2, CardVO::SPADES), false},
        AddLastCase{"spades grows by one",
                    [] {
                        // The ace is the bottom card and the two is on top, so the next card is
                        // judged against the two: the three fits, and in the following row the
                        // four does not.
                        return spades({up(CardVO::ACE, CardVO::SPADES), up(2, CardVO::SPADES)});
                    },
                    up(3, CardVO::SPADES), true},
        AddLastCase{"spades refuses a gap",
                    [] {
                        return spades({up(CardVO::ACE, CardVO::SPADES), up(2, CardVO::SPADES)});
                    },
                    up(4, CardVO::SPADES), false},
        AddLastCase{"spades refuses another suit",
                    [] { return spades({up(CardVO::ACE, CardVO::SPADES)}); }, up(2, CardVO::CLUBS),
                    false},
        AddLastCase{"queen then king",
                    [] {
                        // The ace is put in by hand because the loop starts at two. The run then
                        // climbs to the queen, which leaves the king as the one card that can
                        // follow.
                        CardList run{up(CardVO::ACE, CardVO::SPADES)};
                        for (int v = 2; v <= CardVO::QUEEN; ++v) {
                            run.push_back(up(v, CardVO::SPADES));
                        }
                        return spades(run);
                    },
                    up(CardVO::KING, CardVO::SPADES), true},
        // Waste, stock and the base.
        AddLastCase{"waste takes anything", [] { return WasteDeck::create(); },
                    up(7, CardVO::HEARTS), true},
        AddLastCase{"stock takes nothing", [] { return HiddenCardsDeck::create(); },
                    down(7, CardVO::HEARTS), false},
        AddLastCase{"base takes anything", [] { return std::make_shared<AbstractDeck>(); },
                    up(7, CardVO::HEARTS), true}),
    [](const ::testing::TestParamInfo<AddLastCase>& info) {
        // Googletest accepts only letters, digits and underscores in these names, so "face-down
        // top refuses all" becomes "face_down_top_refuses_all". The work is done on a copy, which
        // leaves the row's own text intact for failure messages.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum has undefined behaviour for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// A refused removal returns null instead of a card, so a caller has to test the result before
// moving it elsewhere.
TEST(DeckOperations, FoundationNeverGivesACardBack) {
    auto foundation = FoundationDeck::create(CardVO::SPADES, {up(CardVO::ACE, CardVO::SPADES)});
    EXPECT_EQ(foundation->removeLastCard(), nullptr);
    EXPECT_EQ(foundation->removeFirstCard(), nullptr);
    EXPECT_EQ(foundation->numCards(), 1u) << "a refused removal must leave the foundation whole";
}

// The stock gets its cards through create, not through addLast. Its top card can be drawn, but the
// bottom one is refused even though a card is there.
TEST(DeckOperations, StockNeverTakesACardThroughAddLast) {
    auto stock = HiddenCardsDeck::create({down(5, CardVO::CLUBS)});
    EXPECT_FALSE(stock->addLast(down(6, CardVO::CLUBS)));
    EXPECT_EQ(stock->numCards(), 1u);
    EXPECT_EQ(stock->removeFirstCard(), nullptr);
    ASSERT_NE(stock->removeLastCard(), nullptr) << "the stock's top card is drawn from it";
}

// A black queen does not fit on a black king, yet addLast stores it and returns true. Code that
// moves cards by the rules must therefore call canAddLast first; the return value of a column's
// addLast does not tell whether the move was legal.
TEST(DeckOperations, ColumnAppendsEvenARefusedCard) {
    auto column = TableDeck::create({up(CardVO::KING, CardVO::CLUBS)});
    auto same = up(CardVO::QUEEN, CardVO::SPADES);
    ASSERT_FALSE(column->canAddLast(same));
    EXPECT_TRUE(column->addLast(same));
    EXPECT_EQ(column->getLastCard(), same);
}

// Taking from the bottom and adding at the bottom are separate permissions. The waste allows the
// first and refuses the second, the base deck allows adding at the bottom, and a column refuses to
// give its bottom card even when it holds one.
TEST(DeckOperations, OnlyTheBaseAndTheWasteGiveTheirBottomCard) {
    auto waste = WasteDeck::create({up(2, CardVO::HEARTS), up(3, CardVO::HEARTS)});
    auto bottom = waste->getFirstCard();
    // The bottom card was read beforehand, so this pointer comparison proves that the very same
    // object comes out.
    EXPECT_EQ(waste->removeFirstCard(), bottom);
    EXPECT_EQ(TableDeck::create({up(2, CardVO::HEARTS)})->removeFirstCard(), nullptr);
    EXPECT_FALSE(WasteDeck::create()->addFirst(up(2, CardVO::HEARTS)));
    AbstractDeck base;
    EXPECT_TRUE(base.addFirst(up(2, CardVO::HEARTS)));
    EXPECT_EQ(WasteDeck::create()->removeFirstCard(), nullptr) << "an empty waste has no bottom";
}

// The result is reversed compared with the deck: for a, b, c from bottom to top, asking for two
// gives c, then b. Without an argument one card is returned, and asking for more than there are
// gives a shorter list, not nulls.
TEST(DeckOperations, GetLastsCardGivesTopFirstAndStopsAtTheBottom) {
    auto a = down(2, CardVO::HEARTS), b = down(3, CardVO::HEARTS), c = down(4, CardVO::HEARTS);
    auto single = WasteDeck::create({a});
    EXPECT_EQ(single->getLastsCard(2), (CardList{a}));
    auto stock = HiddenCardsDeck::create({a, b, c});
    EXPECT_EQ(stock->getLastsCard(2), (CardList{c, b}));
    EXPECT_EQ(stock->getLastsCard(), (CardList{c}));
    EXPECT_TRUE(HiddenCardsDeck::create()->getLastsCard(2).empty());
}

TEST(DeckOperations, RemoveLastCardsTakesAtMostWhatThereIs) {
    auto column = TableDeck::create({up(5, CardVO::HEARTS), up(4, CardVO::CLUBS)});
    // Asking for five of two cards empties the column. On an empty deck both end getters give
    // null, so callers can probe without checking the count.
    column->removeLastCards(5);
    EXPECT_EQ(column->numCards(), 0u);
    EXPECT_EQ(column->getLastCard(), nullptr);
    EXPECT_EQ(column->getFirstCard(), nullptr);
}

// The two lookups answer different questions. Use containsCard to learn whether a nine of clubs is
// present, and removeCard when holding the exact object from the deck.
TEST(DeckOperations, RemoveCardGoesByIdentityContainsCardByValue) {
    auto card = down(9, CardVO::CLUBS);
    auto column = TableDeck::create({down(3, CardVO::HEARTS), card, up(8, CardVO::HEARTS)});
    // Same value and suit as card, but a different object and the other face, so each kind of
    // comparison gives its own answer.
    auto twin = up(9, CardVO::CLUBS);
    EXPECT_TRUE(column->containsCard(twin)) << "containsCard ignores the face and the object";
    EXPECT_FALSE(column->removeCard(twin)) << "an equal copy is not the card in the deck";
    EXPECT_EQ(column->numCards(), 3u);
    EXPECT_TRUE(column->removeCard(card));
    EXPECT_EQ(column->numCards(), 2u);
    // The deck's one nine of clubs is gone by now, so the lookup by value fails too.
    EXPECT_FALSE(column->containsCard(twin));
}

// The two lowest cards are face down and the two above them face up. Open cards come back in deck
// order, and sliceCards without arguments gives the whole column.
TEST(DeckOperations, OpenAndClosedCardsOfAColumn) {
    auto c1 = down(3, CardVO::HEARTS), c2 = down(9, CardVO::CLUBS), c3 = up(8, CardVO::HEARTS),
         c4 = up(7, CardVO::SPADES);
    auto column = TableDeck::create({c1, c2, c3, c4});
    EXPECT_EQ(column->openCards(), (CardList{c3, c4}));
    EXPECT_EQ(column->numClosedCards(), 2u);
    EXPECT_TRUE(column->hasHiddenCard());
    EXPECT_EQ(column->sliceCards(), (CardList{c1, c2, c3, c4}));
}

// The random source is passed in as a function that receives the number of candidates and returns
// an index, which makes the choice predictable here. With two face-down cards pickLast returns 1,
// and that is c2.
TEST(DeckOperations, RandomClosedCardIsAFaceDownCardOfTheColumn) {
    auto c1 = down(3, CardVO::HEARTS), c2 = down(9, CardVO::CLUBS);
    auto column = TableDeck::create({c1, c2, up(8, CardVO::HEARTS)});
    std::size_t seenCount = 0;
    auto pickLast = [&](std::size_t count) {
        seenCount = count;
        return count - 1;
    };
    EXPECT_EQ(column->getRandomClosedCard(pickLast), c2);
    EXPECT_EQ(seenCount, 2u) << "the pick must choose among the face-down cards only";
    // With no face-down card in the column the answer is null, so callers must be ready for no
    // card at all.
    EXPECT_EQ(TableDeck::create({up(8, CardVO::HEARTS)})->getRandomClosedCard(pickLast), nullptr);
    EXPECT_EQ(column->getRandomClosedCard([](std::size_t) { return 99u; }), nullptr)
        << "an out-of-range pick gives no card rather than reading past the end";
}

// clone returns the general deck pointer, so the cast is needed to reach suit. It also proves that
// the copy kept its real class and did not turn into a plain deck.
TEST(DeckClone, CopiesKindSuitAndFacesButNoCardObject) {
    auto ace = up(CardVO::ACE, CardVO::CLUBS);
    auto foundation = FoundationDeck::create(CardVO::CLUBS, {ace});
    DeckPtr copy = foundation->clone();
    auto typed = std::dynamic_pointer_cast<FoundationDeck>(copy);
    ASSERT_NE(typed, nullptr) << "a foundation clones into a foundation";
    EXPECT_EQ(typed->suit(), CardVO::CLUBS);
    ASSERT_EQ(typed->numCards(), 1u);
    // Pointers are compared here: the clone needs its own card objects, or turning a card in one
    // deck would turn it in the other.
    EXPECT_NE(typed->getLastCard(), ace);
    EXPECT_TRUE(typed->getLastCard()->visible.get());
    EXPECT_EQ(std::dynamic_pointer_cast<TableDeck>(TableDeck::create()->clone())->kind(),
              DeckKind::Table);
    EXPECT_EQ(WasteDeck::create()->clone()->kind(), DeckKind::Waste);
    EXPECT_EQ(HiddenCardsDeck::create()->clone()->kind(), DeckKind::HiddenCards);
}

// The listener counts calls and ignores their details. One addition and one removal on a column
// give exactly two.
TEST(DeckNotifications, EveryChangeOfTheListIsAnnouncedAndNothingElse) {
    auto column = TableDeck::create({up(CardVO::KING, CardVO::CLUBS)});
    int changes = 0;
    auto sub = column->cards.onChange([&](auto, std::size_t, const CardPtr&) { ++changes; });
    column->addLast(up(CardVO::QUEEN, CardVO::HEARTS));
    EXPECT_EQ(changes, 1);
    column->removeLastCard();
    EXPECT_EQ(changes, 2);
    auto foundation = FoundationDeck::create(CardVO::SPADES);
    int foundationChanges = 0;
    auto sub2 =
        foundation->cards.onChange([&](auto, std::size_t, const CardPtr&) { ++foundationChanges; });
    // A foundation, unlike a column, checks its rule inside addLast: a five cannot start it, so
    // nothing is stored. The removal is refused as well, and the counter stays at zero.
    foundation->addLast(up(5, CardVO::SPADES));
    foundation->removeLastCard();
    EXPECT_EQ(foundationChanges, 0) << "refused operations must not redraw the deck";
}

// Two cards arrive but the listener hears one change, so a view redraws once per batch. The batch
// keeps its order, which puts c on top.
TEST(DeckNotifications, AddLastsJoinsInOneChange) {
    auto waste = WasteDeck::create({up(2, CardVO::HEARTS)});
    int changes = 0;
    auto sub = waste->cards.onChange([&](auto, std::size_t, const CardPtr&) { ++changes; });
    auto b = up(3, CardVO::HEARTS), c = up(4, CardVO::HEARTS);
    waste->addLasts({b, c});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(waste->numCards(), 3u);
    EXPECT_EQ(waste->getLastsCard(2), (CardList{c, b}));
}

}  // namespace
