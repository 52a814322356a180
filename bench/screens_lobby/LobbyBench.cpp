// Frames of the lobby on the software renderer with the generated art: the
// first frame after the lobby opens (target: under 50 ms), a frame of the
// carousel's glide and one of the background's cross-fade (target: under
// 8 ms each).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "frame/core/ApplicationCore.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/DisplayLayers.h"
#include "frame/core/events/UIEvent.h"
#include "frame/models/GameModel.h"
#include "frame/models/UIModel.h"
#include "frame/sound/SoundModel.h"
#include "platform/assets/AssetManager.h"
#include "platform/classic/Stage.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/runtime/Clock.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "platform/tween/TweenEngine.h"
#include "screens/lobby/BackgroundsPanel.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/LobbyServices.h"
#include "screens/lobby/SaloonsPanel.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/BaseMediator.h"
#include "ui/panels/UiCommands.h"

namespace {

// The GPU stage, the renderer and the UI services all take this one size, so that layout and
// drawing agree.
constexpr int WIDTH = 1365;
constexpr int HEIGHT = 768;

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// The folder arrived with the rest of the art.
class LoadedPictures final : public screens::lobby::PictureLoader {
public:
    // Calls done before returning, so a picture counts as loaded within the same call and no
    // loading time enters the frames. An empty done would throw.
    void load(const std::string&, std::function<void()> done) override { done(); }
};

// Says that promotion data is never ready, so the lobby is measured without any.
class NoPromotion final : public screens::lobby::PromotionData {
public:
    bool isPromoDataReady() const override { return false; }
};

// The core, both stages, the art and the UI services of one lobby.
struct LobbyWorld {
    // The order follows who needs whom: the GPU root and the commands exist before the core, whose
    // setup refers to both, and the UI context comes after the core, because the core is its
    // dispatcher. The model is filled last, through the core, and before any panel opens.
    LobbyWorld() {
        fonts =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
        renderer = platform::sdl::OffscreenRenderer::create(WIDTH, HEIGHT, fonts);
        assets = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        assets->enqueue(assetDir() / "main");
        assets->enqueue(assetDir() / "embedded");
        assets->enqueue(assetDir() / "backgrounds" / "lobby");
        assets->loadQueue({});
        gpuRoot = platform::gpu::Stage::create(WIDTH, HEIGHT);
        // Panels are opened and closed by events alone, so these commands must be registered for
        // openLobby() and closeLobby() to have an effect.
        ui::panels::registerUiCommands(commands);
        frame::core::CoreSetup setup;
        // The core is given factories and not finished models, because the game model needs the
        // dispatcher that is handed to its factory.
        setup.uiModel = [] { return std::make_shared<frame::models::UIModel>(); };
        setup.gameModel = [](platform::mvc::EventDispatcher& dispatcher) {
            return std::make_shared<frame::models::GameModel>(&dispatcher);
        };
        // The lobby's corner menu follows the sound switches.
        setup.soundModel = [](platform::mvc::EventDispatcher&) {
            return std::make_shared<frame::sound::SoundModel>(frame::sound::SoundServices{});
        };
        setup.commands = &commands;
        setup.mediator = ui::panels::BaseMediator::factory();
        // Gives each display layer a container under the GPU root and registers it under the same
        // name, so that it can be found by that name. Containers are added in the order of
        // DISPLAY_LAYERS, so later layers are drawn over earlier ones.
        setup.createGpuLayers = [this](platform::mvc::ViewRegistry& views) {
            for (const auto& layer : frame::core::DISPLAY_LAYERS) {
                auto container = platform::gpu::Container::create(std::string(layer.gpuName));
                gpuRoot->addChild(container);
                views.addView(std::string(layer.gpuName), container);
            }
        };
        // The setup is moved into the core and must not be used after this line.
        core = std::make_unique<frame::core::ApplicationCore>(stage, std::move(setup));
        ui::gpu::UiServices services;
        services.assets = assets.get();
        services.clock = &clock;
        services.tweens = &tweens;
        services.dispatcher = core.get();
        services.root = gpuRoot.get();
        services.animationClock = &animationClock;
        services.stageWidth = WIDTH;
        services.stageHeight = HEIGHT;
        ui::gpu::UiContext::install(std::move(services));

        auto& model = *core->gameModel();
        std::vector<frame::vos::SaloonPtr> saloons;
        // Makes saloons s1 to s5, of which s1 to s3 are opened. The ids matter: ready() looks for
        // a texture named like the first one.
        for (int i = 1; i <= 5; ++i) {
            auto saloon = std::make_shared<frame::vos::SaloonVO>();
            saloon->id = "s" + std::to_string(i);
            saloon->opened = i <= 3;
            saloons.push_back(saloon);
        }
        model.saloons = saloons;
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->coins = 12500;
        player->cash = 7;
        player->level = 3;
        player->xp = 300;
        model.player = player;
        // The player's 300 xp lies between the third entry, 250, and the fourth, 450, which fits
        // level 3.
        model.playerLevels = std::vector<double>{0, 100, 250, 450};
        model.launchParams = std::make_shared<frame::vos::LaunchParams>();
        // The lobby opens with s1 selected, so the first select() of another saloon is a real
        // change.
        model.currentSaloon = saloons[0];
    }
    // The lobby is closed while the core can still handle the event. The core goes next, and the
    // second flush runs whatever its end has put off on the stage. The context and the background
    // view's statics outlive this object unless reset, and the next benchmark builds a new world
    // in the same process.
    ~LobbyWorld() {
        closeLobby();
        core.reset();
        stage.flushDeferred();
        ui::gpu::UiContext::reset();
        screens::lobby::GpuBackgroundsView::resetStatics();
    }

