// The loading screen of the whole app on a manual clock: it is drawn before
// the packaged folder "assets/main" is decoded, its bar follows that folder's
// loading and the main class starts 1100 ms after the bar first reaches 100.
#include "app/AppFixture.h"

namespace {

using app_test::AppStartup;
using frame::display::GpuSpace;
using frame::main::PreloaderMobile;

// The SDL decoder, with each picture of "assets/main" taking DECODE_MS of
// the manual clock, as decoding takes time on a device.
class TimedDecoder final : public platform::assets::ImageDecoder {
public:
    static constexpr std::int64_t DECODE_MS = 40;

    explicit TimedDecoder(platform::runtime::ManualClock& clock) : clock_(clock) {}
    std::shared_ptr<platform::gpu::TextureSource> decodeFile(
        const std::filesystem::path& path) override {
        if (path.parent_path().filename() == "main") {
            ++mainDecodes;
            clock_.advance(DECODE_MS);
        }
        return decoder_.decodeFile(path);
    }
    int mainDecodes = 0;

private:
    platform::runtime::ManualClock& clock_;
    platform::sdl::SdlImageDecoder decoder_;
};

class AppLoading : public AppStartup {
protected:
    AppLoading() {
        root.reset();
        app_test::resetStatics();
        app::AppOptions timed = options();
        timed.decoder = decoder;
        root = std::make_unique<app::AppRoot>(std::move(timed));
    }
    std::shared_ptr<TimedDecoder> decoder = std::make_shared<TimedDecoder>(clock);
};

struct Poll {
    std::int64_t atMs;
    int percent;
    bool assetsReady;
};

TEST_F(AppLoading, TheBarFollowsTheMainFolderAndTheMainClassWaits1100MsAfterAHundred) {
    const std::int64_t startedAt = clock.nowMs();
    ASSERT_TRUE(root->start()) << root->startupError();
    turn();
    EXPECT_GE(renderer.framesDrawn(), 1u) << "the first frame waited for the start-up";
    EXPECT_EQ(decoder->mainDecodes, 0) << "the first frame waited for \"assets/main\"";
    ASSERT_NE(loadingScreen(), nullptr) << "no loading screen on the first frame";

    // Each poll of the driver, up to the main class.
    std::vector<Poll> polls;
    double shownBeforeReady = 0;
    std::optional<std::int64_t> mainAt;
    const bool reached = runUntil([&] {
        const int percent = root->preloader().percent();
        if (percent != 0 && (polls.empty() || polls.back().percent != percent)) {
            polls.push_back({clock.nowMs() - startedAt, percent, GpuSpace::IS_READY});
        }
        if (!GpuSpace::IS_READY && loadingScreen() != nullptr) {
            shownBeforeReady = std::max(shownBeforeReady, loadingScreen()->displayPercent());
        }
        if (root->mainClass() != nullptr && !mainAt) {
            mainAt = clock.nowMs() - startedAt;
        }
        return mainAt.has_value();
    });
    ASSERT_TRUE(reached) << "the main class never started";

    // Six atlases of 40 ms each: the first polls see the folder loading.
    ASSERT_EQ(polls.size(), 2u) << "the bar took other steps than loading and loaded";
    EXPECT_EQ(polls[0].percent, 50);
    EXPECT_FALSE(polls[0].assetsReady);
    EXPECT_EQ(polls[1].percent, 100);
    EXPECT_TRUE(polls[1].assetsReady) << "the bar was full before \"assets/main\" was loaded";
    EXPECT_EQ(decoder->mainDecodes, 6);
    EXPECT_GE(polls[1].atMs, 6 * TimedDecoder::DECODE_MS);
    EXPECT_LE(shownBeforeReady, 55) << "the bar ran ahead of the loading";
    EXPECT_GE(*mainAt - polls[1].atMs, PreloaderMobile::MAIN_DELAY_MS);
    EXPECT_LE(*mainAt - polls[1].atMs, PreloaderMobile::MAIN_DELAY_MS + 10);
    EXPECT_EQ(loadingScreen()->displayPercent(), 105) << "the bar did not end full";
}

// A change a timer makes while the app sleeps is drawn at the next frame
// time, not at whatever wakes the loop next.
TEST_F(AppLoading, ATimersChangeToTheScreenIsDrawnWithoutWaitingForAnotherWakeUp) {
    ASSERT_TRUE(root->start());
    ASSERT_TRUE(runUntil([&] {
        auto* screen = loadingScreen();
        return screen != nullptr && screen->guestButton() != nullptr &&
               !GpuSpace::space()->coverShowing();
    }));
    root->loop().runFor(1000);
    std::int64_t changedAt = 0;
    std::size_t framesAtChange = 0;
    auto change = root->loop().timers().callLater(300, [&] {
        changedAt = clock.nowMs();
        framesAtChange = renderer.framesDrawn();
        loadingScreen()->guestButton()->setX(loadingScreen()->guestButton()->x() + 1);
    });
    // One long run: the loop sleeps from wake-up to wake-up as it would.
    std::optional<std::int64_t> drawnAt;
    auto frames = root->loop().addFrameListener(
        [&](double) {
            if (changedAt != 0 && !drawnAt && renderer.framesDrawn() > framesAtChange) {
                drawnAt = clock.nowMs();
            }
        },
        platform::runtime::MainLoop::FramePhase::Render);
    root->loop().runFor(1000);
    ASSERT_TRUE(drawnAt.has_value()) << "the change was never drawn";
    EXPECT_LE(*drawnAt - changedAt,
              1000 / platform::runtime::MainLoop::DEFAULT_FRAMES_PER_SECOND + 1)
        << "the frame waited " << *drawnAt - changedAt << " ms after the change";
}

}  // namespace
