// The game screen in the whole app, headless on a manual clock, against the
// local game server (with matching) and web API on free loopback ports: a
// head-to-head game against the server's bot opens the game screen, the
// player's taps move cards, the bot's moves show on the opponent's
// foundations, the game is ended with the End button and the screen goes;
// and a first run's settings popup leads into the tutorial game.
#include <gtest/gtest.h>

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
#include "online/events/WorldEvent.h"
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
#include "ui/events/UIEvent.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace {

using nlohmann::json;
using online::events::WorldEvent;
using screens::game::panels::Game;
using screens::game::panels::GameBase;

constexpr int ITERATION_LIMIT = 3'000'000;

json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
}

void resetStatics() {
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
    screens::game::resetGameScreenStatics();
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
        webConfig.threads = 1;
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

class GameScreenE2E : public ::testing::Test {
protected:
    GameScreenE2E() {
        resetStatics();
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
    ~GameScreenE2E() override {
        root.reset();
        resetStatics();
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
    // From start-up to a guest in the first saloon.
    void logInAsGuest() {
        ASSERT_TRUE(root->start());
        ASSERT_TRUE(runUntil([&] {
            auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            return view != nullptr && view->view().guestButton() != nullptr;
        })) << "the loading screen never offered the login choice";
        ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
        auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        tap(*view->view().guestButton());
        ASSERT_TRUE(runUntil([&] { return model().initializationComplete.get(); }))
            << "start-up never joined a saloon";
    }
    template <typename T>
    std::shared_ptr<T> panel(const std::string& name) {
        return std::dynamic_pointer_cast<T>(root->core()->views().getView<ui::panels::Panel>(name));
    }
    frame::models::GameModel& model() { return *root->gameModel(); }
    // The GPU stage drawn by the window's drawer into build/test-output.
    void screenshot(const std::string& name) {
        platform::gpu::Stage& stage = root->gpuStage();
        auto fonts = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        auto offscreen = platform::sdl::OffscreenRenderer::create(
            static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()), fonts);
        ASSERT_NE(offscreen, nullptr);
        stage.render(*offscreen);
        const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(offscreen->savePng(dir / name));
    }
    screens::game::controls::TableControlsView* controls() {
        auto game = panel<Game>("Game");
        return game ? game->controls() : nullptr;
    }
    std::size_t foundationCards(const engine::table::TableModelPtr& table) const {
        std::size_t count = 0;
        for (int i = 9; i < 13 && table; ++i) {
            count += table->getDeckByIndex(i)->numCards();
        }
        return count;
    }

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::gpu::NullRenderer renderer;
    std::unique_ptr<app::AppRoot> root;
    std::vector<std::string> opened;
};

TEST_F(GameScreenE2E, AHeadToHeadGameAgainstTheServersBotOpensPlaysEndsAndGoes) {
    logInAsGuest();
    // A first run shows the settings popup; taking it away by name runs no tutorial.
    runFor(500);
    ui::events::UIEvent close =
        ui::events::UIEvent::withNames(ui::events::UIEvent::REMOVE_PANEL, {"SettingsPanel"});
    root->core()->dispatchEvent(close);
    runFor(500);

    WorldEvent start(WorldEvent::START_PVP);
    root->core()->dispatchEvent(start);
    ASSERT_TRUE(runUntil(
        [&] { return servers.matches->waitingCount() > 0 || controls() != nullptr; }, 200'000))
        << "the match request never reached the server";
    servers.matches->answerWaitingWithBots(*servers.game);
    ASSERT_TRUE(runUntil([&] { return controls() != nullptr; }, 200'000))
        << "the match start opened no game screen";
    EXPECT_TRUE(GameBase::GAME_IS_OPEN);
    EXPECT_TRUE(screens::game::panels::GpuGameView::IS_ASSETS_LOADED);
    screens::game::host::GameTable* table = controls()->playerTable();
    ASSERT_NE(table, nullptr);
    runFor(1500);

    // Taps: every column top, then the stock, until a card reaches a foundation.
    const auto playerTable = model().playerTableModel.get();
    ASSERT_NE(playerTable, nullptr);
    std::vector<std::string> moves;
    auto watch = root->core()->listen(
        WorldEvent::SEND_MOVE, [&](platform::mvc::Event& event) { moves.push_back(event.type()); });
    for (int round = 0; round < 12 && foundationCards(playerTable) == 0; ++round) {
        for (std::size_t column = 6; column <= 12 && foundationCards(playerTable) == 0; ++column) {
            auto* deck = table->deck(column);
            ASSERT_NE(deck, nullptr);
            auto card = deck->lastCard();
            if (card && card->stage() != nullptr) {
                tap(*card);
                runFor(1200);
            }
        }
        if (foundationCards(playerTable) == 0) {
            tap(*table->deck(0)->gpuView());
            runFor(1200);
        }
    }
    EXPECT_FALSE(moves.empty()) << "no tap made a move";
    EXPECT_GT(foundationCards(playerTable), 0u) << "no card reached a foundation by taps";
    EXPECT_GT(model().playerScore.get(), 0);

    // The bot plays the same deal on the opponent's table.
    ASSERT_TRUE(
        runUntil([&] { return foundationCards(model().opponentTableModel.get()) > 0; }, 2'000'000))
        << "the bot never reached a foundation";
    runFor(1000);
    screenshot("game-e2e-head-to-head.png");
    std::weak_ptr<platform::gpu::Node> frame = controls()->view()->weak_from_this();
    std::weak_ptr<ui::panels::Panel> screen = panel<ui::panels::Panel>("Game");

    // End, then the alert's refuse button ends the game.
    runFor(6500);
    auto* end = controls()->view()->endButton();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->enable()) << "End is still off after 6 s";
    tap(*end);
    runFor(300);
    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr) << "End opened no question";
    ASSERT_GE(alert->view().buttons().size(), 1u);
    tap(*alert->view().buttons()[0]);
    ASSERT_TRUE(runUntil([&] { return panel<Game>("Game") == nullptr; }, 2'000'000))
        << "the game screen stayed after the game was ended";
    EXPECT_FALSE(GameBase::GAME_IS_OPEN);
    EXPECT_FALSE(screens::game::panels::GpuGameView::IS_ASSETS_LOADED);
    runFor(1000);
    EXPECT_TRUE(frame.expired()) << "the frame of the game outlived it";
    EXPECT_TRUE(screen.expired()) << "the game panel outlived its removal";
    EXPECT_TRUE(servers.sent("winGame") || servers.sent("loseGame"))
        << "the result never reached the server";
}

TEST_F(GameScreenE2E, AFirstRunsSettingsPopupLeadsIntoTheTutorialGame) {
    logInAsGuest();
    ASSERT_TRUE(runUntil(
        [&] { return panel<screens::game::settings::SettingsPanel>("SettingsPanel") != nullptr; },
        200'000))
        << "the first run showed no settings popup";
    auto settings = panel<screens::game::settings::SettingsPanel>("SettingsPanel");
    runFor(300);
    settings->onClick("ok");
    ASSERT_TRUE(runUntil([&] { return controls() != nullptr; }, 400'000))
        << "closing the settings popup started no tutorial game";
    EXPECT_TRUE(model().tutorialGameInProgress.get());
    runFor(1000);
    auto* tutor = controls()->view()->tutor();
    ASSERT_NE(tutor, nullptr) << "the tutorial game has no overlay";
    EXPECT_EQ(tutor->currentStep(), "ace1");
    screenshot("game-e2e-tutorial.png");
}

}  // namespace