    // The renderer is tested first because it may be null; the two textures stand for the lobby
    // art and the saloon pictures.
    bool ready() const {
        return renderer && assets->getTexture("LobbyCardBack0000") && assets->getTexture("s1");
    }

    // Makes new panels on each call, so a reopened lobby is built from the start again. The casts
    // give both list entries the one type that the loop needs.
    void openLobby() {
        const screens::lobby::LobbyServices services{
            std::make_shared<LoadedPictures>(), std::make_shared<NoPromotion>(), {}};
        for (std::shared_ptr<ui::panels::Panel> panel :
             {std::shared_ptr<ui::panels::Panel>(
                  std::make_shared<screens::lobby::BackgroundsPanel>(services)),
              std::shared_ptr<ui::panels::Panel>(
                  std::make_shared<screens::lobby::SaloonsPanel>(services))}) {
            auto request = frame::core::events::UIEvent::withPanels(
                frame::core::events::UIEvent::ADD_PANEL, {panel});
            core->dispatchEvent(request);
        }
    }
    // Flushes after the event so that removal work the stage has put off is done before this
    // returns, and not inside a later timed part.
    void closeLobby() {
        frame::core::events::UIEvent request(frame::core::events::UIEvent::REMOVE_ALL);
        core->dispatchEvent(request);
        stage.flushDeferred();
    }
    // Time moves before the drawing, so the picture shows the state after the step. All of it is
    // timed, the tween work as well as the render.
    void frame() {
        tweens.step(1.0 / 60);
        clock.advance(16);
        gpuRoot->render(*renderer);
    }
    // Counts from 1 and must stay within 1 to 5: select(3) takes index 2, saloon s3. Setting the
    // model is enough, as the views follow the current saloon.
    void select(int number) {
        core->gameModel()->currentSaloon =
            core->gameModel()->saloons.get()[static_cast<std::size_t>(number - 1)];
    }

    std::shared_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer;
    std::unique_ptr<platform::assets::AssetManager> assets;
    platform::classic::Stage stage;
    frame::core::CommandRegistry commands;
    // The GPU root, the clock and the tweens are declared below the core and would be destroyed
    // before it, which is why the destructor resets the core by hand.
    std::unique_ptr<frame::core::ApplicationCore> core;
    std::shared_ptr<platform::gpu::Stage> gpuRoot;
    platform::runtime::ManualClock clock{100000};
    platform::tween::TweenEngine tweens;
    platform::gpu::AnimationClock animationClock;
};

// The time covers making both panels, the carousel's cards and the first render; closing the lobby
// is left out.
void BM_LobbyFirstFrame(benchmark::State& state) {
    LobbyWorld world;
    if (!world.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    for (auto _ : state) {
        world.openLobby();
        // The carousel builds its cards at its first check, 50 ms later.
        world.tweens.step(0.06);
        // Drawn after a single 60 ms step, which passes the 50 ms check, so the cards are in this
        // frame.
        world.gpuRoot->render(*world.renderer);
        state.PauseTiming();
        world.closeLobby();
        // Half a second for the tweens of the closed lobby to run out, so that they do not add
        // work to the next opening.
        world.tweens.step(0.5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LobbyFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CarouselGlideFrame(benchmark::State& state) {
    LobbyWorld world;
    if (!world.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    world.openLobby();
    // Gets the cards built before the loop, so that their cost does not fall into the first glide
    // frame.
    world.tweens.step(0.06);
    int frame = 0;
    for (auto _ : state) {
        // A new glide every half second, between the second and third saloon.
        if (frame % 30 == 0) {
            // Frame 0 selects 3, frame 30 selects 2 and frame 60 selects 3 again. The lobby opens
            // on s1, so the very first glide comes from there.
            world.select(frame / 30 % 2 == 0 ? 3 : 2);
        }
        // Counted up after the test, so frame 0 already makes a selection.
        ++frame;
        world.frame();
    }
}
BENCHMARK(BM_CarouselGlideFrame)->Unit(benchmark::kMillisecond);

void BM_BackgroundCrossFadeFrame(benchmark::State& state) {
    LobbyWorld world;
    if (!world.ready()) {
        state.SkipWithError("generated assets missing: build the game_art target");
        return;
    }
    world.openLobby();
    world.tweens.step(0.06);
    int frame = 0;
    for (auto _ : state) {
        // A new picture every 0.35 s, so every frame is inside a fade.
        if (frame % 21 == 0) {
            // Goes round all five saloons: frame 21 selects 2, frame 84 selects 5 and frame 105
            // returns to 1. The + 1 is there because select() counts from 1.
            world.select(frame / 21 % 5 + 1);
        }
        ++frame;
        world.frame();
    }
}
BENCHMARK(BM_BackgroundCrossFadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
