// The lobby background: the cover layout per saloon and orientation, the
// cross-fade, the unlock hold, hiding and a missing picture.
#include <gtest/gtest.h>

#include "support/LobbyFixture.h"

namespace lobbytest {
namespace {

using screens::lobby::BackgroundsPanel;
using screens::lobby::GpuBackgroundsView;

class BackgroundsTest : public LobbyFixture {
protected:
    // With loaded false the request for the folder stays unanswered, and the test decides when, or
    // whether, pictures->finish() is called.
    BackgroundsPanel& openBackground(bool loaded = true) {
        panel = std::make_shared<BackgroundsPanel>(services());
        open(panel);
        if (loaded) {
            pictures->finish();
            // The saloon asked for before the folder had loaded is shown at
            // the next retry, 50 ms later.
            advanceBy(0.05);
        }
        return *panel;
    }
    GpuBackgroundsView& view() { return *panel->view(); }
    // Exactly this long, in one step, so the fade has not moved yet.
    void advanceBy(double seconds) {
        // Tweens and clock must move by the same time, or fades and delayed calls drift apart. The
        // clock takes whole milliseconds: 0.05 becomes 50, and a fraction of a millisecond is cut
        // off.
        tweens.step(seconds);
        clock.advance(static_cast<std::int64_t>(seconds * 1000));
    }
    // This is a second owner beside the screen, so a test that wants the background gone must
    // reset it as well as call removeAll().
    std::shared_ptr<BackgroundsPanel> panel;
};

TEST_F(BackgroundsTest, TheFirstPictureFadesInAndCoversAPortraitStageAtItsOffset) {
    ui::gpu::UiContext::resize(768, 1365);
    openBackground();
    ASSERT_EQ(pictures->paths, std::vector<std::string>{"assets/backgrounds/lobby"});
    ASSERT_NE(view().currBackground(), nullptr);
    EXPECT_EQ(view().currBackground()->name(), "s1");
    EXPECT_LT(view().currBackground()->alpha(), 0.1f) << "the fade has just begun";
    advance(0.2);
    EXPECT_GT(view().currBackground()->alpha(), 0);
    advance(0.2);
    EXPECT_FLOAT_EQ(view().currBackground()->alpha(), 1);
    // The stage's height decides the scale in portrait: 1365 / 1050 = 1.3, the same factor that
    // brings the top edge to y 0 while x keeps the offset of -10.
    const float scale = 1365.0f / 1050;
    EXPECT_FLOAT_EQ(view().currBackground()->scaleX(), scale) << "the picture covers the stage";
    EXPECT_FLOAT_EQ(view().currBackground()->x(), -10);
    EXPECT_FLOAT_EQ(view().currBackground()->y(), 0);
}

TEST_F(BackgroundsTest, ASaloonChangeCrossFadesAndDropsTheOldPictureAtTheEnd) {
    ui::gpu::UiContext::resize(768, 1365);
    openBackground();
    // The first fade has to be over before the change, so that the two children counted below are
    // just the old and the new picture.
    advance(0.4);
    gameModel().currentSaloon = saloon(2);
    EXPECT_EQ(view().currBackground()->name(), "s2");
    EXPECT_EQ(view().bg()->numChildren(), 2u) << "the old picture stays under the fade";
    const platform::gpu::Rectangle box = view().currBackground()->bounds();
    EXPECT_NEAR(box.x + box.width, 768 + 50, 0.01)
        << "its right edge lies 50 units beyond the stage";
    advance(0.4);
    EXPECT_EQ(view().bg()->numChildren(), 1u);
    EXPECT_EQ(view().bg()->getChildAt(0), view().currBackground());
}

TEST_F(BackgroundsTest, InLandscapeThePictureIsCentredAndTopAligned) {
    ui::gpu::UiContext::resize(1365, 768);
    // Set before the panel opens, so the fourth saloon's picture is the first one shown and no
    // cross-fade is involved.
    gameModel().currentSaloon = saloon(4);
    openBackground();
    const platform::gpu::Rectangle box = view().currBackground()->bounds();
    // A picture wider than the stage gets a negative x and loses the same strip on both sides: a
    // width of 1565 would give (1365 - 1565) / 2 = -100.
    EXPECT_NEAR(box.x, (1365 - box.width) / 2, 0.01);
    EXPECT_FLOAT_EQ(box.y, 0);
    EXPECT_GE(box.height, 768);
}

TEST_F(BackgroundsTest, AfterAnUnlockTheOldPictureStaysUntilOldSaloonIsCleared) {
    openBackground();
    // oldSaloon must be set before currentSaloon. The other way round the view would already
    // switch to s2 at the change, as it does when no old saloon holds it.
    gameModel().oldSaloon = saloon(1);
    gameModel().currentSaloon = saloon(2);
    EXPECT_EQ(view().currBackground()->name(), "s1");
    // No time passes here: clearing oldSaloon is enough by itself to make the view catch up with
    // the current saloon.
    gameModel().oldSaloon = nullptr;
    EXPECT_EQ(view().currBackground()->name(), "s2");
}

TEST_F(BackgroundsTest, HidingDetachesTheViewWhichStillFollowsTheSaloon) {
    openBackground();
    panel->setShow(false);
    EXPECT_EQ(view().parent(), nullptr);
    gameModel().currentSaloon = saloon(2);
    panel->setShow(true);
    EXPECT_EQ(view().parent(), panel->gpuView.get());
    EXPECT_EQ(view().currBackground()->name(), "s2");
    // Showing a panel that is already shown must still leave the view attached, as the last child
    // of its container.
    panel->setShow(true);
    EXPECT_EQ(panel->gpuView->getChildAt(panel->gpuView->numChildren() - 1), &view());
}

TEST_F(BackgroundsTest, AMissingPictureIsAskedForOnceFromItsOwnFile) {
    assets->removeTexture("s2");
    openBackground();
    gameModel().currentSaloon = saloon(2);
    ASSERT_EQ(pictures->paths.back(), "assets/backgrounds/lobby/s2.jpg");
    pictures->finish();
    // Leaving the saloon and coming back gives the view a second reason to ask for the file. The
    // count of 1 shows that a load which brought no picture is not repeated.
    gameModel().currentSaloon = saloon(1);
    gameModel().currentSaloon = saloon(2);
    EXPECT_EQ(std::count(pictures->paths.begin(), pictures->paths.end(),
                         "assets/backgrounds/lobby/s2.jpg"),
              1);
    EXPECT_EQ(view().currBackground()->name(), "s1") << "the last picture stays";
}

TEST_F(BackgroundsTest, ABackgroundRemovedMidFadeLeavesNothingRunning) {
    openBackground();
    gameModel().currentSaloon = saloon(2);
    advance(0.1);
    removeAll();
    panel.reset();
    // Every owner the test knows of is dropped before the saloon changes again, so a listener or
    // fade that survived would show up as an active tween.
    stage.flushDeferred();
    gameModel().currentSaloon = saloon(1);
    advance(1);
    EXPECT_EQ(tweens.activeCount(), 0u) << "the fade ended with the view";
}

TEST_F(BackgroundsTest, AViewRemovedBeforeItsFolderLoadsIgnoresTheLateLoad) {
    openBackground(false);
    removeAll();
    panel.reset();
    // The view is already gone while its folder is still loading, and time passes both before and
    // after the late answer, so a retry left behind would have its chance to run.
    advance(0.2);
    pictures->finish();
    advance(0.2);
    // The function is static and needs no view. If the late load had set this state, it would also
    // hold for the next background created.
    EXPECT_FALSE(GpuBackgroundsView::isAssetLoad());
}

}  // namespace
}  // namespace lobbytest
