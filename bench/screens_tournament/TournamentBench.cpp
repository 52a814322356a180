// A frame of the 16-entrant bracket on the software renderer, and the
// invitation grid's prefix search over 1,000 friends.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/vos/UserVO.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "platform/tween/TweenEngine.h"
#include "screens/lobby/invite/GpuInviteFriendsView.h"
#include "screens/lobby/tournament/GpuTournamentView.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace {

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

class InstantLoader final : public ui::gpu::ImageLoader {
public:
    void load(const std::string&, const std::string&, Done done) override {
        done(platform::gpu::Texture::fromColor(50, 50, 0xFFE8A87C));
    }
    void forget(const std::string&) override {}
};

// The generated art, a 1365 x 768 stage and the UI services on a manual clock.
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
        art->loadQueue({});
        stage = platform::gpu::Stage::create(1365, 768);
        stage->addChild(platform::gpu::Quad::create(1365, 768, 0x1F5F7A));
        host = platform::gpu::Container::create("host");
        stage->addChild(host);
        ui::gpu::UiServices services;
        services.assets = art.get();
        services.clock = &clock;
        services.tweens = &tweens;
        services.root = stage.get();
        services.animationClock = &animationClock;
        services.images = &loader;
        ui::gpu::UiContext::install(std::move(services));
    }
    ~Scene() {
        tweens.killAll();
        ui::gpu::UiContext::reset();
        platform::gpu::TextMeasurer::install(nullptr);
    }
    frame::vos::UserPtr user(int n, const std::string& name) {
        auto made = std::make_shared<frame::vos::UserVO>();
        made->userId = std::to_string(n);
        made->username = name;
        made->photo = "http://127.0.0.1/photo/" + std::to_string(n);
        return made;
    }

    std::shared_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<platform::assets::AssetManager> art;
    std::shared_ptr<platform::gpu::Stage> stage;
    std::shared_ptr<platform::gpu::Container> host;
    platform::runtime::ManualClock clock{100000};
    platform::tween::TweenEngine tweens;
    platform::gpu::AnimationClock animationClock;
    InstantLoader loader;
};

void BM_SixteenEntrantBracketFrame(benchmark::State& state) {
    Scene scene;
    auto view = ui::gpu::GpuAbstractView::make<screens::lobby::tournament::GpuTournamentView>(8);
    scene.host->addChild(view);
    int n = 0;
    for (std::size_t column = 0; column < 3; ++column) {
        for (std::size_t i = 0; i < (16u >> column); ++i) {
            ui::controls::AvatarUser user{std::to_string(++n),
                                          std::to_string(n),
                                          "Bot" + std::to_string(n),
                                          "http://127.0.0.1/p",
                                          "",
                                          {}};
            view->viewInit(screens::lobby::tournament::PlayersClip::seatName(column, i), "opp",
                           i < (8u >> column) ? "left" : "right", user, 2);
        }
    }
    view->setAlpha(1);
    view->redraw();
    auto renderer = platform::sdl::OffscreenRenderer::create(1365, 768, scene.fonts);
    for (auto _ : state) {
        scene.stage->render(*renderer);
    }
    view->destroy();
}
BENCHMARK(BM_SixteenEntrantBracketFrame)->Unit(benchmark::kMillisecond);

void BM_InvitePrefixSearchOverAThousandFriends(benchmark::State& state) {
    Scene scene;
    auto view = ui::gpu::GpuAbstractView::make<screens::lobby::invite::GpuInviteFriendsView>();
    scene.host->addChild(view);
    std::vector<frame::vos::UserPtr> friends;
    const char* starts[] = {"An", "Bo", "Ca", "Da", "El", "Fr", "Gi", "Ha"};
    for (int i = 0; i < 1000; ++i) {
        friends.push_back(scene.user(i + 1, std::string(starts[i % 8]) + std::to_string(i)));
    }
    view->initList(friends, "1", [](const std::string&) {});
    const std::string searches[] = {"a", "an", "an1", ""};
    std::size_t next = 0;
    for (auto _ : state) {
        view->setSearch(searches[next++ % 4]);
    }
    view->destroy();
}
BENCHMARK(BM_InvitePrefixSearchOverAThousandFriends)->Unit(benchmark::kMicrosecond);

}  // namespace
