// The whole app, headless on a manual clock, against the local game server
// and web API on free loopback ports: from the loading driver to a guest
// logged in with the server configuration and the player record loaded and
// the first saloon joined.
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
#include "server/web/WebApiServer.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/loading/GpuPreloaderView.h"

namespace {

using nlohmann::json;

constexpr int ITERATION_LIMIT = 3'000'000;

json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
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
            count += entry.kind == "login" && entry.params.value("name", "") == name ? 1 : 0;
        }
        return count;
    }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class AppStartup : public ::testing::Test {
protected:
    AppStartup() {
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
        root = std::make_unique<app::AppRoot>(std::move(options));
    }
    ~AppStartup() override { root.reset(); }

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

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::runtime::ManualClockWait* waits = nullptr;
    platform::gpu::NullRenderer renderer;
    std::unique_ptr<app::AppRoot> root;
};

TEST_F(AppStartup, AGuestReachesTheFirstSaloonWithConfigurationAndRecordLoaded) {
    ASSERT_NE(servers.gamePort, 0) << "the game server did not start";
    ASSERT_NE(servers.webPort, 0) << "the web API did not start";
    ASSERT_TRUE(root->start()) << "the app did not start with the development settings";

    // The loading driver: assets in, 100 %, and the main class 1100 ms later.
    ASSERT_TRUE(runUntil([&] { return root->preloader().mainScheduled(); }))
        << "the progress never reached 100 (percent " << root->preloader().percent() << ")";
    const std::int64_t scheduledAt = clock.nowMs();
    EXPECT_EQ(root->preloader().percent(), 100);
    EXPECT_EQ(root->mainClass(), nullptr) << "the main class started before its delay";
    ASSERT_TRUE(runUntil([&] { return root->mainClass() != nullptr; }));
    EXPECT_GE(clock.nowMs() - scheduledAt, frame::main::PreloaderMobile::MAIN_DELAY_MS);
    ASSERT_NE(root->core(), nullptr) << "the main class built no core";
    EXPECT_TRUE(frame::context::Context::hasInstance()) << "the main class built no context";

    // The start-up choice on the loading screen: the guest button.
    ASSERT_TRUE(runUntil([&] {
        auto* screen = loadingScreen();
        return screen != nullptr && screen->guestButton() != nullptr;
    })) << "the loading screen never offered the login choice";
    // The cover that hides the first layout takes touches until it goes.
    ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
    tap(*loadingScreen()->guestButton());
    EXPECT_TRUE(frame::main::DuveduzirOzoruv::CURRENT_GUEST_STATE);

    frame::models::GameModel& model = *root->gameModel();
    ASSERT_TRUE(runUntil([&] { return model.initializationComplete.get(); }))
        << "start-up never joined a saloon";

    auto* storage = frame::context::Context::storageManager();
    ASSERT_NE(storage, nullptr);
    const std::string guestId = storage->activeUser();
    EXPECT_NE(guestId, "unidentified") << "the guest reply's id did not become the active user";
    EXPECT_TRUE(storage->isRegisteredGuest());
    ASSERT_NE(model.player.get(), nullptr);
    EXPECT_EQ(model.player.get()->userId.get(), guestId);
    EXPECT_EQ(model.saloons.get().size(), 5u) << "the server configuration was not applied";
    ASSERT_NE(model.currentSaloon.get(), nullptr) << "no saloon was joined";
    EXPECT_TRUE(online::data::LobbyState::isComplete());
    EXPECT_GT(model.currentServerTime.get(), 0) << "the server clock did not start";
    EXPECT_EQ(frame::locale::Loc::tr("ok"), "OK")
        << "the dictionary of the init reply's asset path was not installed";

    // The complete lobby fades the loading screen out, and the driver drops it.
    ASSERT_TRUE(runUntil([&] { return root->preloader().loadingView() == nullptr; }))
        << "the loading screen stayed after the lobby was complete";
    EXPECT_FALSE(root->preloader().polling()) << "the progress poll outlived the fade";
    EXPECT_FALSE(root->preloader().onStage());

    // The traffic: one guest init call, signed; one login; the three data
    // requests in their order.
    std::size_t guestInits = 0;
    for (const auto& entry : servers.web->journal()) {
        if (entry.path == "/initMobiGuest") {
            ++guestInits;
            EXPECT_EQ(entry.hashValid, std::optional<bool>(true)) << "the init call was not signed";
            EXPECT_EQ(entry.fields.at("userId"), "") << "a first run sends an empty user id";
        }
    }
    EXPECT_EQ(guestInits, 1u);
    // A guest logs in to the game server under its id with the guest suffix.
    const std::string loginName = guestId + "_guest";
    EXPECT_EQ(servers.logins(loginName), 1u);
    const std::vector<std::string> commands = servers.gameCommands(loginName);
    auto position = [&](const std::string& command) {
        return std::find(commands.begin(), commands.end(), command) - commands.begin();
    };
    ASSERT_LT(position("getUserDBInfo"), static_cast<long>(commands.size()))
        << "the user record was never asked for";
    EXPECT_LT(position("getCurrentTime"), position("getConfig"));
    EXPECT_LT(position("getConfig"), position("getUserDBInfo"));
    EXPECT_LT(position("getUserDBInfo"), position("joinSaloon"));
    const auto& entries = servers.game->journal().entries();
    auto join = std::find_if(entries.begin(), entries.end(),
                             [](const auto& entry) { return entry.command == "joinSaloon"; });
    ASSERT_NE(join, entries.end());
    EXPECT_EQ(join->params, (json{{"saloonId", "s1"}})) << "a new guest joins the first saloon";
    EXPECT_EQ(model.currentSaloon.get()->id.get(), "s1");
}

