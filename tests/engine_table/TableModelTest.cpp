/*
 * Checks the model that holds all decks of one table: their numbering, cloning, replacement and a
 * search across the foundations. Most tests start from a sample table with cards in the stock, the
 * waste, the columns and the first foundation. Decks and cards are held by shared pointers, so the
 * tests keep the same object and an equal object strictly apart.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/table/TableModel.h"

using namespace engine::table;

namespace {

CardPtr up(int value, int suit) {
    return CardVO::create(value, suit, true);
}
CardPtr down(int value, int suit) {
    return CardVO::create(value, suit, false);
}

// A small table with a card in every deck.
TableModelPtr sampleTable() {
    auto table = TableModel::create();
    table->hiddenCardsDeck =
        HiddenCardsDeck::create({down(4, CardVO::CLUBS), down(5, CardVO::CLUBS)});
    table->waste = WasteDeck::create({up(9, CardVO::HEARTS)});
    for (std::size_t i = 0; i < TableModel::COLUMN_COUNT; ++i) {
        // Column i holds a face-down diamond of value 2 + i under an open king of spades, so the
        // first starts with the two and the third with the four. This is no legal layout; create
        // stores the list without applying the rules for adding.
        table->column(i) = TableDeck::create(
            {down(2 + static_cast<int>(i), CardVO::DIAMONDS), up(CardVO::KING, CardVO::SPADES)});
    }
    // A foundation does apply its rule in addLast. The ace gets in because the first foundation of
    // a new table belongs to spades.
    table->foundation1.get()->addLast(up(CardVO::ACE, CardVO::SPADES));
    return table;
}

// The stock is 0, the waste 1, the columns 2 to 8 and the foundations 9 to 12. Changing this order
// changes the meaning of every stored or sent index.
TEST(TableModel, WireOrderOfTheThirteenDecks) {
    auto table = sampleTable();
    EXPECT_EQ(table->getDeckIndex(table->hiddenCardsDeck.get()), 0);
    EXPECT_EQ(table->getDeckIndex(table->waste.get()), 1);
    EXPECT_EQ(table->getDeckIndex(table->table1.get()), 2);
    EXPECT_EQ(table->getDeckIndex(table->table3.get()), 4);
    EXPECT_EQ(table->getDeckIndex(table->table7.get()), 8);
    EXPECT_EQ(table->getDeckIndex(table->foundation1.get()), 9);
    EXPECT_EQ(table->getDeckIndex(table->foundation4.get()), 12);
    // A set of pointers reveals two indices that lead to the same deck: the set would then hold
    // fewer than 13.
    std::set<AbstractDeck*> distinct;
    for (int i = 0; i < TableModel::DECK_COUNT; ++i) {
        DeckPtr deck = table->getDeckByIndex(i);
        ASSERT_NE(deck, nullptr) << "index " << i;
        EXPECT_EQ(table->getDeckIndex(deck), i) << "index and deck must round-trip";
        distinct.insert(deck.get());
    }
    EXPECT_EQ(distinct.size(), 13u);
    EXPECT_EQ(table->getDeckByIndex(-1), nullptr);
    EXPECT_EQ(table->getDeckByIndex(13), nullptr);
    EXPECT_EQ(table->getDeckIndex(nullptr), -1);
}

// The suit order is spades, diamonds, hearts, clubs, which ties indices 9 to 12 to their suits.
TEST(TableModel, FoundationSuitsOfANewTable) {
    TableModel table;
    EXPECT_EQ(table.foundation1.get()->suit(), CardVO::SPADES);
    EXPECT_EQ(table.foundation2.get()->suit(), CardVO::DIAMONDS);
    EXPECT_EQ(table.foundation3.get()->suit(), CardVO::HEARTS);
    EXPECT_EQ(table.foundation4.get()->suit(), CardVO::CLUBS);
}

// The clone takes over decks, suits and faces but not the running transition or the view pointer,
// since those belong to the source table. The marker merely supplies a pointer that is not null.
TEST(TableModel, CloneIsDeepAndItsDecksAreStrangersToTheSource) {
    auto table = sampleTable();
    table->automaticTransition = TransitionRequest::create(nullptr, nullptr, {});
    int marker = 0;
    table->wasteView = &marker;
    auto copy = table->clone();

    EXPECT_EQ(table->getDeckIndex(copy->table3.get()), -1)
        << "an equal deck of another table is not this table's deck";
    EXPECT_EQ(copy->automaticTransition.get(), nullptr);
    EXPECT_EQ(copy->wasteView, nullptr);
    for (std::size_t i = 0; i < TableModel::FOUNDATION_COUNT; ++i) {
        EXPECT_EQ(copy->foundation(i).get()->suit(), table->foundation(i).get()->suit());
    }
    for (int i = 0; i < TableModel::DECK_COUNT; ++i) {
        auto source = table->getDeckByIndex(i);
        auto cloned = copy->getDeckByIndex(i);
        // Stops the test on a mismatch, because the loop below indexes the clone's cards by the
        // source's count.
        ASSERT_EQ(cloned->numCards(), source->numCards()) << "deck " << i;
        EXPECT_EQ(cloned->kind(), source->kind()) << "deck " << i;
        for (std::size_t c = 0; c < source->numCards(); ++c) {
            EXPECT_NE(cloned->cards[c], source->cards[c]) << "deck " << i << " shares a card";
            EXPECT_TRUE(cloned->cards[c]->equals(source->cards[c]));
            EXPECT_EQ(cloned->cards[c]->visible.get(), source->cards[c]->visible.get());
        }
    }
    copy->table1.get()->getFirstCard()->visible = true;
    EXPECT_FALSE(table->table1.get()->getFirstCard()->visible.get())
        << "turning a card of the clone must leave the source's card face down";
}

TEST(TableModel, ReplacingADeckAnnouncesStoringTheSameDoesNot) {
    TableModel table;
    int heard = 0;
    auto sub = table.waste.onChange([&](const WasteDeckPtr&) { ++heard; });
    // Storing the pointer already held is no change, while a new waste is one because it is
    // another object.
    table.waste = table.waste.get();
    EXPECT_EQ(heard, 0);
    table.waste = WasteDeck::create();
    EXPECT_EQ(heard, 1);
    // Each new request is a new object, so it always starts an animation.
    int requests = 0;
    auto sub2 =
        table.automaticTransition.onChange([&](const TransitionRequestPtr&) { ++requests; });
    table.automaticTransition = TransitionRequest::create(nullptr, nullptr, {});
    table.automaticTransition = TransitionRequest::create(nullptr, nullptr, {});
    EXPECT_EQ(requests, 2);
}

// The kind of deck must fit the place: index 4 is the third column (2 + 2) and takes a column,
// while 0 refuses a waste and 9 refuses a column. An index past the end returns false as well.
TEST(TableModel, SetDeckByIndexTakesOnlyTheFittingKind) {
    TableModel table;
    auto column = TableDeck::create();
    EXPECT_TRUE(table.setDeckByIndex(4, column));
    EXPECT_EQ(table.table3.get(), column);
    EXPECT_FALSE(table.setDeckByIndex(0, WasteDeck::create()));
    EXPECT_FALSE(table.setDeckByIndex(9, TableDeck::create()));
    EXPECT_FALSE(table.setDeckByIndex(13, TableDeck::create()));
    auto foundation = FoundationDeck::create(CardVO::CLUBS);
    EXPECT_TRUE(table.setDeckByIndex(12, foundation));
    EXPECT_EQ(table.foundation4.get(), foundation);
}

TEST(TableModel, FoundationContainsCardByValueAndSuit) {
    auto table = sampleTable();
    // The stored ace is face up and the one asked for face down, so the face plays no part in the
    // search.
    EXPECT_TRUE(table->foundationContainsCard(down(CardVO::ACE, CardVO::SPADES)));
    EXPECT_FALSE(table->foundationContainsCard(up(CardVO::ACE, CardVO::HEARTS)));
    EXPECT_FALSE(table->foundationContainsCard(up(CardVO::KING, CardVO::SPADES)))
        << "a card in a column is not on a foundation";
    EXPECT_FALSE(table->foundationContainsCard(CardPtr{}));
}

}  // namespace
