/*
 * Drives the GPU button with simulated touches and a settable clock to check which presses count
 * as clicks, when the tooltip shows and how both behave when disabled or destroyed. The fixture's
 * helper places each button on the GPU root and collects the keys its callback receives, so the
 * tests read clicks as a list. Two time rules interact: a hold of 500 ms or more is no click, and
 * a tap too soon after the last click is dropped.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "ui/controls/GpuButton.h"
#include "ui/controls/GpuTooltip.h"

using ui::controls::GpuButton;
using ui::controls::GpuTooltip;
using ui::gpu::GpuAbstractView;

namespace {

class GpuButtonTest : public uitest::UiFixture {
protected:
    std::shared_ptr<GpuButton> button(std::string art = "PanelsGreen", int width = 0,
                                      int height = 0) {
        auto made = GpuAbstractView::make<GpuButton>(
            "click.joker", std::move(art),
            [this](const std::string& key) { clicks.push_back(key); }, width, height);
        made->setPosition(100, 100);
        gpuRoot->addChild(made);
        return made;
    }
    std::vector<std::string> clicks;
};

TEST_F(GpuButtonTest, PressShorterThanHalfASecondCallsBackAndLongerCallsNothing) {
    auto b = button();
    struct Case {
        std::int64_t heldMs;
        size_t clicks;
    };
    // The expected count is cumulative because clicks is not emptied between cases: the 499 ms
    // press adds the one entry, and the 500 and 1200 ms presses leave it at 1.
    for (const Case& c : {Case{499, 1}, Case{500, 1}, Case{1200, 1}}) {
        // Moves past the one-second repeat limit, so that a missing click can only be due to the
        // length of the press.
        clock.advance(2000);
        tap(*b, c.heldMs);
        EXPECT_EQ(clicks.size(), c.clicks) << "held " << c.heldMs << " ms";
    }
    EXPECT_EQ(clicks.front(), "click.joker");
}

TEST_F(GpuButtonTest, HoldShowsTheTooltipWhileHeldAndClicksNothing) {
    auto b = button();
    auto tip =
        GpuAbstractView::make<GpuTooltip>("joker_tip", std::map<std::string, std::string>{}, b);
    b->setTooltip(tip);
    platform::gpu::Point centre{100 + b->width() / 2, 100 + b->height() / 2};
    gpuRoot->touch(platform::gpu::TouchPhase::Began, centre);
    clock.advance(600);
    EXPECT_TRUE(tip->isShown()) << "the tooltip shows while the finger is down";
    EXPECT_EQ(tip->parent(), gpuRoot.get());
    EXPECT_EQ(tip->text()->text(), "[joker_tip]");
    gpuRoot->touch(platform::gpu::TouchPhase::Ended, centre);
    EXPECT_FALSE(tip->isShown());
    EXPECT_TRUE(clicks.empty()) << "a hold past 500 ms clicks nothing";
}

TEST_F(GpuButtonTest, SecondTapWithinASecondIsDroppedWithoutSound) {
    auto& sounds = record(frame::sound::ExternalSoundEvent::PLAY_SOUND);
    auto b = button();
    tap(*b, 0);
    clock.advance(999);
    tap(*b, 0);
    EXPECT_EQ(clicks.size(), 1u) << "999 ms after the last click";
    EXPECT_EQ(sounds.size(), 1u);
    clock.advance(1000);
    tap(*b, 0);
    EXPECT_EQ(clicks.size(), 2u) << "1000 ms after the last click";
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(GpuButtonTest, FirstTapCountsWhateverTheClockReads) {
    // A reading of 10 is less than a second from zero, so a last-click time that simply started at
    // zero would drop this very first tap.
    clock.set(10);
    auto b = button();
    tap(*b, 0);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GpuButtonTest, ButtonWithoutArtIsAnInvisibleTouchAreaOfTheGivenSize) {
    for (std::string art : {std::string("NoSuchArt"), std::string()}) {
        clicks.clear();
        auto b = button(art, 120, 40);
        EXPECT_TRUE(b->isInvisible());
        EXPECT_FLOAT_EQ(b->width(), 120);
        EXPECT_FLOAT_EQ(b->height(), 40);
        EXPECT_FLOAT_EQ(b->button().alpha(), 0);
        // The helper puts the button at (100, 100), so the area ends at (220, 140) and this point
        // lies 5 inside both far edges.
        gpuRoot->touch(platform::gpu::TouchPhase::Began, {215, 135});
        gpuRoot->touch(platform::gpu::TouchPhase::Ended, {215, 135});
        EXPECT_EQ(clicks.size(), 1u) << "a tap near the far corner of the area counts";
        // The next round places its button on the same spot, so this one has to go or it would lie
        // there as well.
        b->destroy();
    }
}

TEST_F(GpuButtonTest, DisabledButtonNeitherCallsBackNorShowsItsTooltip) {
    auto b = button();
    b->setLabel("Go", 30);
    auto tip = GpuAbstractView::make<GpuTooltip>("tip", std::map<std::string, std::string>{}, b);
    b->setTooltip(tip);
    b->setEnable(false);
    EXPECT_FLOAT_EQ(b->label()->alpha(), 0.5f);
    tap(*b, 0);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(tip->isShown());
    b->setEnable(true);
    EXPECT_FLOAT_EQ(b->label()->alpha(), 1);
    // The clock is not advanced after the refused tap, so this one counting also shows that a tap
    // on a disabled button does not start the repeat limit.
    tap(*b, 0);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GpuButtonTest, ButtonDestroyedInsideItsOwnCallback) {
    std::shared_ptr<GpuButton> b;
    b = GpuAbstractView::make<GpuButton>("close", std::string("PanelsGreen"),
                                         [&b](const std::string&) {
                                             // destroy takes the button off the root and reset
                                             // drops the test's own reference, both while the
                                             // touch is still being handled. The button therefore
                                             // has to be kept alive until this callback returns,
                                             // and released after it.
                                             b->destroy();
                                             b.reset();
                                         });
    gpuRoot->addChild(b);
    std::weak_ptr<platform::gpu::Node> watch = b;
    gpuRoot->touch(platform::gpu::TouchPhase::Began, {10, 10});
    gpuRoot->touch(platform::gpu::TouchPhase::Ended, {10, 10});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(gpuRoot->numChildren(), 6u) << "only the layers are left";
}

TEST_F(GpuButtonTest, TooltipHidesOnAnyPanelRequest) {
    auto b = button();
    auto tip = GpuAbstractView::make<GpuTooltip>("tip", std::map<std::string, std::string>{}, b);
    tip->setShow(true);
    ASSERT_TRUE(tip->isShown());
    // No panel of this name is open, so it is the request itself that hides the tooltip, not the
    // removal of a panel.
    removeNames({"Nothing"});
    EXPECT_FALSE(tip->isShown());
}

TEST_F(GpuButtonTest, TooltipOpensBelowABaseViewNearTheTopAndAboveOtherwise) {
    auto b = button();
    auto tip = GpuAbstractView::make<GpuTooltip>("tip", std::map<std::string, std::string>{}, b);
    b->setY(5);
    tip->setShow(true);
    // With the button's top at 5 there is no room above, so the tooltip starts at the button's
    // lower edge. At 400 it goes above, its background's lower edge meeting the button's top.
    EXPECT_FLOAT_EQ(tip->y(), 5 + b->height());
    b->setY(400);
    tip->setShow(true);
    EXPECT_FLOAT_EQ(tip->y(), 400 - tip->background()->height());
}

}  // namespace
