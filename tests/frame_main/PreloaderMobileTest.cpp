/*
 * Checks the loading driver step by step on a manual clock, with a recording view in place of a
 * real one. A test starts the driver, reports the GPU root ready, which creates the view and
 * begins the poll, and then moves time forward. Flags on the fixture decide what the next poll
 * sees: the assets raise the progress from 50 to 100 and schedule the main class, and a complete
 * lobby starts the fade. The load-finish event follows only when the test calls the stored fade
 * callback.
 */
#include <gtest/gtest.h>

#include "frame_main/MainTestSupport.h"

namespace {

using frame::main::PreloaderMobile;
using main_test::DriverFixture;

TEST(PreloaderMobile, TheLoadingViewAndThePollWaitForTheGpuRoot) {
    DriverFixture fixture;
    fixture.driver->start();
    fixture.advance(500);
    EXPECT_EQ(fixture.view.created, 0) << "a loading view before the GPU root was ready";
    EXPECT_TRUE(fixture.view.percents.empty());
    ASSERT_TRUE(fixture.gpuReady);
    fixture.gpuReady();
    EXPECT_EQ(fixture.view.created, 1);
    fixture.advance(99);
    EXPECT_TRUE(fixture.view.percents.empty()) << "the first poll comes 100 ms after the view";
    fixture.advance(1);
    // The poll reports 50 here because the GPU root is ready while assetsReady is still false.
    EXPECT_EQ(fixture.view.percents, (std::vector<int>{50}));
}

TEST(PreloaderMobile, WithoutThePackagedAssetsTheProgressStopsAtFiftyAndTheMainClassWaits) {
    DriverFixture fixture;
    fixture.driver->start();
    fixture.gpuReady();
    fixture.advance(10'000);
    EXPECT_EQ(fixture.driver->percent(), 50);
    EXPECT_EQ(fixture.view.percents.size(), 100u) << "one poll every 100 ms";
    EXPECT_EQ(fixture.mainCreated, 0);
    EXPECT_FALSE(fixture.driver->mainScheduled());
}

TEST(PreloaderMobile, TheMainClassStartsOnce1100MsAfterTheFirstPollAtAHundred) {
    DriverFixture fixture;
    fixture.driver->start();
    fixture.gpuReady();
    // The polls at 100, 200 and 300 ms see no assets. The flag is set after the third, so the poll
    // at 400 ms is the first at 100, and the main class is due 1100 ms later, 1500 ms after the
    // view.
    fixture.advance(300);
    fixture.assetsReady = true;
    fixture.advance(100);
    const std::int64_t firstFull = fixture.clock.nowMs();
    EXPECT_EQ(fixture.driver->percent(), 100);
    EXPECT_TRUE(fixture.driver->mainScheduled());
    fixture.advance(1099);
    EXPECT_EQ(fixture.mainCreated, 0) << "the main class started early";
    fixture.advance(1);
    EXPECT_EQ(fixture.mainCreated, 1);
    EXPECT_EQ(*fixture.mainCreatedAt - firstFull, PreloaderMobile::MAIN_DELAY_MS);
    fixture.advance(5000);
    EXPECT_EQ(fixture.mainCreated, 1) << "later polls at 100 started the main class again";
    EXPECT_TRUE(fixture.driver->polling()) << "the poll runs on until the lobby is complete";
}

TEST(PreloaderMobile, OnlyACompleteLobbyFadesTheViewOutAndEndsThePoll) {
    DriverFixture fixture;
    int finishes = 0;
    auto watch = fixture.driver->listen(PreloaderMobile::LOAD_FINISH,
                                        [&](platform::mvc::Event&) { ++finishes; });
    fixture.assetsReady = true;
    fixture.driver->start();
    fixture.gpuReady();
    // A full minute at 100 percent is far beyond the main class delay, so neither full progress
    // nor a started main class may trigger the fade.
    fixture.advance(60'000);
    EXPECT_FALSE(fixture.view.fadeDone) << "a start that never reached the lobby faded the view";

    fixture.lobbyComplete = true;
    fixture.advance(100);
    ASSERT_TRUE(fixture.view.fadeDone) << "the complete lobby did not fade the view";
    EXPECT_FALSE(fixture.driver->polling());
    EXPECT_EQ(finishes, 0) << "LoadFinish before the fade ended";
    fixture.view.fadeDone();
    EXPECT_EQ(finishes, 1);
    // The count is taken after the fade; a poll still running would add ten entries in the next
    // 1000 ms.
    const std::size_t polls = fixture.view.percents.size();
    fixture.advance(1000);
    EXPECT_EQ(fixture.view.percents.size(), polls) << "the poll ran after the fade";
}

TEST(PreloaderMobile, ShowLeavesTheStageAndReplacesOrDropsTheView) {
    DriverFixture fixture;
    fixture.driver->start();
    fixture.gpuReady();
    ASSERT_TRUE(fixture.driver->onStage());
    // The old view must go when the new one comes, hence two created and one destroyed.
    fixture.driver->show(true);
    EXPECT_FALSE(fixture.driver->onStage());
    EXPECT_EQ(fixture.view.created, 2) << "show(true) makes a fresh view";
    EXPECT_EQ(fixture.view.destroyed, 1);
    fixture.driver->showButtons(true, [](bool) {});
    EXPECT_EQ(fixture.view.buttons, (std::vector<bool>{true}));
    fixture.driver->show(false);
    EXPECT_EQ(fixture.driver->loadingView(), nullptr);
    EXPECT_EQ(fixture.view.destroyed, 2);
    // With no view left, both calls must be harmless. The size of 1 below is the entry from the
    // earlier call on the second view.
    fixture.driver->showButtons(true, [](bool) {});
    fixture.driver->showConnectToWorld();
    EXPECT_EQ(fixture.view.buttons.size(), 1u) << "a choice went to a view that is gone";
    EXPECT_EQ(fixture.view.connectLines, 0);
}

}  // namespace
