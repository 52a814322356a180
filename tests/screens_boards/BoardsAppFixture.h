// The whole app, headless on a manual clock, against the local game server
// (with its match service), web API, leaderboard, cross-promotion service and
// sandbox store on free loopback ports: the fixture of the boards', offer's
// and promotion's end-to-end tests. Links the app opens are recorded; the
// screens can be drawn offscreen into test-output.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "app/SharedState.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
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
#include "platform/gpu/TextMeasurer.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/SaloonsView.h"
#include "screens/lobby/intro/LobbyIntro.h"
#include "screens/shop/boards/ListView.h"
#include "screens/shop/boards/UserItem.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "server/game/presence/PresenceService.h"
#include "server/leaderboard/LeaderboardServer.h"
#include "server/leaderboard/LeaderboardStore.h"
#include "server/promo/PromoServer.h"
#include "server/store/SandboxStore.h"
#include "server/web/SandboxSocialNetwork.h"
#include "server/web/WebApiServer.h"
#include "services/store/ProductsModel.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/Panel.h"

namespace boardsapp {

using nlohmann::json;

constexpr int ITERATION_LIMIT = 3'000'000;
// The guest id the app's guest start gets, known to the server beforehand so
// that the start is not a first run.
constexpr const char* RETURNING_GUEST = "900000001";
constexpr std::int64_t NOW = 20450 * 86400 + 36000;

inline json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
}

inline void resetStatics() {
    app::SharedState::reset();
}

struct ServerOptions {
    // The web API offers the newcomer package to players who bought nothing.
    bool newcomerOffer = false;
    // The guest is known to the server (no first run).
    bool returningGuest = true;
    // The sandbox social network of config/sandbox_social.json is on: its
    // users log in at the web API, and their friendships are the game
    // server's (friends who play, presence).
    bool socialNetwork = false;
};

// The sandbox user the development settings log the app in as, and a friend of theirs.
constexpr const char* SOCIAL_USER = "10001";
constexpr const char* SOCIAL_FRIEND = "10002";

