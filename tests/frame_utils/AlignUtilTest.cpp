/*
 * Checks the layout arithmetic of AlignUtil on small quads and rectangles whose results can be
 * worked out by hand. Most cases build a target, call one static helper and compare the position,
 * scale or bounds it leaves behind. Rectangles read x, y, width, height, and y grows downwards.
 * The stage is 760 by 700, which the placement numbers depend on. AlignUtil keeps its settings in
 * static state, so the fixture resets them after each test, and random fly paths are made
 * repeatable with a scripted source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frame/core/utils/AlignUtil.h"
#include "frame_utils/RandomScope.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Quad.h"

namespace {

using frame::core::utils::AlignUtil;
using frame::core::utils::Ballistic;
using frame::core::utils::KeepPlace;
using frame::core::utils::ScriptedRandomSource;
using frame_utils_test::RandomScope;
using platform::gpu::Point;
using platform::gpu::Quad;
using platform::gpu::Rectangle;

class AlignUtilTest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ends the test early, so a changed setting such as
    // ROUND_COORDINATES cannot leak into the next test.
    void TearDown() override { AlignUtil::reset(); }
};

TEST_F(AlignUtilTest, CenterPlacesTheBoundsWhateverThePivot) {
    auto reference = Quad::create(300, 50);
    reference->setX(50);
    // The reference spans 50 to 350, so its centre is 200 and a target 100 wide must start at 150.
    // The check reads bounds, not x, because x is where the pivot sits and differs for each pivot.
    for (float pivot : {0.f, 30.f, 50.f}) {
        auto target = Quad::create(100, 20);
        target->setPivotX(pivot);
        AlignUtil::center(reference, target);
        EXPECT_FLOAT_EQ(target->bounds().x, 150) << "pivot " << pivot;
    }
}

TEST_F(AlignUtilTest, EdgesAndPairsWithOffsets) {
    const Rectangle box{10, 20, 200, 100};
    auto target = Quad::create(50, 30);
    // The offset is added after aligning: x is 10 + 200 - 50 - 5 = 155 and y is 20 + 100 - 30 - 6
    // = 84.
    AlignUtil::rightBottom(box, target, {-5, -6});
    EXPECT_EQ(target->bounds(), (Rectangle{155, 84, 50, 30}));
    AlignUtil::align(box, target, AlignUtil::ALIGN_LEFT_TOP);
    EXPECT_EQ(target->bounds(), (Rectangle{10, 20, 50, 30}));
    // ALIGN_MIDDLE only touches y, so the 99 is ignored and x keeps the 10 left by the previous
    // call. The checks in this test build on each other, so their order matters.
    AlignUtil::align(box, target, AlignUtil::ALIGN_MIDDLE, {99, 4});
    EXPECT_FLOAT_EQ(target->y(), 20 + 50 - 15 + 4)
        << "a single name uses its own half of the offset";
    AlignUtil::align(box, target, AlignUtil::ALIGN_NONE, {99, 99});
    AlignUtil::align(box, target, "sideways", {99, 99});
    EXPECT_EQ(target->bounds(), (Rectangle{10, 59, 50, 30}))
        << "no or unknown alignment does nothing";

    Rectangle rect{0, 0, 40, 10};
    AlignUtil::centerMiddle(box, &rect);
    EXPECT_EQ(rect, (Rectangle{90, 65, 40, 10})) << "a rectangle can be the target";
    // The cast gives the null a pointer type for the call to resolve with. Nothing is asserted
    // afterwards; returning without a crash is the check.
    AlignUtil::left(box, static_cast<platform::gpu::Node*>(nullptr));  // a missing target is fine
}

TEST_F(AlignUtilTest, RoundingIsTheSettingsChoice) {
    const Rectangle box{0, 0, 101, 101};
    auto target = Quad::create(10, 10);
    AlignUtil::center(box, target);
    EXPECT_FLOAT_EQ(target->x(), 45.5f);
    // The exact centre is 50.5 - 5 = 45.5, which becomes 46 once rounding is on. The target is
    // aligned again because the setting affects later calls, not positions already set.
    AlignUtil::ROUND_COORDINATES = true;
    AlignUtil::center(box, target);
    EXPECT_FLOAT_EQ(target->x(), 46);
}

// For the 200 by 100 target, the scale is the smaller of the two box ratios, or the larger with
// fill. A 100 by 400 box gives 0.5 and 4, so fill picks 4. With default options the result is
// capped at 1, which is why the 400 by 400 box gives 1 and not 2. The factor multiplies the
// result: 0.5 * 0.5 = 0.25.
TEST_F(AlignUtilTest, FitScalesByTheBoxAndTheOptions) {
    const struct {
        Rectangle box;
        AlignUtil::FitOptions options;
        float scale;
    } cases[] = {
        {{0, 0, 100, 100}, {}, 0.5f},
        {{0, 0, 400, 400}, {}, 1.f},
        {{0, 0, 400, 400}, {.onlyShrink = false}, 2.f},
        {{0, 0, 100, 400}, {.onlyShrink = false, .fill = true}, 4.f},
        {{0, 0, 100, 100}, {.factor = 0.5f}, 0.25f},
    };
    for (const auto& c : cases) {
        auto target = Quad::create(200, 100);
        // Starts from a scale and rotation that fit must discard. If the old scale of 3 still
        // counted, the target would measure 600 wide and every expected scale would be off.
        target->setScale(3);
        target->setRotation(1);
        AlignUtil::fit(c.box, target.get(), c.options);
        EXPECT_FLOAT_EQ(target->scaleX(), c.scale) << c.box.width << "x" << c.box.height;
        EXPECT_FLOAT_EQ(target->scaleY(), c.scale);
        EXPECT_FLOAT_EQ(target->rotation(), 0);
        const Rectangle b = target->bounds();
        EXPECT_NEAR(b.x + b.width / 2, c.box.width / 2, 1e-3) << "centred on the box";
        EXPECT_NEAR(b.y + b.height / 2, c.box.height / 2, 1e-3);
    }
}

TEST_F(AlignUtilTest, FitRectShowsThePartCentred) {
    auto target = Quad::create(200, 200);
    const Rectangle part{50, 50, 100, 50};
    // The part is 100 by 50, so the ratios are 4 and 8 and the smaller one wins. The scale comes
    // from the part, not from the whole 200 by 200 quad, and enlarging needs no option here,
    // unlike in fit.
    AlignUtil::fitRect(Rectangle{0, 0, 400, 400}, target.get(), part);
    EXPECT_FLOAT_EQ(target->scaleX(), 4);
    // The part, 400 x 200 once scaled, sits at (0, 100) of the box.
    const Point corner = target->transformationMatrix().transform({50, 50});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 100);
}

TEST_F(AlignUtilTest, PlaceAroundTakesTheFirstSideThatFits) {
    auto object = Quad::create(300, 40);
    // On the right the object starts at the anchor's edge, 0 + 50 = 50, and its y is 300 + 25 - 20
    // = 305.
    EXPECT_EQ(AlignUtil::placeAround(Rectangle{0, 300, 50, 50}, object), AlignUtil::ALIGN_RIGHT);
    EXPECT_FLOAT_EQ(object->x(), 50);
    EXPECT_FLOAT_EQ(object->y(), 305) << "middle-aligned to the anchor";

    // On the left the object starts at 400 - 300 = 100. On the right it would run from 450 to 750,
    // leaving exactly 10 of the stage's 760.
    EXPECT_EQ(AlignUtil::placeAround(Rectangle{400, 300, 50, 50}, object), AlignUtil::ALIGN_LEFT);
    EXPECT_FLOAT_EQ(object->x(), 100);

    // At 700 wide neither side has room: the right would end at 780 and the left would start below
    // zero. Above the anchor y is 300 - 40 = 260. Centring would give x = 55 - 350 = -295, so it
    // is pushed back to the margin of 10.
    auto wide = Quad::create(700, 40);
    EXPECT_EQ(AlignUtil::placeAround(Rectangle{30, 300, 50, 50}, wide), AlignUtil::ALIGN_TOP);
    EXPECT_FLOAT_EQ(wide->y(), 260);
    EXPECT_FLOAT_EQ(wide->x(), 10) << "kept on the stage with the margin";

    // No side can hold this one: above, it would start at 5 - 690, and below, it would end at 685
    // + 690. The fallback is the centre, and a missing anchor gives ALIGN_NONE.
    auto huge = Quad::create(700, 690);
    EXPECT_EQ(AlignUtil::placeAround(Rectangle{30, 5, 50, 680}, huge),
              AlignUtil::ALIGN_CENTER_MIDDLE);
    EXPECT_EQ(AlignUtil::placeAround(static_cast<platform::gpu::Node*>(nullptr), huge),
              AlignUtil::ALIGN_NONE);
}

TEST_F(AlignUtilTest, KeepOnScreenLetsTheRightEdgeWin) {
    auto object = Quad::create(800, 50);
    object->setPosition(-20, -10);
    // An object 800 wide cannot respect both margins on a 760 stage. The right edge goes to 755,
    // so x moves from -20 to -45 and the returned shift is -25. Vertically there is room, so y
    // simply moves from -10 to the margin of 5.
    const Point shift = AlignUtil::keepOnScreen(object, {5, 5});
    EXPECT_FLOAT_EQ(object->bounds().right(), static_cast<float>(AlignUtil::STAGE_WIDTH - 5));
    EXPECT_LT(object->bounds().x, 0) << "the left edge stays off the stage";
    EXPECT_FLOAT_EQ(shift.x, -(780 - 760 + 5));
    EXPECT_FLOAT_EQ(object->y(), 5);
}

TEST_F(AlignUtilTest, MultiAlignPicksTheReferenceByTheAlignment) {
    auto a = Quad::create(10, 10);
    auto b = Quad::create(20, 10);
    auto c = Quad::create(30, 10);
    a->setX(40);
    b->setX(5);
    c->setX(100);
    // Left alignment takes the smallest x as its reference, here the 5 of the second quad, not the
    // position of the first in the list.
    AlignUtil::multiAlign({a.get(), b.get(), c.get()}, AlignUtil::ALIGN_LEFT);
    EXPECT_EQ(a->x(), 5);
    EXPECT_EQ(c->x(), 5);

    a->setX(0);
    b->setX(100);
    c->setX(200);
    // Centres 5, 110 and 215 average 110: the first moves there, the rest follow.
    AlignUtil::multiAlign({a.get(), b.get(), c.get()}, AlignUtil::ALIGN_CENTER);
    EXPECT_FLOAT_EQ(a->x() + 5, 110);
    EXPECT_FLOAT_EQ(b->x() + 10, 110);
    EXPECT_FLOAT_EQ(c->x() + 15, 110);
}

TEST_F(AlignUtilTest, ScalePivotAndFlip) {
    auto quad = Quad::create(100, 50);
    AlignUtil::scale(quad.get(), 2);
    EXPECT_EQ(quad->scaleY(), 2) << "only sx scales both axes";
    // Back to scale 1, so that the bounds checked below are the plain 100 by 50.
    AlignUtil::scale(quad.get(), 1);

    quad->setPosition(10, 10);
    // Moving the pivot alone would shift the picture by (-50, -25), so the position has to move by
    // the opposite amount to keep the bounds.
    AlignUtil::pivotCenter(quad.get());
    EXPECT_EQ(quad->pivotX(), 50);
    EXPECT_EQ(quad->pivotY(), 25);
    EXPECT_EQ(quad->bounds(), (Rectangle{10, 10, 100, 50})) << "it stays where it was";

    // A fresh quad with its pivot at the corner makes this a real check: mirroring there would
    // cover -90 to 10 unless x is corrected. Around a centred pivot the bounds would not move at
    // all.
    auto flipped = Quad::create(100, 50);
    flipped->setX(10);
    AlignUtil::flip(flipped.get(), AlignUtil::FLIP_HORIZONTAL);
    EXPECT_EQ(flipped->bounds(), (Rectangle{10, 0, 100, 50})) << "mirrored in place";
    EXPECT_EQ(flipped->scaleX(), -1);
}

// Lookup goes by the constant's name as text, not by its value. Both axes are swapped for corners,
// a middle alignment is its own opposite, and text that is no such name gives an empty optional.
TEST_F(AlignUtilTest, OppositeDirectionIsKeyedByConstantNames) {
    EXPECT_EQ(AlignUtil::OPPOSITE_DIRECTION("ALIGN_LEFT"), AlignUtil::ALIGN_RIGHT);
    EXPECT_EQ(AlignUtil::OPPOSITE_DIRECTION("ALIGN_RIGHT_TOP"), AlignUtil::ALIGN_LEFT_BOTTOM);
    EXPECT_EQ(AlignUtil::OPPOSITE_DIRECTION("ALIGN_MIDDLE"), AlignUtil::ALIGN_MIDDLE);
    EXPECT_FALSE(AlignUtil::OPPOSITE_DIRECTION("alignLeft").has_value());
}

TEST_F(AlignUtilTest, FlyPathControlPoints) {
    const Point start{0, 0};
    const Point end{100, 0};
    // The distance is 100, and 0.3 of it is 30, taken from the midpoint (50, 0) towards smaller y.
    const Point ballistic = AlignUtil::flyBalisticControlPoint(start, end, 0.3f);
    EXPECT_FLOAT_EQ(ballistic.x, 50);
    EXPECT_FLOAT_EQ(ballistic.y, -30) << "above the midpoint for a flight to the right";

    {
        // u = 0.25 draws 90 degrees: straight down, which ballistic turns up.
        RandomScope scope(std::make_shared<ScriptedRandomSource>(std::vector<double>{0.25}));
        // The result is one control point followed by the end point. The default distance factor
        // matches the 0.3 passed explicitly below, so both control points lie 30 from the
        // midpoint.
        const auto down = AlignUtil::flyPathPoints(start, end);
        ASSERT_EQ(down.size(), 2u);
        EXPECT_NEAR(down[0].x, 50, 1e-3);
        EXPECT_NEAR(down[0].y, 30, 1e-3);
        const auto up = AlignUtil::flyPathPoints(start, end, nullptr, 0.3f, Ballistic::Yes);
        EXPECT_NEAR(up[0].y, -30, 1e-3);
    }
    const std::vector<std::optional<Point>> given{Point{1, 2}, std::nullopt, Point{3, 4}};
    // Given points replace the random control point. The end is appended, while the start is never
    // part of the path.
    const auto path = AlignUtil::flyPathPoints(start, end, &given);
    EXPECT_EQ(path, (std::vector<Point>{{1, 2}, {3, 4}, {100, 0}})) << "empty points are skipped";
    // A duration of zero selects the default of 2; other values pass through.
    EXPECT_EQ(AlignUtil::flyPathDuration(0), 2);
    EXPECT_EQ(AlignUtil::flyPathDuration(0.5), 0.5);
}

TEST_F(AlignUtilTest, StageHelpersAndConversions) {
    EXPECT_EQ(AlignUtil::screenCenter(), (Point{380, 350}));
    EXPECT_EQ(AlignUtil::stageRect(), (Rectangle{0, 0, 760, 700}));
    auto parent = std::make_shared<platform::gpu::Container>();
    auto child = Quad::create(10, 10);
    child->setPosition(5, 7);
    parent->addChild(child);
    parent->setPosition(100, 0);
    auto other = Quad::create(10, 10);
    other->setPosition(50, 50);
    // The point goes up through the child and its parent, then down into the other quad: (1, 1)
    // becomes (6, 8), then (106, 8), then (56, -42). A null source gives (0, 0).
    EXPECT_EQ(AlignUtil::localToLocal(child.get(), other.get(), {1, 1}), (Point{56, -42}));
    EXPECT_EQ(AlignUtil::localToLocal(nullptr, other.get(), {1, 1}), (Point{0, 0}));
}

}  // namespace
