/*
 * Measures what one engine step costs with many tweens running, first on plain properties and then
 * along bezier paths. The targets are bare objects that look their properties up by name, so
 * little besides the engine's own work is timed. All tweens repeat forever, which keeps their
 * number constant however many steps the benchmark takes.
 */
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "platform/tween/TweenEngine.h"

namespace {

// A target as cheap as a display node's property switch.
class Sprite : public platform::tween::Tweenable {
public:
    // An unknown name returns false and leaves out untouched. The names must match those in
    // tweenSet.
    bool tweenGet(std::string_view name, double& out) const override {
        if (name == "x") {
            out = x;
        } else if (name == "y") {
            out = y;
        } else if (name == "alpha") {
            out = alpha;
        } else {
            return false;
        }
        return true;
    }
    bool tweenSet(std::string_view name, double value) override {
        if (name == "x") {
            x = value;
        } else if (name == "y") {
            y = value;
        } else if (name == "alpha") {
            alpha = value;
        } else {
            return false;
        }
        return true;
    }
    double x = 0;
    double y = 0;
    double alpha = 1;
};

}  // namespace

// One engine step with N running tweens of two properties each (target: under
// 50 us for 1,000).
static void BM_TweenEngineStep(benchmark::State& state) {
    using namespace platform::tween;
    const auto count = static_cast<std::size_t>(state.range(0));
    // Sized once and never grown, since the engine is given references to the elements. Being
    // declared before the engine, the sprites also outlive it.
    std::vector<Sprite> sprites(count);
    TweenEngine engine;
    for (std::size_t i = 0; i < count; ++i) {
        TweenVars vars;
        // Odd tweens get one ease and even ones the other, so the figure mixes both.
        vars.ease = i % 2 ? Ease::CubicInOut : Ease::BackOut;
        vars.repeat = REPEAT_FOREVER;
        vars.yoyo = true;
        // Durations run from 0.5 s up by a millisecond each, to 1.499 s for 1,000 tweens, so their
        // turning points spread over different steps.
        engine.to(sprites[i], 0.5 + 0.001 * double(i), {{"x", 100.0 + double(i)}, {"alpha", 0}},
                  vars);
    }
    for (auto _ : state) {
        engine.step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(sprites.data());
    state.counters["tweens"] = double(engine.activeCount());
}
BENCHMARK(BM_TweenEngineStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One step with 1,000 tweens moving along bezier paths, as dealt cards fly.
static void BM_TweenEngineStepPaths(benchmark::State& state) {
    using namespace platform::tween;
    std::vector<Sprite> sprites(1000);
    TweenEngine engine;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        TweenVars vars;
        vars.ease = Ease::CubicInOut;
        vars.repeat = REPEAT_FOREVER;
        // Each path ends at its own x, from 400 to 1399. The shared 0.8 s means all tweens reach
        // their end together, about every 48 steps.
        vars.path = BezierPath(PathKind::Through, {{50, -80}, {300, 40}, {400.0 + double(i), 300}});
        engine.to(sprites[i], 0.8, {{"alpha", 0.5}}, vars);
    }
    for (auto _ : state) {
        engine.step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(sprites.data());
}
BENCHMARK(BM_TweenEngineStepPaths)->Unit(benchmark::kMicrosecond);
