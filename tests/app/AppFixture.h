// The whole app on a manual clock against the local servers of the run
// command, in this process on free loopback ports: the fixture the app's
// end-to-end tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <asio.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/display/GpuSpace.h"
#include "frame/display/ResizeUtils.h"
#include "frame/loading/LoadController.h"
#include "frame/locale/Loc.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "frame/storage/StorageManager.h"
#include "frame/vos/ConfigVO.h"
#include "online/commands/InitCommand.h"
#include "online/commands/LaunchTimerCommand.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/ReconnectionCommand.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/session/SessionIdentity.h"
#include "platform/audio/NullMixer.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/relay/RelayServer.h"
#include "server/web/WebApiServer.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/loading/GpuPreloaderView.h"

namespace app_test {

using nlohmann::json;

constexpr int ITERATION_LIMIT = 3'000'000;

inline json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
}

inline void resetStatics() {
    frame::context::Context::reset();
    frame::display::GpuSpace::destroySpace();
    frame::display::ResizeUtils::reset();
    frame::loading::LoadController::resetStatics();
    frame::main::DuveduzirOzoruv::resetStatics();
    online::commands::InitCommand::resetStatics();
    online::commands::LaunchTimerCommand::stopClock();
    online::commands::ReconnectionCommand::stopRunning();
    online::commands::ReLoginCommand::stopRunning();
    online::data::LoadUserDataCommand::setInitComplete(false);
    online::data::LobbyState::setComplete(false);
    online::session::SessionIdentity::reset();
    frame::vos::ConfigVO::reset();
    services::tracking::RequestsLogger::resetState();
}

// The local servers of the run command, in this process on free ports.
struct LocalServers {
    LocalServers() {
        const json settings = developmentSettings();
        server::game::GameServerConfig config;
        config.loginSalt = settings.at("gameServerSalt").get<std::string>();
        config.seed = 7;
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        data = server::game::data::PlayerDataService::create();
        data->install(*game);
        gamePort = game->start(0).value_or(0);

        relay = std::make_unique<server::relay::RelayServer>();
        relayPort = relay->start(0).value_or(0);

        server::web::WebApiConfig webConfig;
        webConfig.endpoints = relay->endpoints();
        webConfig.secretKey = settings.at("SECRET_KEY").get<std::string>();
        webConfig.gameServers = {"127.0.0.1:" + std::to_string(gamePort)};
        webConfig.players = game->players();
        webConfig.limits.threads = 1;
        webConfig.dictionaryFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "locales";
        web = std::make_unique<server::web::WebApiServer>(std::move(webConfig));
        webPort = web->start(0).value_or(0);
    }
    ~LocalServers() {
        web->stop();
        relay->stop();
    }

    void poll() {
        io.poll();
        io.restart();
    }
    std::vector<std::string> gameCommands(const std::string& user) const {
        std::vector<std::string> commands;
        for (const auto& entry : game->journal().entries()) {
            if (entry.user == user && !entry.command.empty()) {
                commands.push_back(entry.command);
            }
        }
        return commands;
    }
    std::size_t logins(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& entry : game->journal().entries()) {
            if (entry.kind == "login" && entry.params.value("name", "") == name) {
                ++count;
            }
        }
        return count;
    }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::web::WebApiServer> web;
    std::unique_ptr<server::relay::RelayServer> relay;
    std::uint16_t relayPort = 0;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class AppStartup : public ::testing::Test {
protected:
    AppStartup() {
        resetStatics();
        root = std::make_unique<app::AppRoot>(options());
    }
    // The options of the fixture's app; each call makes a new wait and mixer.
    app::AppOptions options() {
        app::AppOptions options;
        options.appDir = GAME_BINARY_DIR;
        options.configDir = std::string(GAME_SOURCE_DIR) + "/config";
        options.environment = frame::context::Settings::noEnvironment();
        const std::string api = "http://127.0.0.1:" + std::to_string(servers.webPort) + "/api";
        options.apiPath = [api] { return std::optional<std::string>(api); };
        options.clock = &clock;
        auto wait = std::make_unique<platform::runtime::ManualClockWait>(clock);
        waits = wait.get();
        options.wait = std::move(wait);
        options.renderer = &renderer;
        options.decoder = std::make_shared<platform::sdl::SdlImageDecoder>();
        options.mixer = [this]() -> std::unique_ptr<platform::audio::Mixer> {
            auto recording = std::make_unique<platform::audio::NullMixer>();
            mixer = recording.get();
            return recording;
        };
        return options;
    }
    ~AppStartup() override {
        root.reset();
        resetStatics();
    }

    // One turn of the app and of the servers; the manual clock moves 1 ms a
    // turn, so timers fall due while network replies arrive in between.
    void turn() {
        root->loop().step();
        servers.poll();
        clock.advance(1);
    }
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < ITERATION_LIMIT; ++i) {
            if (done()) {
                return true;
            }
            turn();
        }
        return done();
    }
    ui::loading::GpuPreloaderView* loadingScreen() {
        auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        return view != nullptr ? &view->view() : nullptr;
    }
    void tap(const platform::gpu::Node& node) {
        platform::gpu::Stage& stage = root->gpuStage();
        platform::gpu::Rectangle box = node.getBounds(&stage);
        platform::gpu::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage.touch(platform::gpu::TouchPhase::Began, centre);
        clock.advance(50);
        stage.touch(platform::gpu::TouchPhase::Ended, centre);
    }
    // Starts the app and logs in as a guest up to the first saloon.
    void startAsGuest() {
        ASSERT_TRUE(root->start()) << root->startupError();
        ASSERT_TRUE(runUntil([&] {
            auto* screen = loadingScreen();
            return screen != nullptr && screen->guestButton() != nullptr;
        })) << "the loading screen never offered the login choice";
        ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
        tap(*loadingScreen()->guestButton());
        ASSERT_TRUE(runUntil([&] { return root->gameModel()->initializationComplete.get(); }))
            << "start-up never joined a saloon";
    }

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::runtime::ManualClockWait* waits = nullptr;
    // The recording mixer of the current app.
    platform::audio::NullMixer* mixer = nullptr;
    platform::gpu::NullRenderer renderer;
    std::unique_ptr<app::AppRoot> root;
};

}  // namespace app_test
