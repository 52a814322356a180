// Whole-app figures of the lobby, on the system clock against the local
// servers in this process: the time from the start of the app to the lobby's
// first frame (target: under 1.5 s), and the main thread's CPU use while the
// lobby idles with no animation running (target: under 0.5 % of a core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "frame/core/ApplicationCore.h"
#include "frame/display/GpuSpace.h"
#include "frame/main/PreloaderMobile.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/mvc/ViewRegistry.h"
#include "platform/runtime/MainLoop.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "support/AppHarness.h"
#include "support/LocalServers.h"
#include "ui/loading/GpuPreloaderView.h"

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The first guest a fresh ledger makes has played before, so its start is no
// first run and ends in the lobby.
test_support::LocalServerOptions lobbyServers() {
    test_support::LocalServerOptions options;
    options.returningGuest = true;
    return options;
}

// The app on the system clock, with its own wait, against the local servers.
struct LobbyRun {
    LobbyRun() {
        app::AppOptions options = test_support::localAppOptions(servers);
        options.renderer = &renderer;
        const auto before = Clock::now();
        root = std::make_unique<app::AppRoot>(std::move(options));
        root->loop().lifecycle().resize(1365, 768);
        built = Clock::now() - before;
    }
    // The loop sleeps until its next deadline, at most waitMs, then the
    // servers of this process take their messages.
    void turn(std::int64_t waitMs) {
        root->loop().runFor(waitMs);
        servers.poll();
    }
    bool runUntil(const std::function<bool()>& done, double seconds = 20, std::int64_t waitMs = 2) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (done()) {
                return true;
            }
            turn(waitMs);
        }
        return done();
    }
    std::shared_ptr<screens::lobby::SaloonsPanel> lobby() {
        return std::dynamic_pointer_cast<screens::lobby::SaloonsPanel>(
            root->core() ? root->core()->views().getView<ui::panels::Panel>("SaloonsPanel")
                         : nullptr);
    }
    // Taps the guest button as soon as the loading screen offers it; true
    // once the lobby has its cards and its first frame has been drawn.
    bool reachLobby() {
        bool tapped = false;
        return runUntil([&] {
            auto* loading = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            if (!tapped && loading != nullptr && loading->view().guestButton() != nullptr &&
                !frame::display::GpuSpace::space()->coverShowing()) {
                platform::gpu::Stage& stage = root->gpuStage();
                const auto box = loading->view().guestButton()->getBounds(&stage);
                const platform::gpu::Point centre{box.x + box.width / 2, box.y + box.height / 2};
                stage.touch(platform::gpu::TouchPhase::Began, centre);
                stage.touch(platform::gpu::TouchPhase::Ended, centre);
                tapped = true;
            }
            auto panel = lobby();
            auto* carousel = panel ? panel->view().gpuView()->carouselView() : nullptr;
            return carousel != nullptr && !carousel->cards().empty() && !root->gpuStage().isDirty();
        });
    }

    test_support::LocalServers servers{lobbyServers()};
    platform::gpu::NullRenderer renderer;
    std::unique_ptr<app::AppRoot> root;
    // How long the app root took to build.
    Clock::duration built{};
};

void BM_StartToLobby(benchmark::State& state) {
    for (auto _ : state) {
        // The servers start before the app; the figure is from the app's
        // construction to the lobby's first frame.
        LobbyRun run;
        const auto start = Clock::now() - run.built;
        if (!run.root->start() || !run.reachLobby()) {
            state.SkipWithError("the app did not reach the lobby");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToLobby)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LobbyIdleCpu(benchmark::State& state) {
    LobbyRun run;
    if (!run.root->start() || !run.reachLobby() ||
        !run.runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); })) {
        state.SkipWithError("the app did not reach the lobby");
        return;
    }
    // The intro step and the last fades end first.
    run.runUntil([] { return false; }, 1.0);
    for (auto _ : state) {
        const double cpu = threadCpuSeconds();
        const auto start = Clock::now();
        // The servers are polled every 100 ms; the app's own loop sleeps
        // between its deadlines.
        run.runUntil([] { return false; }, 3.0, 100);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["idle_cpu_percent"] = 100.0 * (threadCpuSeconds() - cpu) / wall;
    }
}
BENCHMARK(BM_LobbyIdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
