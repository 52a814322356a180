// The whole app, headless on a manual clock, against the local game server
// (with matching) and web API on free loopback ports, for the game screen's
// end-to-end tests and benchmarks.
#pragma once

#include <asio.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "engine/table/AbstractDeck.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/display/GpuSpace.h"
#include "frame/display/ResizeUtils.h"
#include "frame/loading/LoadController.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "frame/vos/ConfigVO.h"
#include "online/commands/InitCommand.h"
#include "online/commands/LaunchTimerCommand.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/ReconnectionCommand.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/session/SessionIdentity.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/mvc/ViewRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/panels/Game.h"
#include "screens/game/panels/GpuGameView.h"
#include "screens/game/registration/GameScreenRegistration.h"
#include "screens/game/settings/SettingsPanel.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "server/web/WebApiServer.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/controls/GpuButton.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace gamee2e {

using nlohmann::json;

constexpr int ITERATION_LIMIT = 3'000'000;

inline json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
}

// The local servers of the run command with matching, in this process.
struct LocalServers {
    LocalServers() {
        const json settings = developmentSettings();
        server::game::GameServerConfig config;
        config.loginSalt = settings.at("gameServerSalt").get<std::string>();
        config.seed = 7;
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        data = server::game::data::PlayerDataService::create();
        data->install(*game);
        matches = server::game::match::MatchService::create(io, *data);
        matches->install(*game);
        gamePort = game->start(0).value_or(0);

        server::web::WebApiConfig webConfig;
        webConfig.secretKey = settings.at("SECRET_KEY").get<std::string>();
        webConfig.gameServers = {"127.0.0.1:" + std::to_string(gamePort)};
        webConfig.players = game->players();
        webConfig.limits.threads = 1;
        webConfig.dictionaryFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "locales";
        web = std::make_unique<server::web::WebApiServer>(std::move(webConfig));
        webPort = web->start(0).value_or(0);
    }
    ~LocalServers() { web->stop(); }

    void poll() {
        io.poll();
        io.restart();
    }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const auto& entry : game->journal().entries()) {
            if (!entry.command.empty()) {
                out.push_back(entry.command);
            }
        }
        return out;
    }
    bool sent(const std::string& command) const {
        const auto all = commands();
        return std::find(all.begin(), all.end(), command) != all.end();
    }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::game::match::MatchService> matches;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class AppDriver {
public:
    AppDriver() {
        // The deal, the bot and the opponents are drawn from the general
        // source: seeded, so every run plays the same game.
        frame::core::utils::RandomSource::setGeneral(
            std::make_shared<frame::core::utils::SeededRandomSource>(20261229));
        app::AppOptions options;
        options.appDir = GAME_BINARY_DIR;
        options.configDir = std::string(GAME_SOURCE_DIR) + "/config";
        options.environment = frame::context::Settings::noEnvironment();
        const std::string api = "http://127.0.0.1:" + std::to_string(servers.webPort) + "/api";
        options.apiPath = [api] { return std::optional<std::string>(api); };
        options.clock = &clock;
        options.wait = std::make_unique<platform::runtime::ManualClockWait>(clock);
        options.renderer = &renderer;
        options.decoder = std::make_shared<platform::sdl::SdlImageDecoder>();
        options.openUrl = [this](const std::string& url) { opened.push_back(url); };
        root = std::make_unique<app::AppRoot>(std::move(options));
    }
    ~AppDriver() {
        root.reset();
        frame::core::utils::RandomSource::setGeneral(nullptr);
    }

    void turn() {
        root->loop().step();
        servers.poll();
        clock.advance(1);
    }
    bool runUntil(const std::function<bool()>& done, int limit = ITERATION_LIMIT) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            turn();
        }
        return done();
    }
    void runFor(std::int64_t ms) {
        const std::int64_t end = clock.nowMs() + ms;
        runUntil([&] { return clock.nowMs() >= end; });
    }
    void tapAt(platform::gpu::Point point) {
        platform::gpu::Stage& stage = root->gpuStage();
        stage.touch(platform::gpu::TouchPhase::Began, point);
        clock.advance(50);
        stage.touch(platform::gpu::TouchPhase::Ended, point);
    }
    void tap(const platform::gpu::Node& node) {
        const platform::gpu::Rectangle box = node.getBounds(&root->gpuStage());
        tapAt({box.x + box.width / 2, box.y + box.height / 2});
    }
    // From start-up to a guest in the first saloon; false when a step never came.
    bool logInAsGuest() {
        if (!root->start()) {
            return false;
        }
        if (!runUntil([&] {
                auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
                return view != nullptr && view->view().guestButton() != nullptr;
            })) {
            return false;
        }
        if (!runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); })) {
            return false;
        }
        auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        tap(*view->view().guestButton());
        return runUntil([&] { return model().initializationComplete.get(); });
    }
    template <typename T>
    std::shared_ptr<T> panel(const std::string& name) {
        return std::dynamic_pointer_cast<T>(root->core()->views().getView<ui::panels::Panel>(name));
    }
    frame::models::GameModel& model() { return *root->gameModel(); }
    screens::game::controls::TableControlsView* controls() {
        auto game = panel<screens::game::panels::Game>("Game");
        return game ? game->controls() : nullptr;
    }
    static std::size_t foundationCards(const engine::table::TableModelPtr& table) {
        std::size_t count = 0;
        for (int i = 9; i < 13 && table; ++i) {
            count += table->getDeckByIndex(i)->numCards();
        }
        return count;
    }
    // Takes the first run's settings popup away by name, which runs no tutorial.
    void closeSettings() {
        frame::core::events::UIEvent close = frame::core::events::UIEvent::withNames(
            frame::core::events::UIEvent::REMOVE_PANEL, {"SettingsPanel"});
        root->core()->dispatchEvent(close);
        runFor(500);
    }
    // A head-to-head game against the server's bot, up to its game screen.
    bool startBotGame() {
        frame::core::events::WorldEvent start(frame::core::events::WorldEvent::START_PVP);
        root->core()->dispatchEvent(start);
        if (!runUntil([&] { return servers.matches->waitingCount() > 0 || controls() != nullptr; },
                      200'000)) {
            return false;
        }
        servers.matches->answerWaitingWithBots(*servers.game);
        return runUntil([&] { return controls() != nullptr; }, 200'000);
    }
    // The GPU stage drawn by the window's drawer.
    std::unique_ptr<platform::sdl::OffscreenRenderer> offscreen() {
        platform::gpu::Stage& stage = root->gpuStage();
        auto fonts = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        return platform::sdl::OffscreenRenderer::create(
            static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()), fonts);
    }

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::gpu::NullRenderer renderer;
    std::unique_ptr<app::AppRoot> root;
    std::vector<std::string> opened;
};

}  // namespace gamee2e
