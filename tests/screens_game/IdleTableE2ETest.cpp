// An idle game screen in the whole app, headless on a manual clock: with the
// bot waiting, nothing on the table moves, so the loop draws next to no
// frames and wakes only for its timers, while the transparent shuffle
// indicator keeps its swap loop running.
#include <gtest/gtest.h>

#include "AppHarness.h"
#include "screens/game/controls/GpuShuffleClip.h"

namespace {

class IdleTableE2E : public ::testing::Test, protected gamee2e::AppDriver {};

TEST_F(IdleTableE2E, AnIdleTableDrawsNoFramesAndWakesOnlyForItsTimers) {
    ASSERT_TRUE(logInAsGuest()) << "start-up never reached the first saloon";
    runFor(500);
    closeSettings();
    ASSERT_TRUE(startBotGame()) << "the match start opened no game screen";
    model().aiPaused = true;
    runFor(3000);
    ASSERT_NE(controls(), nullptr);
    ASSERT_LE(controls()->view()->shuffleClip()->alpha(), 0.0f);

    auto& loop = root->loop();
    const std::size_t framesBefore = renderer.framesDrawn();
    const std::uint64_t loopFramesBefore = loop.frameCount();
    const std::uint64_t turnsBefore = loop.iterationCount();
    // The loop waits on the manual clock from deadline to deadline, a second
    // at most, so its turns are its wake-ups.
    for (int second = 0; second < 10; ++second) {
        loop.runFor(1000);
        servers.poll();
    }
    EXPECT_LE(renderer.framesDrawn() - framesBefore, 10u)
        << "the idle table was drawn more than once a second";
    EXPECT_LE(loop.frameCount() - loopFramesBefore, 10u)
        << "the idle table ran frames with nothing to draw";
    EXPECT_LE(loop.iterationCount() - turnsBefore, 80u)
        << "the idle loop woke more than eight times a second";
}

}  // namespace
