/*
 * Checks how a card picks its artwork and how its view shows it: the frame and back lookups of
 * GpuCardSkin, the faces it composes and caches, the GpuCardView that shows or hides a face as its
 * card changes, and the HintClip that puts a text above two small cards. The lookups are tested on
 * plain values, while the card views are put on the stage, since a big card has its back only
 * there.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "screens/game/cards/GpuCardSkin.h"
#include "screens/game/cards/GpuCardView.h"
#include "screens/game/cards/HintClip.h"

namespace {

using engine::table::CardVO;
using screens::game::cards::GpuCardSkin;
using screens::game::cards::GpuCardView;
using ui::gpu::GpuAbstractView;

class CardsTest : public tabletest::TableFixture {};

// The 2 takes frame 0, the jack 9 and the king 11, so the frames follow the rank. The aces use the
// two frames after the king, and the two aces of one colour differ: spades 13 and clubs 12,
// diamonds 13 and hearts 12.
TEST_F(CardsTest, BigPictureFramesFollowTheValueAndTheTwoAcesOfEachColour) {
    struct Case {
        int value, suit;
        std::size_t frame;
    } cases[] = {
        {CardVO::ACE, CardVO::SPADES, 13},
        {CardVO::ACE, CardVO::CLUBS, 12},
        {CardVO::ACE, CardVO::DIAMONDS, 13},
        {CardVO::ACE, CardVO::HEARTS, 12},
        {2, CardVO::HEARTS, 0},
        {CardVO::KING, CardVO::SPADES, 11},
        {CardVO::JACK, CardVO::DIAMONDS, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GpuCardSkin::bigPictureIndex(c.value, c.suit), c.frame)
            << "value " << c.value << " suit " << c.suit;
    }
}

// The number after the "s" counts from 1 and the index from 0, so "s3" gives 2. Too high a number
// takes the last back: "s5" with 3 backs gives 2. Names without a usable number give 0, and so
// does an empty list, where 0 is not a valid position.
TEST_F(CardsTest, BackIndexIsClampedAtBothEnds) {
    struct Case {
        const char* saloon;
        std::size_t backs;
        std::size_t index;
    } cases[] = {
        {"s1", 5, 0}, {"s3", 5, 2}, {"s5", 5, 4}, {"s5", 3, 2}, {"s9", 5, 4},
        {"s0", 5, 0}, {"sx", 5, 0}, {"", 5, 0},   {"s4", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GpuCardSkin::backIndex(c.saloon, c.backs), c.index)
            << "saloon '" << c.saloon << "' with " << c.backs << " backs";
    }
}

TEST_F(CardsTest, AnEmptyBackListGivesAnEmptyBackInsteadOfACrash) {
    auto bare =
        std::make_unique<platform::assets::AssetManager>(std::make_shared<tabletest::NoDecoder>());
    tabletest::addCardArt(*bare, 0);
    // init() is static and the back list it loads belongs to the class, so the calls below work
    // with this manager's artwork, which has no backs.
    GpuCardSkin::init(*bare, tweens);
    EXPECT_EQ(GpuCardSkin::backCount(), 0u);
    auto back = GpuCardSkin::createDeck("s3");
    EXPECT_EQ(back->numChildren(), 0u);
}

TEST_F(CardsTest, BigFaceIsComposedAtItsPlacesAndCachedPerCard) {
    auto jack = CardVO::create(CardVO::JACK, CardVO::CLUBS, true);
    auto face = GpuCardSkin::createCard(*jack);
    ASSERT_EQ(face->numChildren(), 4u);
    EXPECT_EQ(face->getChildAt(0)->x(), -2);
    EXPECT_EQ(face->getChildAt(1)->y(), 30) << "the jack's picture sits 10 units higher";
    EXPECT_EQ(face->getChildAt(2)->x(), 5);
    EXPECT_EQ(face->getChildAt(3)->x(), 68);
    auto queen = GpuCardSkin::createCard(*CardVO::create(CardVO::QUEEN, CardVO::CLUBS, true));
    EXPECT_EQ(queen->getChildAt(1)->y(), 40);
    // A different CardVO object, created without the face-up argument, still gets the same face:
    // the cache goes by the card's value and suit, not by the object or its state.
    auto again = GpuCardSkin::createCard(*CardVO::create(CardVO::JACK, CardVO::CLUBS));
    EXPECT_EQ(again, face) << "the same card takes the cached face";
    // The other variant of the same card must not share the cache entry.
    EXPECT_NE(GpuCardSkin::createCard(*jack, false), face);
}

TEST_F(CardsTest, FaceShowsAndHidesWithTheCardWithoutARebuild) {
    auto card = CardVO::create(7, CardVO::HEARTS, false);
    auto view = GpuAbstractView::make<GpuCardView>(card, "s2");
    stage->addChild(view);
    ASSERT_TRUE(view->shirt()) << "a big card gets its back on the stage";
    EXPECT_FALSE(view->skinVis());
    // The test only changes the card. The view has to follow by itself, with the face placed at
    // child index 1.
    card->visible = true;
    EXPECT_TRUE(view->skinVis());
    EXPECT_EQ(view->getChildIndex(*view->skin()), 1);
    card->visible = false;
    EXPECT_FALSE(view->skinVis());
    EXPECT_TRUE(view->shirt()->visible());
    view->destroy();
}

TEST_F(CardsTest, SmallCardHasNoBack) {
    // The last argument asks for the small form, which has no back even on the stage.
    auto view =
        GpuAbstractView::make<GpuCardView>(CardVO::create(5, CardVO::SPADES, true), "s1", true);
    stage->addChild(view);
    EXPECT_FALSE(view->shirt());
    EXPECT_TRUE(view->skinVis());
    view->destroy();
}

TEST_F(CardsTest, HintClipShowsTheTextAboveTwoSmallCards) {
    auto fit = CardVO::create(9, CardVO::SPADES, true)->cardsThatFit();
    // Must hold before fit[0] and fit[1] are read below.
    ASSERT_EQ(fit.size(), 2u);
    auto clip = std::make_shared<screens::game::cards::HintClip>(fit[0], fit[1], tweens);
    EXPECT_EQ(clip->text()->key(), "you_need");
    EXPECT_EQ(clip->text()->text(), "You need");
    EXPECT_EQ(clip->secondCard()->x(), 55);
    EXPECT_EQ(clip->firstCard()->y(), clip->text()->height() + 5);
    // The clip starts fully transparent and fades in through the tweens, so it is opaque only
    // after the clock has moved on.
    EXPECT_EQ(clip->alpha(), 0);
    advance(0.5);
    EXPECT_FLOAT_EQ(clip->alpha(), 1);
    clip->destroy();
}

}  // namespace
