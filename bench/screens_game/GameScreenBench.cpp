// Figures of the game screen in the whole app against the local servers, on
// the manual clock: a frame of a head-to-head game with both tables, the
// controls and the chat on the software drawer (target under 8 ms), opening
// the game screen from the match start to its first drawn frame (under
// 100 ms), resident memory during a game (under 40 MiB) and CPU while a
// game waits for the player with nothing animating (under 1 % of a core).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>

#include "screens_game/AppHarness.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// One app with a guest in a head-to-head game against the server's bot.
gamee2e::AppDriver& inGame() {
    static gamee2e::AppDriver* driver = [] {
        auto* made = new gamee2e::AppDriver();
        if (!made->logInAsGuest()) {
            std::fprintf(stderr, "the app did not reach the lobby\n");
            std::abort();
        }
        made->runFor(500);
        made->closeSettings();
        // The bot waits, so the game stays open for every figure; a game the
        // bot ended before it was paused is followed by another.
        for (int attempt = 0; attempt < 5 && made->controls() == nullptr; ++attempt) {
            made->runUntil([&] { return made->controls() == nullptr; }, 200'000);
            made->runFor(500);
            if (made->startBotGame()) {
                made->model().aiPaused = true;
                made->runFor(2000);
            }
        }
        if (made->controls() == nullptr) {
            std::fprintf(stderr, "no game screen stayed open\n");
            std::abort();
        }
        made->model().chatMessage =
            std::make_shared<frame::vos::ChatMessageVO>("opponent", "Good luck!");
        made->runFor(500);
        return made;
    }();
    return *driver;
}

void BM_GameScreenFrameSoftware(benchmark::State& state) {
    auto& app = inGame();
    if (app.controls() == nullptr) {
        state.SkipWithError("the game screen is not open");
        return;
    }
    auto drawer = app.offscreen();
    app.root->gpuStage().render(*drawer);
    drawer->savePng(std::filesystem::path(GAME_BINARY_DIR) / "test-output" /
                    "bench-game-frame.png");
    for (auto _ : state) {
        app.root->gpuStage().render(*drawer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GameScreenFrameSoftware)->Unit(benchmark::kMillisecond);

// From the match start (the deal and the panel request) to the first frame
// drawn with the screen's content, in wall time; the server answers at once.
void BM_OpenGameScreen(benchmark::State& state) {
    auto& app = inGame();
    auto drawer = app.offscreen();
    for (auto _ : state) {
        state.PauseTiming();
        frame::core::events::UIEvent close = frame::core::events::UIEvent::withNames(
            frame::core::events::UIEvent::REMOVE_PANEL, {"Game"});
        app.root->core()->dispatchEvent(close);
        app.runUntil([&] { return app.controls() == nullptr; }, 200'000);
        app.runFor(500);
        state.ResumeTiming();
        frame::core::events::WorldEvent start(frame::core::events::WorldEvent::START_PVP);
        app.root->core()->dispatchEvent(start);
        app.runUntil(
            [&] { return app.controls() != nullptr || app.servers.matches->waitingCount() > 0; },
            200'000);
        app.servers.matches->answerWaitingWithBots(*app.servers.game);
        app.runUntil([&] { return app.controls() != nullptr; }, 200'000);
        app.root->gpuStage().render(*drawer);
    }
}
BENCHMARK(BM_OpenGameScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResidentMemoryDuringAGame(benchmark::State& state) {
    auto& app = inGame();
    for (auto _ : state) {
        app.runFor(100);
    }
    state.counters["resident_MiB"] = residentMiB();
}
BENCHMARK(BM_ResidentMemoryDuringAGame)->Iterations(10);

// Ten seconds of a waiting game on the manual clock, where a turn's wait costs
// nothing: what remains is the work the loop does while nothing moves.
void BM_IdleGameCpu(benchmark::State& state) {
    auto& app = inGame();
    app.runFor(3000);
    double percent = 0;
    for (auto _ : state) {
        const double before = cpuSeconds();
        app.root->loop().runFor(10'000);
        percent = (cpuSeconds() - before) / 10.0 * 100.0;
    }
    state.counters["cpu_percent_of_core"] = percent;
}
BENCHMARK(BM_IdleGameCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
