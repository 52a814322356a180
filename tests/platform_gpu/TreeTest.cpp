/*
 * Builds small node trees and checks transforms, parent links, stage notices, dirty tracking and
 * the flattened draw list. Positions and bounds are in the parent's units, and localToGlobal
 * carries them through the ancestors to the stage. A node tells its stage of a change only while
 * it is attached and its ancestors are drawn. Rendering clears the dirty flag, so the dirty tests
 * alternate a change, a check and a render. Collecting a frame walks the tree and folds inherited
 * alpha, clip and colour into each command.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite3D.h"
#include "platform/gpu/Stage.h"

using namespace platform::gpu;

namespace {

// The tolerance absorbs float rounding from sines and cosines, for which exact comparison would
// fail.
void expectPoint(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace

TEST(NodeTransform, PivotScaleAndRotationMapLocalPointsToTheStage) {
    auto stage = Stage::create(1365, 768);
    auto outer = Container::create("outer");
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto quad = Quad::create(10, 20);
    quad->setPivotX(5);
    quad->setPivotY(10);
    quad->setPosition(10, 10);
    quad->setRotation(std::numbers::pi_v<float> / 2);
    outer->addChild(quad);
    stage->addChild(outer);

    // The pivot sits at the node's position; a quarter turn sends +x to +y.
    expectPoint(quad->localToGlobal({5, 10}), {120, 70}, "pivot");
    expectPoint(quad->localToGlobal({6, 10}), {120, 72}, "rotated x axis");
    expectPoint(quad->globalToLocal({120, 72}), {6, 10}, "inverse");
    // Bounds are in the parent's units, so the outer scale of 2 does not double them.
    Rectangle b = quad->bounds();
    EXPECT_NEAR(b.width, 20, 1e-3) << "rotated bounds swap width and height";
    EXPECT_NEAR(b.height, 10, 1e-3);
}

TEST(NodeTransform, SettingWidthAndHeightScalesTheNode) {
    auto quad = Quad::create(50, 40);
    // The scale is the asked size over the natural one: 100 / 50 = 2 and 10 / 40 = 0.25.
    quad->setWidth(100);
    quad->setHeight(10);
    EXPECT_FLOAT_EQ(quad->scaleX(), 2);
    EXPECT_FLOAT_EQ(quad->scaleY(), 0.25f);
    EXPECT_FLOAT_EQ(quad->width(), 100);
}

TEST(NodeTransform, TurningASprite3DAboutItsVerticalAxisNarrowsItAroundThePivot) {
    auto card = Sprite3D::create();
    card->addChild(Quad::create(90, 125));
    card->setPivotX(45);
    card->setX(45);
    // The turn is 60 degrees, so 90 units shrink to 45. The pivot stays at x = 45 with half of
    // that on each side, giving a left edge of 22.5.
    card->setRotationY(std::numbers::pi_v<float> / 3);
    EXPECT_NEAR(card->width(), 45, 1e-3) << "cos(60 degrees) halves the width";
    EXPECT_NEAR(card->bounds().x, 22.5, 1e-3) << "narrowed about the pivot";
    EXPECT_FALSE(card->isFlipped());
    // At 135 degrees the cosine is negative, which is what marks the card as flipped.
    card->setRotationY(std::numbers::pi_v<float> * 0.75f);
    EXPECT_TRUE(card->isFlipped()) << "past a quarter turn the back faces the viewer";
}

TEST(NodeTweenable, ReadsAndWritesPropertiesByName) {
    auto quad = Quad::create(10, 10);
    // The values are exact in binary floating point, so they survive a trip from double to float
    // and back within the tight tolerance.
    struct Case {
        const char* name;
        double value;
    } cases[] = {{"x", 3},        {"y", 4},        {"scaleX", 2}, {"scaleY", 0.5},
                 {"rotation", 1}, {"alpha", 0.25}, {"pivotX", 2}, {"pivotY", 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(quad->tweenSet(c.name, c.value)) << c.name;
        // No case uses -1, so a getter that reports success without writing a result is caught.
        double out = -1;
        ASSERT_TRUE(quad->tweenGet(c.name, out)) << c.name;
        EXPECT_NEAR(out, c.value, 1e-6) << c.name;
    }
    double out;
    EXPECT_FALSE(quad->tweenGet("colour", out)) << "an unknown property is refused";
    EXPECT_FALSE(quad->tweenSet("colour", 1));
    quad->tweenSet("alpha", 3);
    quad->tweenGet("alpha", out);
    EXPECT_EQ(out, 1) << "alpha is clamped to 1";
}

TEST(ContainerChildren, AddingAChildWithAParentMovesIt) {
    auto a = Container::create("a");
    auto b = Container::create("b");
    auto child = Quad::create(1, 1);
    child->setName("child");
    a->addChild(child);
    // The child must leave its old parent as part of the add; otherwise two containers would draw
    // it and disagree about its parent.
    b->addChild(child);
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(child->parent(), b.get());
    EXPECT_EQ(b->getChildByName("child"), child.get());
    EXPECT_EQ(b->getChildByName("none"), nullptr);
}

TEST(ContainerChildren, ChildIndexAndOrderFollowInsertions) {
    auto c = Container::create();
    auto first = Quad::create(1, 1), second = Quad::create(1, 1), third = Quad::create(1, 1);
    c->addChild(first);
    c->addChild(second);
    // The order is now third, first, second, so inserting at 0 has pushed the second quad to index
    // 2.
    c->addChildAt(third, 0);
    EXPECT_EQ(c->getChildIndex(*third), 0);
    EXPECT_EQ(c->getChildIndex(*second), 2);
    // Moving the third quad to the end leaves first, second, third.
    c->setChildIndex(*third, 5);
    EXPECT_EQ(c->getChildAt(2), third.get()) << "an index past the end means the top";
    // The removed child is handed back so that the caller can keep it; a bad index gives null and
    // changes nothing.
    auto removed = c->removeChildAt(0);
    EXPECT_EQ(removed, first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(c->removeChildAt(9), nullptr);
}

TEST(StageNotices, EveryDescendantHearsWhenItsContainerJoinsAndLeavesTheStage) {
    auto stage = Stage::create(100, 100);
    auto group = Container::create();
    auto inner = Container::create();
    auto leaf = Quad::create(1, 1);
    inner->addChild(leaf);
    group->addChild(inner);
    int added = 0, removed = 0;
    // The leaf sits two levels below the group, so a notice that reached only direct children
    // would leave both counters at 0.
    leaf->addStageListener(Node::StageChange::Added, [&] { ++added; });
    leaf->addStageListener(Node::StageChange::Removed, [&] { ++removed; });

    stage->addChild(group);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(leaf->stage(), stage.get());
    group->removeFromParent();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(leaf->stage(), nullptr);
    // The leaf already left the stage with the group, so detaching it now must not count a second
    // removal.
    inner->removeChild(*leaf);
    EXPECT_EQ(removed, 1) << "leaving a container off the stage is no stage change";
}

TEST(StageNotices, AListenerMayRemoveItselfAndItsNodeWhileNotified) {
    auto stage = Stage::create(100, 100);
    auto view = Container::create();
    // Declared ahead of the listener and captured by reference, because the id is known only after
    // addStageListener returns and is read later, when the hook runs.
    NodeListenerId id = 0;
    int calls = 0;
    id = view->addStageListener(Node::StageChange::Added, [&] {
        ++calls;
        // The listener erases itself from the list being notified, so the loop over that list must
        // tolerate removal and keep the running function alive.
        view->removeStageListener(id);
    });
    stage->addChild(view);
    view->removeFromParent();
    stage->addChild(view);
    EXPECT_EQ(calls, 1) << "a once-only hook runs at the first arrival only";
}

TEST(DirtyFlag, OnlyChangesToTheDrawnTreeAskForAFrame) {
    auto stage = Stage::create(100, 100);
    NullRenderer renderer;
    EXPECT_TRUE(stage->renderIfDirty(renderer)) << "a new stage needs its first frame";
    EXPECT_FALSE(stage->renderIfDirty(renderer)) << "a clean tree is not drawn again";

    auto quad = Quad::create(10, 10);
    // Set before the quad is attached, so that the second setX(5) below writes a value it already
    // has.
    quad->setX(5);
    EXPECT_FALSE(stage->isDirty()) << "a node off the stage does not dirty it";
    stage->addChild(quad);
    EXPECT_TRUE(stage->renderIfDirty(renderer));
    quad->setX(5);
    EXPECT_FALSE(stage->isDirty()) << "writing the same value is no change";
    quad->setAlpha(0.5f);
    EXPECT_TRUE(stage->isDirty());
    stage->render(renderer);
    quad->setColor(0xFF0000);
    EXPECT_TRUE(stage->isDirty());
    stage->render(renderer);
    quad->removeFromParent();
    EXPECT_TRUE(stage->isDirty()) << "removing a drawn node changes the frame";
    // The four frames are the first one, the one after adding the quad and the two after the alpha
    // and colour changes. The skipped clean render adds none, and the removal is never rendered.
    EXPECT_EQ(renderer.framesDrawn(), 4u);
}

// A layer faded out, hidden or scaled to nothing draws none of its nodes, so
// their animations must not cost frames; the layer's own change back does.
TEST(DirtyFlag, ChangesUnderAHiddenAncestorAskForNoFrame) {
    // Pairs each way to hide a layer with its undo, so the same steps run for all three. The scale
    // case sets one axis, which is enough to leave no area.
    struct Case {
        const char* hiding;
        std::function<void(Container&)> hide;
        std::function<void(Container&)> show;
    };
    const std::vector<Case> cases = {
        {"alpha 0", [](Container& c) { c.setAlpha(0); }, [](Container& c) { c.setAlpha(1); }},
        {"invisible", [](Container& c) { c.setVisible(false); },
         [](Container& c) { c.setVisible(true); }},
        {"scale 0", [](Container& c) { c.setScaleX(0); }, [](Container& c) { c.setScaleX(1); }},
    };
    for (const Case& hidden : cases) {
        SCOPED_TRACE(hidden.hiding);
        auto stage = Stage::create(100, 100);
        NullRenderer renderer;
        auto layer = Container::create();
        auto holder = Container::create();
        // The quad is a grandchild of the hidden layer, so a check of the direct parent alone
        // would miss that it is not drawn.
        auto quad = Quad::create(10, 10);
        holder->addChild(quad);
        layer->addChild(holder);
        stage->addChild(layer);
        stage->render(renderer);

        hidden.hide(*layer);
        EXPECT_TRUE(stage->renderIfDirty(renderer)) << "hiding a drawn layer changes the frame";
        // Covers a move, a colour change and an added child at two depths. One that dirtied the
        // stage would be enough to fail the check.
        quad->setX(40);
        holder->setY(3);
        quad->setColor(0x00FF00);
        holder->addChild(Quad::create(5, 5));
        EXPECT_FALSE(stage->isDirty()) << "a change under the hidden layer asked for a frame";

        hidden.show(*layer);
        EXPECT_TRUE(stage->renderIfDirty(renderer)) << "showing the layer again asks for a frame";
        // Differs from the 40 set while hidden, so it is a real change and not a repeated value.
        quad->setX(50);
        EXPECT_TRUE(stage->isDirty()) << "a change under the shown layer asked for no frame";
    }
}

TEST(DirtyFlag, ANodeThatOutlivesItsStageNoLongerReportsToIt) {
    auto quad = Quad::create(1, 1);
    {
        // The inner scope destroys the stage and the layer while the quad lives on through the
        // outer pointer. Teardown therefore has to clear the quad's links to its parent and stage,
        // or they would dangle.
        auto stage = Stage::create(10, 10);
        auto layer = Container::create();
        layer->addChild(quad);
        stage->addChild(layer);
        EXPECT_EQ(quad->stage(), stage.get());
    }
    EXPECT_EQ(quad->stage(), nullptr);
    quad->setX(3);  // must not touch the destroyed stage
    EXPECT_EQ(quad->parent(), nullptr);
}

TEST(DrawList, AncestorsFoldAlphaClipAndColourMatrixIntoEachPrimitive) {
    auto stage = Stage::create(200, 100);
    auto group = Container::create();
    group->setAlpha(0.5f);
    group->setClipRect(Rectangle{10, 10, 50, 50});
    group->setColorMatrix(ColorMatrix::greyscale());
    auto quad = Quad::create(100, 100, 0xFF0000);
    quad->setAlpha(0.5f);
    group->addChild(quad);
    auto hidden = Quad::create(5, 5);
    hidden->setVisible(false);
    group->addChild(hidden);
    auto transparent = Quad::create(5, 5);
    transparent->setAlpha(0);
    group->addChild(transparent);
    // Moved after the clip was set: the clip is kept in the group's own units and shifted to x =
    // 10 + 100 on collection.
    group->setX(100);
    stage->addChild(group);

    auto commands = stage->collectFrame();
    ASSERT_EQ(commands.size(), 1u) << "hidden and fully transparent nodes draw nothing";
    const DrawCommand& c = commands[0];
    // Alpha multiplies down the tree, 0.5 x 0.5. The colour matrix averages pure red to 255 / 3 =
    // 85, which is 0x55 in each channel.
    EXPECT_FLOAT_EQ(c.alpha, 0.25f);
    ASSERT_TRUE(c.clip.has_value());
    EXPECT_EQ(*c.clip, (Rectangle{110, 10, 50, 50})) << "clip in stage units";
    ASSERT_TRUE(c.colorMatrix.has_value());
    EXPECT_EQ(c.colorMatrix->apply(0xFFFF0000), 0xFF555555u);

    group->setClipRect(Rectangle{500, 500, 10, 10});
    EXPECT_TRUE(stage->collectFrame().empty()) << "a clip outside the stage hides everything";
}

TEST(ColorMatrixTest, GreyscaleAveragesTheChannelsAndKeepsAlpha) {
    ColorMatrix grey = ColorMatrix::greyscale();
    EXPECT_EQ(grey.apply(0x80FF0000), 0x80555555u);
    // The channels are 48, 96 and 144; their mean is 96, or 0x60.
    EXPECT_EQ(grey.apply(0xFF306090), 0xFF606060u);
    EXPECT_EQ(ColorMatrix().concat(grey), grey) << "identity after grey is grey";
    EXPECT_TRUE(ColorMatrix().isIdentity());
}
