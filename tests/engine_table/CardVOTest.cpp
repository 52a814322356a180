/*
 * Checks the value type for a card and the one-shot request that reports the end of an animation.
 * The card tests build cards directly and compare identity, equality, face and printed name
 * separately, because two cards can be equal without being the same object. Face changes are
 * observed through a listener on the card's visible property.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/table/CardVO.h"
#include "engine/table/TransitionRequest.h"

using namespace engine::table;

namespace {

// A card built from value and suit alone starts face down, so the first store of false changes
// nothing. Of the two stores of true, the first is heard and the second is not, which leaves one
// entry.
TEST(CardVO, FaceAnnouncesOnlyARealChange) {
    CardVO card(7, CardVO::SPADES);
    std::vector<bool> heard;
    auto sub = card.visible.onChange([&](bool v) { heard.push_back(v); });
    card.visible = false;
    EXPECT_TRUE(heard.empty()) << "storing the face it already has must announce nothing";
    card.visible = true;
    card.visible = true;
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST(CardVO, NamesColoursAndLogForm) {
    struct Case {
        int value, suit;
        std::string name;
        std::string_view colour;
    };
    const Case cases[] = {
        {2, CardVO::HEARTS, "2\u2665", CardVO::RED},
        {10, CardVO::DIAMONDS, "10\u2666", CardVO::RED},
        {CardVO::JACK, CardVO::CLUBS, "J\u2663", CardVO::BLACK},
        {CardVO::QUEEN, CardVO::SPADES, "Q\u2660", CardVO::BLACK},
        {CardVO::KING, CardVO::HEARTS, "K\u2665", CardVO::RED},
        {CardVO::ACE, CardVO::SPADES, "A\u2660", CardVO::BLACK},
    };
    for (const auto& c : cases) {
        CardVO card(c.value, c.suit);
        EXPECT_EQ(card.cardName(), c.name);
        EXPECT_EQ(card.color(), c.colour) << c.name;
    }
    EXPECT_EQ(CardVO(CardVO::ACE, CardVO::HEARTS).toString(), "[Card: A\u2665]");
}

// Equality means same value and same suit. A null card equals nothing, so callers may pass one
// without checking first.
TEST(CardVO, EqualsIgnoresFaceAndCloneDropsWasOpen) {
    auto open = CardVO::create(5, CardVO::CLUBS, true);
    auto closed = CardVO::create(5, CardVO::CLUBS, false);
    EXPECT_TRUE(open->equals(closed));
    EXPECT_FALSE(open->equals(CardVO::create(5, CardVO::SPADES)));
    EXPECT_FALSE(open->equals(CardVO::create(6, CardVO::CLUBS)));
    EXPECT_FALSE(open->equals(CardPtr{}));

    open->wasOpen = true;
    auto copy = open->clone();
    // This compares pointers, so the clone has to be a new object; the next check then compares
    // value and suit.
    EXPECT_NE(copy, open);
    EXPECT_TRUE(copy->equals(open));
    EXPECT_TRUE(copy->visible.get());
    EXPECT_FALSE(copy->wasOpen.get()) << "a clone must not carry the joker's wasOpen mark";
}

TEST(CardVO, CardsThatFitAreOneLowerOfTheOtherColourFaceUp) {
    auto fit = CardVO(7, CardVO::SPADES).cardsThatFit();
    ASSERT_EQ(fit.size(), 2u);
    // The order is fixed as well: hearts before diamonds here, spades before clubs below.
    EXPECT_EQ(fit[0]->cardName(), "6\u2665");
    EXPECT_EQ(fit[1]->cardName(), "6\u2666");
    EXPECT_TRUE(fit[0]->visible.get() && fit[1]->visible.get());

    auto onRed = CardVO(CardVO::KING, CardVO::DIAMONDS).cardsThatFit();
    ASSERT_EQ(onRed.size(), 2u);
    EXPECT_EQ(onRed[0]->cardName(), "Q\u2660");
    EXPECT_EQ(onRed[1]->cardName(), "Q\u2663");

    EXPECT_TRUE(CardVO(2, CardVO::HEARTS).cardsThatFit().empty());
    EXPECT_TRUE(CardVO(CardVO::ACE, CardVO::CLUBS).cardsThatFit().empty())
        << "a column takes nothing on an ace, so no king may be shown as fitting";
}

TEST(TransitionRequest, CallbackRunsOnceHoweverOftenTheEndIsReported) {
    int runs = 0;
    auto request =
        TransitionRequest::create(nullptr, nullptr, {}, TransitionRequest::FLIP, [&] { ++runs; });
    // The second report must find the callback already spent, otherwise runs would reach 2.
    request->complete();
    request->complete();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(request->type, "flip");
    TransitionRequest::create(nullptr, nullptr, {})->complete();  // no callback: no crash
}

}  // namespace
