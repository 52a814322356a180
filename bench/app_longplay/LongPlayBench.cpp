// A long evening in the whole app against the local servers, on the manual
// clock: one guest plays head-to-head games against the server's bot, each
// ended with End and its question, and back in the lobby after each the
// figures show what the game left behind: resident memory (target: within
// 5 MiB of the first lobby, peak at most 60 MiB), the nodes of the GPU tree,
// the running tweens and delayed calls and the runtime timers. The number of
// games is LONGPLAY_GAMES (10 when unset: a head-to-head game costs 50 of a
// new guest's 500 coins, and an ended game wins none back).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "screens_game/AppHarness.h"

namespace {

double statusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stod(line.substr(prefix.size())) / 1024.0;
        }
    }
    return 0;
}

std::size_t nodesUnder(const platform::gpu::Node& node) {
    std::size_t count = 1;
    if (const auto* container = dynamic_cast<const platform::gpu::Container*>(&node)) {
        for (std::size_t i = 0; i < container->numChildren(); ++i) {
            count += nodesUnder(*container->getChildAt(i));
        }
    }
    return count;
}

struct Figures {
    double residentMiB = 0;
    std::size_t nodes = 0;
    std::size_t tweens = 0;
    std::size_t timers = 0;
};

Figures figuresOf(gamee2e::AppDriver& app) {
    auto& loop = app.root->loop();
    return Figures{statusMiB("VmRSS"), nodesUnder(app.root->gpuStage()),
                   loop.tweens().activeCount(), loop.timers().pendingCount()};
}

// Frames drawn and loop turns a second over 10 s of the manual clock with
// nothing touched; the loop waits on the manual clock between deadlines, so
// its turns are its wake-ups (with one turn a second added by the slicing).
void printIdle(gamee2e::AppDriver& app, const char* where) {
    auto& loop = app.root->loop();
    const std::size_t frames = app.renderer.framesDrawn();
    const std::uint64_t turns = loop.iterationCount();
    for (int second = 0; second < 10; ++second) {
        loop.runFor(1000);
        app.servers.poll();
    }
    std::printf(
        "idle 10 s %s: %.1f frames drawn a second, %.1f loop turns a second (target <= 5)\n", where,
        static_cast<double>(app.renderer.framesDrawn() - frames) / 10,
        static_cast<double>(loop.iterationCount() - turns) / 10);
}

// One game against the bot, from the lobby back to the lobby.
bool playOneGame(gamee2e::AppDriver& app, bool measureIdle) {
    app.runUntil([&] { return app.controls() == nullptr; }, 200'000);
    app.runFor(500);
    if (!app.startBotGame()) {
        std::fprintf(stderr, "longplay: the match start opened no game screen\n");
        return false;
    }
    if (measureIdle) {
        // The bot waits, so the table has only its countdowns and timers.
        app.model().aiPaused = true;
        app.runFor(3000);
        printIdle(app, "at the table, the bot paused");
        app.model().aiPaused = false;
    }
    app.runFor(7000);
    auto* controls = app.controls();
    auto* end = controls != nullptr ? controls->view()->endButton() : nullptr;
    if (end == nullptr || !end->enable()) {
        // The bot may have ended the game first.
        return app.runUntil([&] { return app.controls() == nullptr; }, 2'000'000);
    }
    app.tap(*end);
    app.runFor(300);
    auto alert = app.panel<ui::panels::AlertPanel>("AlertPanel");
    if (alert == nullptr || alert->view().buttons().empty()) {
        std::fprintf(stderr, "longplay: End opened no question\n");
        return false;
    }
    app.tap(*alert->view().buttons()[0]);
    if (!app.runUntil([&] { return app.controls() == nullptr; }, 2'000'000)) {
        std::fprintf(stderr, "longplay: the game screen stayed after the game was ended\n");
        return false;
    }
    app.runFor(4000);
    return true;
}

}  // namespace

static void BM_LongPlayBotGames(benchmark::State& state) {
    const char* wanted = std::getenv("LONGPLAY_GAMES");
    const int games = wanted != nullptr ? std::max(1, std::atoi(wanted)) : 10;
    for (auto _ : state) {
        gamee2e::AppDriver app;
        if (!app.logInAsGuest()) {
            state.SkipWithError("the app did not reach the lobby");
            return;
        }
        app.runFor(500);
        app.closeSettings();
        app.runFor(3000);
        const Figures first = figuresOf(app);
        std::printf(
            "lobby before the games: resident %.1f MiB, %zu nodes, %zu tweens, %zu timers\n",
            first.residentMiB, first.nodes, first.tweens, first.timers);
        Figures last = first;
        int played = 0;
        for (; played < games; ++played) {
            if (!playOneGame(app, played == 0)) {
                break;
            }
            last = figuresOf(app);
            std::printf(
                "after bot game %2d: resident %.1f MiB, %zu nodes, %zu tweens, %zu timers\n",
                played + 1, last.residentMiB, last.nodes, last.tweens, last.timers);
            std::fflush(stdout);
        }
        printIdle(app, "in the lobby after the games");
        const double peak = statusMiB("VmHWM");
        std::printf(
            "after %d bot games: resident %+.1f MiB against the first lobby (target within "
            "5), peak %.1f MiB (target <= 60; the servers of the process included)\n",
            played, last.residentMiB - first.residentMiB, peak);
        state.counters["games"] = played;
        state.counters["resident_growth_mib"] = last.residentMiB - first.residentMiB;
        state.counters["peak_mib"] = peak;
        state.counters["node_growth"] =
            static_cast<double>(last.nodes) - static_cast<double>(first.nodes);
    }
}
BENCHMARK(BM_LongPlayBotGames)->Iterations(1)->Unit(benchmark::kSecond);
