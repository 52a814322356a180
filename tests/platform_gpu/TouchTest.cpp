/*
 * Sends touches and hovers to a stage and checks which node is hit, what its listeners hear and
 * how buttons react. The fixture stacks two overlapping quads in a layer and logs each event as
 * "name:phase", so a test can compare a whole sequence at once. A touch is hit-tested when it
 * begins, stays with that node until it ends and bubbles to the ancestors. The button tests build
 * their own stage and follow the same began, moved, ended order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/Button.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"

using namespace platform::gpu;

namespace {

// A stage with two overlapping buttons; "top" was added last and lies above.
struct TwoButtons : ::testing::Test {
    std::shared_ptr<Stage> stage = Stage::create(1365, 768);
    std::shared_ptr<Container> layer = Container::create("layer");
    std::shared_ptr<Quad> bottom = Quad::create(100, 100);
    std::shared_ptr<Quad> top = Quad::create(100, 100);
    std::vector<std::string> log;

    void SetUp() override {
        bottom->setName("bottom");
        top->setName("top");
        // The bottom quad covers 0 to 100 and the top one 50 to 150 on both axes. (75, 75) is
        // therefore in both, (25, 25) in the bottom one alone.
        top->setPosition(50, 50);
        layer->addChild(bottom);
        layer->addChild(top);
        stage->addChild(layer);
        for (auto* node : {static_cast<Node*>(bottom.get()), static_cast<Node*>(top.get())}) {
            // The node is captured as a raw pointer because it owns this listener; a shared
            // pointer would form a cycle and the node would never be freed.
            node->addTouchListener([this, node](TouchEvent& event) {
                // No touch on this node means the pointer has left it, which the log records as
                // "out".
                const Touch* touch = event.getTouch(*node);
                if (touch == nullptr) {
                    log.push_back(node->name() + ":out");
                    return;
                }
                // Indexed by the numeric value of TouchPhase, so the names must stay in the order
                // of that enum.
                static const char* phases[] = {"began", "moved", "ended", "hover"};
                log.push_back(node->name() + ":" + phases[static_cast<int>(touch->phase)]);
            });
        }
    }
};

}  // namespace

TEST_F(TwoButtons, TheLaterChildIsHitWhereTheyOverlap) {
    EXPECT_EQ(stage->hitTestStage({75, 75}), top.get());
    EXPECT_EQ(stage->hitTestStage({25, 25}), bottom.get());
    EXPECT_EQ(stage->hitTestStage({500, 500}), nullptr);
}

TEST_F(TwoButtons, HiddenUntouchableAndClippedNodesAreNotHit) {
    // Each state is undone before the next is tried, so a changed hit result has a single cause.
    // Alpha 0 is left in place because it does not affect hit testing.
    top->setTouchable(false);
    EXPECT_EQ(stage->hitTestStage({75, 75}), bottom.get()) << "untouchable passes touches through";
    top->setTouchable(true);
    top->setVisible(false);
    EXPECT_EQ(stage->hitTestStage({75, 75}), bottom.get()) << "invisible passes touches through";
    top->setVisible(true);
    top->setAlpha(0);
    EXPECT_EQ(stage->hitTestStage({75, 75}), top.get()) << "an alpha-0 hit area still catches";
    // The clip applies to the layer's children too: (75, 75) lies inside both quads but beyond 60.
    // The last check uses (25, 25), which is inside the clip, so only the touchable flag can
    // explain the miss.
    layer->setClipRect(Rectangle{0, 0, 60, 60});
    EXPECT_EQ(stage->hitTestStage({75, 75}), nullptr) << "outside the clip nothing is hit";
    layer->setTouchable(false);
    EXPECT_EQ(stage->hitTestStage({25, 25}), nullptr) << "an untouchable container hides all";
}

TEST_F(TwoButtons, ANodeScaledToNothingIsHitNowhere) {
    // A scale of 0 on either axis leaves a transform with no inverse, so a stage point cannot be
    // mapped back into the quad. Hit testing has to treat that as a miss instead of using a
    // meaningless local point.
    for (auto [scaleX, scaleY] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}) {
        top->setScaleX(scaleX);
        top->setScaleY(scaleY);
        EXPECT_EQ(stage->hitTestStage({75, 75}), bottom.get())
            << "scale " << scaleX << " x " << scaleY << " still catches inside the other";
        EXPECT_EQ(stage->hitTestStage({700, 500}), nullptr)
            << "scale " << scaleX << " x " << scaleY << " catches a touch far away";
    }
}

TEST_F(TwoButtons, ATouchThatBeganOnANodeEndsThereEvenWhenReleasedOutside) {
    stage->touch(TouchPhase::Began, {75, 75});
    // This point lies over the bottom quad and the next over nothing, yet neither changes who
    // receives the touch. Nodes can rely on an end for each begin.
    stage->touch(TouchPhase::Moved, {20, 20});
    stage->touch(TouchPhase::Ended, {900, 700});
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
}

TEST_F(TwoButtons, HoverMovingOffANodeTellsItWithAnEventWithoutItsTouch) {
    stage->touch(TouchPhase::Hover, {75, 75});
    // Hover is hit-tested anew at each move, unlike a pressed touch. The node that was left hears
    // about it before the new one is told.
    stage->touch(TouchPhase::Hover, {25, 25});
    stage->touch(TouchPhase::Hover, {600, 600});
    EXPECT_EQ(log,
              (std::vector<std::string>{"top:hover", "top:out", "bottom:hover", "bottom:out"}));
}

TEST_F(TwoButtons, TouchesBubbleToAncestorsUntilStopped) {
    int layerCalls = 0;
    layer->addTouchListener([&](TouchEvent& event) {
        ++layerCalls;
        EXPECT_EQ(event.currentTarget(), layer.get());
        // The touch was made on the bottom quad, but asking for touches on the layer also finds
        // those on its descendants.
        EXPECT_NE(event.getTouch(*layer, TouchPhase::Began), nullptr);
    });
    stage->touch(TouchPhase::Began, {25, 25});
    EXPECT_EQ(layerCalls, 1);
    // This second listener sits on the same node as the logging one; stopping there keeps the
    // event from the layer, whose count stays at 1.
    bottom->addTouchListener([](TouchEvent& event) { event.stopPropagation(); });
    stage->touch(TouchPhase::Began, {25, 25});
    EXPECT_EQ(layerCalls, 1) << "a stopped event does not reach the ancestors";
}

TEST_F(TwoButtons, AListenerMayRemoveAndDropTheTouchedNode) {
    // A weak pointer watches the quad's lifetime without extending it.
    std::weak_ptr<Quad> weakTop = top;
    // The listener gives up the parent's reference and the fixture's, the last two owners outside
    // the dispatch. The dispatch must hold its own until it finishes, or the listener would be
    // destroyed while it runs.
    top->addTouchListener([this](TouchEvent&) {
        top->removeFromParent(true);
        top.reset();
    });
    int layerCalls = 0;
    layer->addTouchListener([&](TouchEvent&) { ++layerCalls; });
    stage->touch(TouchPhase::Began, {75, 75});
    EXPECT_TRUE(weakTop.expired()) << "freed once the dispatch is over";
    EXPECT_EQ(layerCalls, 1) << "the chain fixed at the start still bubbles";
    // The node this touch began on no longer exists. The release must cope with that, although
    // nothing is asserted about it.
    stage->touch(TouchPhase::Ended, {75, 75});
}

TEST_F(TwoButtons, RemovedListenersAreNotCalled) {
    top->removeTouchListeners();
    stage->touch(TouchPhase::Began, {75, 75});
    // An empty log also shows that the top quad still caught the touch: had it fallen through, the
    // bottom quad's listener would have written a line.
    EXPECT_TRUE(log.empty());
}

TEST(ButtonPress, ShrinksWhilePressedAndTriggersOnlyWhenReleasedOnIt) {
    auto stage = Stage::create(400, 400);
    auto button = Button::create(Texture::fromColor(100, 40, 0xFF00FF00));
    button->setPosition(100, 100);
    stage->addChild(button);
    int triggers = 0;
    button->setOnTriggered([&] { ++triggers; });

    stage->touch(TouchPhase::Began, {150, 120});
    EXPECT_EQ(button->state(), Button::State::Down);
    // At 0.9 the 100-wide picture is 90 wide, which leaves (100 - 90) / 2 = 5 on each side. The
    // bounds are relative to the button, so its position of 100 does not appear.
    EXPECT_FLOAT_EQ(button->image().scaleX(), 0.9f);
    EXPECT_NEAR(button->image().bounds().x, 5, 1e-4) << "shrinks about its centre";
    stage->touch(TouchPhase::Ended, {150, 120});
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(button->state(), Button::State::Up);

    stage->touch(TouchPhase::Began, {150, 120});
    // Leaving the button returns it to Up at once, and the later release finds nothing pressed to
    // trigger.
    stage->touch(TouchPhase::Moved, {350, 350});
    EXPECT_EQ(button->state(), Button::State::Up) << "dragged off, it lets go";
    stage->touch(TouchPhase::Ended, {350, 350});
    EXPECT_EQ(triggers, 1) << "released elsewhere, nothing happens";

    // The button's press handling must not live in the public listener list, or clearing that list
    // would leave it dead.
    button->removeTouchListeners();
    stage->touch(TouchPhase::Began, {150, 120});
    stage->touch(TouchPhase::Ended, {150, 120});
    EXPECT_EQ(triggers, 2) << "removing listeners keeps the button's own behaviour";
}

TEST(ButtonPress, WhatLiesOnThePictureShrinksWithItAndComesBackOnRelease) {
    auto stage = Stage::create(400, 400);
    auto button = Button::create(Texture::fromColor(100, 40, 0xFF00FF00));
    stage->addChild(button);
    auto badge = Quad::create(20, 10);
    badge->setPosition(40, 15);
    button->addChild(badge);

    // The 20 x 10 badge becomes 18 x 9 and has to move from (40, 15) to (41, 15.5) to keep its
    // centre.
    stage->touch(TouchPhase::Began, {50, 20});
    EXPECT_FLOAT_EQ(badge->scaleX(), 0.9f);
    // The badge's centre (50, 20) is the picture's centre: it stays there.
    EXPECT_NEAR(badge->bounds().x + badge->bounds().width / 2, 50, 1e-4);
    EXPECT_NEAR(badge->bounds().y + badge->bounds().height / 2, 20, 1e-4);
    // The saved position must be restored as well as the scale; otherwise the badge would drift a
    // little with each press.
    stage->touch(TouchPhase::Ended, {50, 20});
    EXPECT_FLOAT_EQ(badge->scaleX(), 1);
    EXPECT_FLOAT_EQ(badge->x(), 40);
    EXPECT_FLOAT_EQ(badge->y(), 15);
}

TEST(ButtonPress, ADisabledButtonIsHalfTransparentAndTakesNoTouches) {
    auto stage = Stage::create(400, 400);
    auto button = Button::create(Texture::fromColor(100, 40, 0xFF00FF00));
    stage->addChild(button);
    int triggers = 0;
    button->setOnTriggered([&] { ++triggers; });
    button->setEnabled(false);
    EXPECT_FLOAT_EQ(button->image().alpha(), 0.5f);
    // The stage has nothing else at this point, so a miss on the button gives null.
    EXPECT_EQ(stage->hitTestStage({50, 20}), nullptr);
    stage->touch(TouchPhase::Began, {50, 20});
    stage->touch(TouchPhase::Ended, {50, 20});
    EXPECT_EQ(triggers, 0);
    button->setEnabled(true);
    EXPECT_FLOAT_EQ(button->image().alpha(), 1);
    // The hit is reported as the button itself and not as the picture inside it.
    EXPECT_EQ(stage->hitTestStage({50, 20}), button.get());
}
