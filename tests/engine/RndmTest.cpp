/*
 * Pins down the random generator and the deck builder that uses it, so that one seed gives the
 * same deal everywhere. The generator tests cover exact states, results and the extreme seeds. The
 * deck tests cover the unshuffled order, the first cards of a known shuffle and that no card is
 * lost. Both deck functions draw on one shared generator, so a test sets its seed before
 * shuffling.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/deal/CardsArrayGenerator.h"
#include "engine/deal/Rndm.h"

using engine::deal::CardsArrayGenerator;
using engine::deal::Rndm;

// Each state is the previous one times 16807, modulo 2147483647: 1 gives 16807, and 16807 squared
// gives 282475249. Results are compared for exact equality, since a tiny difference could change
// which card is drawn.
TEST(Rndm, FromSeedOneGivesTheMinimalStandardStates) {
    Rndm generator(1);
    const std::vector<std::uint32_t> expected = {16807, 282475249, 1622650073, 984943658,
                                                 1144108930};
    for (std::uint32_t state : expected) {
        const double r = generator.random();
        EXPECT_EQ(generator.currentSeed(), state);
        EXPECT_EQ(r, static_cast<double>(state) / 2147483647.0 + 0.000000000233)
            << "the result must be state / 2147483647 + 2.33e-10 exactly";
    }
    EXPECT_EQ(generator.seed(), 1u) << "drawing must not change the seed that was set";
}

// The three seeds are 0, 1 and 2 times the modulus, so the first step brings each to state 0,
// which multiplication cannot leave.
TEST(Rndm, StateZeroStaysZeroAndEveryResultIsTheOffset) {
    for (std::uint32_t seed : {0u, 2147483647u, 4294967294u}) {
        Rndm generator(seed);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(generator.random(), 0.000000000233) << "seed " << seed;
            EXPECT_EQ(generator.currentSeed(), 0u) << "seed " << seed;
        }
    }
}

// 4294967295 is 2 × 2147483647 + 1, so it leaves the same remainder as seed 1. Read as a signed
// number it would be -1 and give another sequence.
TEST(Rndm, TheLargestSeedBehavesAsOneBecauseTheStepIsUnsigned) {
    Rndm largest(4294967295u);
    Rndm one(1);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(largest.random(), one.random()) << "draw " << i;
    }
}

// Even the largest state stays below one: 2147483646 / 2147483647 is about 1 - 4.66e-10, and
// adding 2.33e-10 still falls short. The offset also keeps the result above zero.
TEST(Rndm, EveryResultLiesStrictlyBetweenZeroAndOne) {
    Rndm generator(2147483646u);  // the largest state below the modulus
    for (int i = 0; i < 10000; ++i) {
        const double r = generator.random();
        ASSERT_GT(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(CardsArrayGenerator, OrderedDeckIsValueMajorInSuitOrderHeartsDiamondsClubsSpades) {
    auto deck = CardsArrayGenerator::generate52CardsSequence(false, 7);
    ASSERT_EQ(deck.size(), 52u);
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // Index 5 gives value 2 + 5 / 4 = 3 and suit 5 % 4 = 1, the three of diamonds; index 51
        // gives 14 and 3, the ace of spades.
        EXPECT_EQ(deck[i]->value.get(), static_cast<int>(2 + i / 4)) << "index " << i;
        EXPECT_EQ(deck[i]->suit.get(), static_cast<int>(i % 4)) << "index " << i;
        EXPECT_FALSE(deck[i]->visible.get()) << "index " << i;
    }
    EXPECT_EQ(Rndm::instance().seed(), 7u) << "generate must set the shared seed";
}

TEST(CardsArrayGenerator, ShuffleFromSeedOneStartsAsOnTheWire) {
    auto deck = CardsArrayGenerator::generate52CardsSequence(true, 1);
    // 2,0,3,3,11,3,8,0,9,0 on the wire
    const int expected[5][2] = {{2, 0}, {3, 3}, {11, 3}, {8, 0}, {9, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(deck[i]->value.get(), expected[i][0]) << "card " << i;
        EXPECT_EQ(deck[i]->suit.get(), expected[i][1]) << "card " << i;
    }
}

TEST(CardsArrayGenerator, ShuffleEmptiesItsInputAndKeepsEveryCard) {
    Rndm::instance().setSeed(99);
    auto input = CardsArrayGenerator::orderedDeck();
    auto copy = input;
    auto shuffled = CardsArrayGenerator::shuffle(input);
    EXPECT_TRUE(input.empty());
    ASSERT_EQ(shuffled.size(), 52u);
    // The copy holds pointers to the same cards, so the search is by identity. Finding all of them
    // among exactly 52 results also rules out duplicates.
    for (const auto& card : copy) {
        EXPECT_NE(std::find(shuffled.begin(), shuffled.end(), card), shuffled.end())
            << card->toString() << " lost by the shuffle";
    }
}