TEST_F(AppStartup, AnUncaughtErrorIsLoggedToTheTrafficLogAndTheAppGoesOn) {
    ASSERT_TRUE(root->start());
    ASSERT_TRUE(runUntil([&] { return root->mainClass() != nullptr; }));
    services::tracking::RequestsLogger::flush();
    bool later = false;
    auto failing = root->loop().timers().callLater(
        10, [] { throw std::runtime_error("the table lost a card"); });
    auto next = root->loop().timers().callLater(20, [&] { later = true; });
    ASSERT_TRUE(runUntil([&] { return later; })) << "the loop stopped after the error";
    EXPECT_NE(services::tracking::RequestsLogger::flush().find("the table lost a card"),
              std::string::npos)
        << "the error did not reach the traffic log";
}

TEST_F(AppStartup, AnIdleLoadingScreenSleepsInsteadOfSpinning) {
    ASSERT_TRUE(root->start());
    ASSERT_TRUE(runUntil([&] {
        auto* screen = loadingScreen();
        return screen != nullptr && screen->guestButton() != nullptr;
    }));
    // With the choice on screen and nothing to do, a turn waits for the next
    // timer or poll interval: the clock moves by the wait, not by busy turns.
    const std::uint64_t iterations = root->loop().iterationCount();
    const std::int64_t before = clock.nowMs();
    root->loop().runFor(1000);
    const std::uint64_t turns = root->loop().iterationCount() - iterations;
    EXPECT_GE(clock.nowMs() - before, 1000);
    EXPECT_LT(turns, 1000u) << "the idle loop turned " << turns << " times in a second";
}

TEST_F(AppStartup, TheLoadingScreenDrawsTheEmbeddedArtThroughTheSdlDrawer) {
    ASSERT_TRUE(root->start());
    ASSERT_TRUE(runUntil([&] {
        auto* screen = loadingScreen();
        return screen != nullptr && screen->guestButton() != nullptr;
    })) << "the loading screen never offered the login choice";
    ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));

    // The window's drawer, into memory, one output pixel per stage unit.
    platform::gpu::Stage& stage = root->gpuStage();
    const int width = static_cast<int>(stage.stageWidth());
    const int height = static_cast<int>(stage.stageHeight());
    auto fonts = std::make_shared<platform::sdl::FontLibrary>(
        std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
    auto offscreen = platform::sdl::OffscreenRenderer::create(width, height, fonts);
    ASSERT_NE(offscreen, nullptr);
    stage.render(*offscreen);

    // The generated picture is a gradient; its stand-in is one flat colour.
    const int column = 10;
    EXPECT_NE(offscreen->pixelAt(column, 10) & 0xFFFFFF,
              offscreen->pixelAt(column, height - 10) & 0xFFFFFF)
        << "the loading picture is flat: the embedded art was not loaded";

    // The button art carries its white label; the stand-in has no light pixel.
    const std::pair<const char*, ui::controls::GpuButton*> buttons[] = {
        {"guest", loadingScreen()->guestButton()}, {"login", loadingScreen()->socialButton()}};
    for (const auto& [label, button] : buttons) {
        ASSERT_NE(button, nullptr) << "no " << label << " button";
        const platform::gpu::Rectangle box = button->getBounds(&stage);
        int light = 0;
        for (int y = std::max(0, static_cast<int>(box.y));
             y < std::min(height, static_cast<int>(box.bottom())); ++y) {
            for (int x = std::max(0, static_cast<int>(box.x));
                 x < std::min(width, static_cast<int>(box.right())); ++x) {
                const std::uint32_t pixel = offscreen->pixelAt(x, y);
                light += ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 &&
                                 (pixel & 0xFF) > 200
                             ? 1
                             : 0;
            }
        }
        EXPECT_GT(light, 20) << "the " << label << " button at " << box.x << "," << box.y
                             << " shows no label: it is drawn without its atlas art";
    }
}

}  // namespace
