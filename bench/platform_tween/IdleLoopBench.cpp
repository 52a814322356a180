#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/Timer.h"

namespace {

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

// CPU of the main loop over 5 s of real time with nothing to draw, as in the
// lobby: a one-second clock timer, a 3 s timer and, with the argument 1, a
// network poll source at the default interval. Target: under 2 % of one core.
static void BM_IdleLoopCpu(benchmark::State& state) {
    using namespace platform::runtime;
    for (auto _ : state) {
        SystemClock clock;
        MainLoop loop(clock);
        Timer serverClock(loop.timers(), 1000);
        Timer onlineCount(loop.timers(), 3000);
        serverClock.start();
        onlineCount.start();
        int polls = 0;
        platform::bind::Subscription poll;
        if (state.range(0) == 1) {
            poll = loop.addPollSource([&] { ++polls; });
        }
        const double cpuBefore = processCpuSeconds();
        const std::int64_t wallBefore = clock.nowMs();
        loop.runFor(5000);
        const double cpu = processCpuSeconds() - cpuBefore;
        const double wall = double(clock.nowMs() - wallBefore) / 1000.0;
        state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
        state.counters["turns"] = double(loop.iterationCount());
        state.counters["frames"] = double(loop.frameCount());
        benchmark::DoNotOptimize(polls);
    }
}
BENCHMARK(BM_IdleLoopCpu)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
