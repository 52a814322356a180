#include <benchmark/benchmark.h>

#include "platform/mvc/EventDispatcher.h"

// Dispatch of one event to a single listener, the floor under every request.
static void BM_DispatchToListener(benchmark::State& state) {
    platform::mvc::EventDispatcher dispatcher;
    int calls = 0;
    dispatcher.addEventListener("t", [&](platform::mvc::Event&) { ++calls; });
    platform::mvc::Event event("t");
    for (auto _ : state) {
        dispatcher.dispatchEvent(event);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DispatchToListener);