struct LocalServers {
    explicit LocalServers(ServerOptions options = {}) {
        const json settings = developmentSettings();
        server::game::GameServerConfig config;
        config.loginSalt = settings.at("gameServerSalt").get<std::string>();
        config.seed = 7;
        config.nowSeconds = [] { return NOW; };
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        data = server::game::data::PlayerDataService::create();
        data->install(*game);
        server::game::match::MatchService::Options matchOptions;
        // Two humans meet in these tests: no bot steps in while they search.
        matchOptions.botWait = std::chrono::hours(1);
        matches = server::game::match::MatchService::create(io, *data, matchOptions);
        matches->install(*game);
        std::vector<server::web::SandboxUser> socialUsers;
        if (options.socialNetwork) {
            socialUsers = server::web::SandboxSocialNetwork::loadUsers(
                              std::string(GAME_SOURCE_DIR) + "/config/sandbox_social.json")
                              .value_or(std::vector<server::web::SandboxUser>{});
            std::map<std::string, std::vector<std::string>> friendships;
            for (const auto& user : socialUsers) {
                friendships[user.id] = user.friends;
            }
            server::game::presence::PresenceService::Options presenceOptions;
            presenceOptions.friendsOf =
                server::game::presence::PresenceService::fromLists(friendships);
            presence = std::make_unique<server::game::presence::PresenceService>(
                std::move(presenceOptions));
            presence->install(*game);
        }
        gamePort = game->start(0).value_or(0);
        if (options.returningGuest) {
            game->players()->recordLogin(RETURNING_GUEST, true, 0);
        }

        boards = server::leaderboard::LeaderboardStore::attach(*game->players());
        data->addSaveListener(
            [this](const server::game::data::PlayerData& player, std::int64_t now) {
                boards->record(player.userId, player.userName, player.language,
                               static_cast<std::int64_t>(player.wins), player.coins, now);
            });
        server::leaderboard::LeaderboardConfig boardConfig;
        boardConfig.store = boards.get();
        boardConfig.nowSeconds = [] { return NOW; };
        leaderboard =
            std::make_unique<server::leaderboard::LeaderboardServer>(std::move(boardConfig));
        leaderboard->start(0);
        promo = std::make_unique<server::promo::PromoServer>();
        promo->start(0);

        server::store::SandboxStoreConfig storeConfig;
        storeConfig.signingKey = settings.at("sandboxStoreSigningKey").get<std::string>();
        store = std::make_unique<server::store::SandboxStore>(std::move(storeConfig));
        store->start(0);

        server::web::WebApiConfig webConfig;
        webConfig.secretKey = settings.at("SECRET_KEY").get<std::string>();
        webConfig.gameServers = {"127.0.0.1:" + std::to_string(gamePort)};
        webConfig.players = game->players();
        webConfig.limits.threads = 1;
        webConfig.dictionaryFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "locales";
        webConfig.newcomerOffer = options.newcomerOffer;
        webConfig.sandboxUsers = std::move(socialUsers);
        for (const auto& [key, address] : leaderboard->endpoints()) {
            webConfig.endpoints.emplace(key, address);
        }
        for (const auto& [key, address] : promo->endpoints()) {
            webConfig.endpoints.emplace(key, address);
        }
        web = std::make_unique<server::web::WebApiServer>(std::move(webConfig));
        webPort = web->start(0).value_or(0);
    }
    ~LocalServers() {
        web->stop();
        store->stop();
        promo->stop();
        leaderboard->stop();
    }
    void poll() {
        io.poll();
        io.restart();
    }
    // Results the server paid today: from a first record to these totals.
    void seed(const std::string& id, const std::string& name, const std::string& language,
              std::int64_t wins, std::int64_t coins) {
        boards->record(id, name, language, 0, 500, NOW - 3600);
        boards->record(id, name, language, wins, coins, NOW);
    }
    std::size_t commandCount(const std::string& command) const {
        std::size_t count = 0;
        for (const auto& entry : game->journal().entries()) {
            if (entry.command == command) {
                ++count;
            }
        }
        return count;
    }
    std::size_t webCalls(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& entry : web->journal()) {
            if (entry.path == path) {
                ++count;
            }
        }
        return count;
    }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::game::match::MatchService> matches;
    std::unique_ptr<server::game::presence::PresenceService> presence;
    std::unique_ptr<server::leaderboard::LeaderboardStore> boards;
    std::unique_ptr<server::leaderboard::LeaderboardServer> leaderboard;
    std::unique_ptr<server::promo::PromoServer> promo;
    std::unique_ptr<server::store::SandboxStore> store;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class BoardsAppFixture : public ::testing::Test {
protected:
    explicit BoardsAppFixture(ServerOptions serverOptions = {}) : servers(serverOptions) {
        resetStatics();
        app::AppOptions options;
        options.appDir = GAME_BINARY_DIR;
        options.configDir = std::string(GAME_SOURCE_DIR) + "/config";
        options.environment = frame::context::Settings::noEnvironment();
        if (serverOptions.socialNetwork) {
            // The development settings' sandbox user logs in at this run's web API.
            const std::string social = servers.web->socialPath();
            options.environment = [social](const std::string& name) -> std::optional<std::string> {
                if (name == frame::context::Settings::environmentName("graphApiBase")) {
                    return social;
                }
                return std::nullopt;
            };
        }
        const std::string api = "http://127.0.0.1:" + std::to_string(servers.webPort) + "/api";
        options.apiPath = [api] { return std::optional<std::string>(api); };
        const std::string storeUrl = servers.store->storeUrl();
        options.storeUrl = [storeUrl] { return std::optional<std::string>(storeUrl); };
        options.clock = &clock;
        options.wait = std::make_unique<platform::runtime::ManualClockWait>(clock);
        options.renderer = &renderer;
        options.decoder = std::make_shared<platform::sdl::SdlImageDecoder>();
        options.openUrl = [this](const std::string& url) { opened.push_back(url); };
        fonts = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
        root = std::make_unique<app::AppRoot>(std::move(options));
    }
    ~BoardsAppFixture() override {
        root.reset();
        platform::gpu::TextMeasurer::install(nullptr);
        resetStatics();
    }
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
    void runFor(std::int64_t ms) {
        const std::int64_t end = clock.nowMs() + ms;
        runUntil([&] { return clock.nowMs() >= end; });
    }
    void tap(const platform::gpu::Node& node) {
        platform::gpu::Stage& stage = root->gpuStage();
        const platform::gpu::Rectangle box = node.getBounds(&stage);
        const platform::gpu::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage.touch(platform::gpu::TouchPhase::Began, centre);
        clock.advance(50);
        stage.touch(platform::gpu::TouchPhase::Ended, centre);
        runFor(20);
    }
    template <typename T = ui::panels::Panel>
    std::shared_ptr<T> live(const std::string& name) {
        return std::dynamic_pointer_cast<T>(root->core()->views().getView<ui::panels::Panel>(name));
    }
    frame::models::GameModel& model() { return *root->gameModel(); }

    // Starts the app and enters as a guest up to the lobby; with
    // beforeLobby the test sees the model once the start-up joined a
    // saloon, before the lobby has been built.
    void startAsGuestToLobby(const std::function<void()>& beforeLobby = {}) {
        ASSERT_NE(servers.gamePort, 0);
        ASSERT_NE(servers.webPort, 0);
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_TRUE(root->start()) << root->startupError();
        ASSERT_TRUE(runUntil([&] {
            auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            return view != nullptr && view->view().guestButton() != nullptr;
        }));
        ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
        auto* loading = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        tap(*loading->view().guestButton());
        if (beforeLobby) {
            ASSERT_TRUE(runUntil([&] { return model().initializationComplete.get(); }));
            beforeLobby();
        }
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") != nullptr; }));
        ASSERT_EQ(model().player.get()->userId.get(), RETURNING_GUEST);
    }
    // As startAsGuestToLobby, through the social login of the settings' sandbox user.
    void startSocialToLobby() {
        ASSERT_NE(servers.gamePort, 0);
        ASSERT_NE(servers.webPort, 0);
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_TRUE(root->start()) << root->startupError();
        ASSERT_TRUE(runUntil([&] {
            auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            return view != nullptr && view->view().socialButton() != nullptr;
        }));
        ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
        auto* loading = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        tap(*loading->view().socialButton());
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") != nullptr; }))
            << "the social login never reached the lobby";
        ASSERT_EQ(model().player.get()->userId.get(), SOCIAL_USER);
        waitForStartUpToLeave();
    }
    // The loading view, with its connecting note, stays over the new lobby a
    // while; a pop-up opened under it takes no touch.
    void waitForStartUpToLeave() {
        ASSERT_TRUE(runUntil([&] {
            return root->preloader().loadingView() == nullptr &&
                   !frame::display::GpuSpace::space()->coverShowing();
        })) << "the loading view never left the lobby";
    }
    void openPanel(const std::string& name, bool removeLobby = true) {
        if (removeLobby) {
            frame::core::events::UIEvent remove = frame::core::events::UIEvent::withNames(
                frame::core::events::UIEvent::REMOVE_PANEL, {"SaloonsPanel"});
            root->core()->dispatchEvent(remove);
        }
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", name}};
        frame::core::events::UIEvent open(frame::core::events::UIEvent::ADD_PANEL, request);
        root->core()->dispatchEvent(open);
    }
    static std::vector<std::string> ids(screens::shop::boards::ListView* list) {
        std::vector<std::string> out;
        for (const auto& row : list->rows()) {
            out.push_back(row->user()->userId.get());
        }
        return out;
    }
    void screenshot(const std::string& name) {
        platform::gpu::Stage& stage = root->gpuStage();
        auto offscreen = platform::sdl::OffscreenRenderer::create(
            static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()), fonts);
        ASSERT_NE(offscreen, nullptr);
        stage.render(*offscreen);
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(offscreen->savePng(dir / (name + ".png")));
    }

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::gpu::NullRenderer renderer;
    std::shared_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<app::AppRoot> root;
    // Every link the app opened, in order.
    std::vector<std::string> opened;
};

}  // namespace boardsapp
