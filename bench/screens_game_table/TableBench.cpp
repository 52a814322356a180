/*
 * Measures the two solitaire tables on their own, without the app around them: whole frames
 * offscreen and in a window, a column rebuild, frames of a drag, and a tap up to its first
 * animation step. Each benchmark creates its own TableScene, gives up if ready() finds no card
 * art, and only then calls build() to put the tables on the stage. The scene's constructor
 * installs shared services (text measurer, UI context, card skin) and its destructor takes them
 * away again, so two scenes must not be alive at once. Tweens and animations move only when a
 * benchmark steps them, which keeps waiting time out of the figures.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/EngineHarness.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/runtime/Clock.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/cards/GpuCardSkin.h"
#include "screens/game/dragdrop/DragDropManager.h"
#include "screens/game/table/KlondikeSolitaireOpponentTable.h"
#include "screens/game/table/KlondikeSolitaireTable.h"
#include "ui/gpu/UiContext.h"

namespace {

using platform::gpu::Point;
using platform::gpu::TouchPhase;

// GAME_BINARY_DIR is fixed by the build, so the art is looked for in the build tree whatever the
// working directory is.
std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// Tells the tables that the art is loaded and the server is connected, so they can run with
// neither a loader nor a connection behind them.
class Screen final : public screens::game::decks::GameScreenState {
public:
    bool assetsLoaded() const override { return true; }
    bool serverConnected() const override { return true; }
};

// Both tables of a dealt game at 1365 x 768 on the generated card art.
struct TableScene {
    TableScene() {
        fonts =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
        art = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art->enqueue(assetDir() / "cards.xml");
        art->enqueue(assetDir() / "cards.png");
        art->loadQueue({});
        stage = platform::gpu::Stage::create(1365, 768);
        stage->addChild(platform::gpu::Quad::create(1365, 768, 0x1B6B3A));
        host = platform::gpu::Container::create("host");
        // The tables sit inside this offset container, so a point in table coordinates is not a
        // stage point: local (10, 20) is (322, 60) on the stage. Touches therefore go through
        // centreOf().
        host->setPosition(312, 40);
        stage->addChild(host);
        // These are plain pointers into this scene, so the context has to be reset before the
        // members go; the destructor does that.
        ui::gpu::UiServices ui;
        ui.assets = art.get();
        ui.clock = &clock;
        ui.tweens = &tweens;
        ui.dispatcher = &engine.dispatcher;
        ui.root = stage.get();
        ui.animationClock = &animationClock;
        ui::gpu::UiContext::install(std::move(ui));
        screens::game::cards::GpuCardSkin::init(*art, tweens);
        manager =
            std::make_shared<screens::game::DragDropManager>(engine.dispatcher, tweens, *stage);
        engine.model.dragManager = manager;
        engine.animator.mode = enginetest::RecordingAnimator::Mode::Manual;
        // The deal comes before build(), so the tables are initialised from a model that already
        // has its cards.
        engine.dealNoSend(1234);
    }
    // The tables are torn down first, while the tweens, the card skin and the UI context they work
    // with still exist. Both are null when a benchmark stopped before build().
    ~TableScene() {
        if (opponent) {
            opponent->teardown();
        }
        if (table) {
            table->teardown();
        }
        // Ends what is still animating before the skin and the context are taken away, so no tween
        // runs on afterwards.
        tweens.killAll();
        screens::game::cards::GpuCardSkin::clean();
        ui::gpu::UiContext::reset();
        platform::gpu::TextMeasurer::install(nullptr);
    }
    // One card texture stands for the whole card art; without it the benchmarks report an error
    // and do not time an empty table.
    bool ready() const { return art->getTexture("CardBg0000").has_value(); }
    // Kept apart from the constructor so that a benchmark can stop on missing art first, and can
    // change the dealt model before the tables are made from it, as the tap benchmark does.
    void build() {
        screens::game::decks::TableServices s;
        s.gameModel = &engine.model;
        s.dispatcher = &engine.dispatcher;
        s.tweens = &tweens;
        s.animationClock = &animationClock;
        s.stage = stage.get();
        s.screen = &screen;
        table = std::make_shared<screens::game::table::KlondikeSolitaireTable>(s, *host);
        table->initialize();
        opponent = std::make_shared<screens::game::table::KlondikeSolitaireOpponentTable>(s, *host);
        opponent->initialize();
        // Lets the animations that initialising may have started play on before anything is timed.
        step(0.5);
    }
    // Moves tweens and animations together in whole frames of 1/60 s. A remainder is rounded up to
    // a full frame: step(0.02) makes two steps, about 0.033 s. The manual clock stays where it is.
    void step(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            tweens.step(1.0 / 60);
            animationClock.advanceTime(1.0 / 60);
        }
    }
    // Measures the node in stage coordinates, the space that stage->touch() takes. A box at x 100
    // with width 80 gives x 140.
    Point centreOf(const platform::gpu::Node& node) const {
        auto box = node.getBounds(stage.get());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }

    // Members are destroyed from the bottom up, so the tables go before the stage, the tweens and
    // the engine whose addresses they were given.
    enginetest::EngineHarness engine;
    std::shared_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<platform::assets::AssetManager> art;
    platform::runtime::ManualClock clock{100000};
    platform::tween::TweenEngine tweens;
    platform::gpu::AnimationClock animationClock;
    std::shared_ptr<platform::gpu::Stage> stage;
    std::shared_ptr<platform::gpu::Container> host;
    Screen screen;
    std::shared_ptr<screens::game::DragDropManager> manager;
    std::shared_ptr<screens::game::table::KlondikeSolitaireTable> table;
    std::shared_ptr<screens::game::table::KlondikeSolitaireOpponentTable> opponent;
};

}  // namespace

// A full-table frame on the offscreen renderer. Target: under 8 ms.
static void BM_FullTableFrameOffscreen(benchmark::State& state) {
    TableScene scene;
    if (!scene.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    scene.build();
    auto renderer = platform::sdl::OffscreenRenderer::create(1365, 768, scene.fonts);
    for (auto _ : state) {
        // Nothing is stepped between iterations, so the same still picture is drawn each time.
        scene.stage->render(*renderer);
    }
}
BENCHMARK(BM_FullTableFrameOffscreen)->Unit(benchmark::kMillisecond);

// The same frame in a window on SDL's software renderer (the dummy video
// driver when there is no display). Target: under 8 ms.
static void BM_FullTableFrameSoftwareWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        // The last argument 0 keeps a driver the caller has already chosen. This has to run before
        // the window is opened, since SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    TableScene scene;
    if (!scene.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    platform::sdl::SdlWindow::Options options;
    options.render = platform::sdl::SdlWindow::RenderChoice::Software;
    auto window = platform::sdl::SdlWindow::open(options, scene.fonts);
    if (!window) {
        state.SkipWithError("no SDL window could be opened");
        return;
    }
    scene.build();
    for (auto _ : state) {
        scene.stage->render(*window);
    }
    // Records the driver name the window reports, so that figures from different drivers can be
    // told apart.
    state.SetLabel(window->driverName());
}
BENCHMARK(BM_FullTableFrameSoftwareWindow)->Unit(benchmark::kMillisecond);

// One rebuild of a column of the dealt table. Target: under 200 us.
static void BM_DeckViewRebuildAfterMove(benchmark::State& state) {
    TableScene scene;
    if (!scene.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    scene.build();
    // Column 1 is at index 6, as the tap benchmark uses it, so index 12 is column 7, which holds
    // seven cards after a Klondike deal.
    auto& column = *scene.table->decks().at(12);
    auto deck = column.deck();
    for (auto _ : state) {
        // A card leaves and comes back: two changes, two rebuilds.
        auto card = deck->cards.removeAt(deck->numCards() - 1);
        // Putting the same card back leaves the column as it was, so each iteration starts from an
        // equal deck. No rebuild is called here: the changes to the card list set it off.
        deck->cards.push_back(card);
    }
    // The reported time covers an iteration of two rebuilds, so 300 us there means 150 us for one;
    // the items count the rebuilds singly.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DeckViewRebuildAfterMove)->Unit(benchmark::kMicrosecond);

// One frame of a drag: a touch move, the ghost's follow step and the frame.
// Target: under 4 ms. With the argument 1 the frame redraws only the part
// that changed, as the window's software renderer does.
static void BM_DragMoveFrame(benchmark::State& state) {
    TableScene scene;
    if (!scene.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    scene.build();
    auto renderer = platform::sdl::OffscreenRenderer::create(1365, 768, scene.fonts);
    renderer->setPartialRedraw(state.range(0) == 1);
    // The first frame is drawn untimed, so that partial redraw has an earlier picture to start
    // from.
    scene.stage->render(*renderer);
    const auto& card = *scene.table->decks().at(12)->cardViews().back();
    Point from = scene.centreOf(card);
    // The drag is begun before the loop, so that only moves of a drag already under way are timed.
    scene.stage->touch(TouchPhase::Began, from);
    scene.stage->touch(TouchPhase::Moved, {from.x - 20, from.y + 20});
    float dx = 1;
    float x = from.x - 20;
    for (auto _ : state) {
        x += dx;
        // Keeps the pointer swinging over a 300-pixel range left of the start. It sets out at -20
        // going right, reaches +1 on the 21st move and turns back; at -301 it turns again. Each
        // move is one pixel, so the frames stay alike.
        if (x < from.x - 300 || x > from.x) {
            dx = -dx;
        }
        scene.stage->touch(TouchPhase::Moved, {x, from.y + 20});
        scene.tweens.step(1.0 / 60);
        scene.stage->render(*renderer);
    }
    // Drops the card before the scene is torn down, so no drag is left open.
    scene.stage->touch(TouchPhase::Ended, {x, from.y + 20});
    // Covers the last rendered frame only, not an average. 1.0 is the whole stage of 1,048,320
    // pixels; 104,832 drawn pixels give 0.1.
    state.counters["drawn_pixel_share"] =
        static_cast<double>(renderer->lastDrawnPixels()) / (1365.0 * 768.0);
    state.SetLabel(state.range(0) == 1 ? "partial redraw" : "whole frames");
}
BENCHMARK(BM_DragMoveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From a tap on a column's top card to the first step of its move animation,
// with the engine's tap-to-move command in between. Target: under 1 ms.
static void BM_TapToFirstAnimationStep(benchmark::State& state) {
    TableScene scene;
    if (!scene.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    // An ace alone on the first column goes to its empty foundation; the
    // table is put back between taps.
    auto& model = *scene.engine.model.playerTableModel.get();
    // Called before build(), so the tables start from this position, and again after each tap,
    // because the next tap needs the ace back in its column.
    auto reset = [&] {
        enginetest::setColumn(model, 1, "AS*");
        enginetest::setFoundation(model, 1, "-");
    };
    reset();
    scene.build();
    for (auto _ : state) {
        // Looked up anew for each tap, since changes to the deck can replace the card views.
        // back() needs a card in the column, which reset() provides.
        Point at = scene.centreOf(*scene.table->decks().at(6)->cardViews().back());
        scene.stage->touch(TouchPhase::Began, at);
        scene.stage->touch(TouchPhase::Ended, at);
        scene.tweens.step(1.0 / 60);
        state.PauseTiming();
        // Gives the move's animation half a second, untimed, to play before the position is
        // restored.
        scene.step(0.5);
        reset();
        state.ResumeTiming();
    }
    // Each tap must have asked for a move (1.0), not found nowhere to go.
    state.counters["movesPerTap"] = static_cast<double>(scene.engine.animator.requests.size()) /
                                    static_cast<double>(state.iterations());
}
BENCHMARK(BM_TapToFirstAnimationStep)->Unit(benchmark::kMicrosecond);
