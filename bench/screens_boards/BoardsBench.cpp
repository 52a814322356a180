// A frame of the leaderboard on the software renderer while its top list of
// 100 rows scrolls by 7 units a frame: the whole screen (background, header,
// tabs, both lists, the rank window of five) is drawn each time. The target
// is under 8 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/vos/PlayerVO.h"
#include "frame/vos/UserVO.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "platform/tween/TweenEngine.h"
#include "screens/shop/boards/GpuLbView.h"
#include "screens/shop/boards/ListView.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace {

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// Answers inside load itself, with the same plain 80 by 80 texture for any address, so no network
// or decoding time enters the figure. The callback runs before load returns. Nothing is kept, so
// forget has nothing to do.
class InstantLoader final : public ui::gpu::ImageLoader {
public:
    void load(const std::string&, const std::string&, Done done) override {
        done(platform::gpu::Texture::fromColor(80, 80, 0xFFE8A87C));
    }
    void forget(const std::string&) override {}
};

// Sets up what the screen needs around it: fonts, art, stage and the process-wide UI services. It
// must exist before any view is made and outlive it, and two scenes at once would replace each
// other's services.
struct Scene {
    Scene() {
        fonts =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
        art = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art->enqueue(assetDir() / "main");
        art->enqueue(assetDir() / "embedded");
        art->enqueue(assetDir() / "backgrounds" / "lb");
        art->loadQueue({});
        stage = platform::gpu::Stage::create(1365, 768);
        // The board hides the lobby's background and covers the stage with its
        // own; behind it is the stage's clear colour, as in the game.
        stage->setColor(0x1F5F7A);
        ui::gpu::UiServices services;
        // The services hold plain pointers to this object's members, which is why the destructor
        // resets the context before the members go.
        services.assets = art.get();
        services.clock = &clock;
        services.tweens = &tweens;
        services.root = stage.get();
        services.animationClock = &animationClock;
        services.images = &loader;
        services.stageWidth = 1365;
        services.stageHeight = 768;
        ui::gpu::UiContext::install(std::move(services));
    }
    ~Scene() {
        // Tweens are stopped first, while their targets still exist; then the shared context and
        // measurer are cleared, so nothing global refers to this scene afterwards.
        tweens.killAll();
        ui::gpu::UiContext::reset();
        platform::gpu::TextMeasurer::install(nullptr);
    }

    // Members are destroyed from the bottom up, so the stage goes before the art and fonts it
    // draws with.
    std::shared_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<platform::assets::AssetManager> art;
    std::shared_ptr<platform::gpu::Stage> stage;
    // Nothing here advances this clock or steps the tweens, so the scroll position is the only
    // thing the benchmark changes between timed frames.
    platform::runtime::ManualClock clock{100000};
    platform::tween::TweenEngine tweens;
    platform::gpu::AnimationClock animationClock;
    InstantLoader loader;
};

frame::vos::UserPtr user(int n) {
    auto made = std::make_shared<frame::vos::UserVO>();
    made->userId = "u" + std::to_string(n);
    made->username = "Player_" + std::to_string(n);
    made->language = n % 2 == 0 ? "en_US" : "fr_FR";
    made->photo = "http://127.0.0.1/photo/" + std::to_string(n);
    // Wins and coins fall as the number rises, 4987 wins for user 1 and 3700 for user 100, so a
    // list made in number order is already ranked.
    made->wins = 5000 - n * 13;
    made->coins = 900000 - n * 4111;
    return made;
}

void BM_LeaderboardScrollFrameOfAHundredRows(benchmark::State& state) {
    Scene scene;
    auto player = std::make_shared<frame::vos::PlayerVO>();
    // The same id as user(40), so the player appears among the hundred and in the middle of the
    // rank window.
    player->userId = "u40";
    player->username = "Marta_7";
    player->language = "en_US";
    auto view = ui::gpu::GpuAbstractView::make<screens::shop::boards::GpuLbView>(
        [](const std::string&) {}, player, std::vector<std::string>{"en", "US"}, "UNITED STATES");
    scene.stage->addChild(view);
    std::vector<frame::vos::UserPtr> top;
    for (int i = 1; i <= 100; ++i) {
        top.push_back(user(i));
    }
    view->fillList(0, top, "wins", 1, true, false, 100);
    // Index 37 holds user(38), since the list starts at user 1; the window is therefore users 38
    // to 42, matching the 38 passed along.
    view->fillList(1, {top[37], top[38], top[39], top[40], top[41]}, "wins", 38, false, true, 100);
    auto renderer = platform::sdl::OffscreenRenderer::create(1365, 768, scene.fonts);
    // A plain pointer obtained from the view; it is not used after the view is destroyed.
    screens::shop::boards::ListView* list = view->list(0);
    // Two frames first: the rows' avatars and texts are made on their first draw.
    scene.stage->render(*renderer);
    scene.stage->render(*renderer);
    float position = 0;
    for (auto _ : state) {
        // Climbs by 7 to 9002, the first multiple above 9000, then starts again at 0.
        position = position > 9000 ? 0 : position + 7;
        list->scroll().scrollToPosition(0, position);
        // Calls render rather than renderIfDirty, so each iteration draws a whole frame.
        scene.stage->render(*renderer);
    }
    state.counters["rows"] = static_cast<double>(list->rows().size());
    // The view is taken down while the scene is still alive, as the scene's destructor runs only
    // when the function ends.
    view->destroy();
}
BENCHMARK(BM_LeaderboardScrollFrameOfAHundredRows)->Unit(benchmark::kMillisecond);

}  // namespace
