// The whole app, headless on a manual clock, against the local game server
// (matching, tournaments, friends and challenges) and web API (with the
// sandbox social network) on free loopback ports, for the tournament,
// challenge and bonus end-to-end tests. The general random source is seeded,
// so the bracket, its seeds and the deals repeat from run to run.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "app/SharedState.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/PanelRequest.h"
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
#include "online/challenge/ChallengeRegisteredCommand.h"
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
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/panels/BonusGame.h"
#include "screens/game/panels/Game.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "screens/shop/tournament/TournamentResultPanel.h"
#include "server/game/GameServer.h"
#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "server/game/presence/PresenceService.h"
#include "server/game/tournament/TournamentService.h"
#include "server/web/SandboxSocialNetwork.h"
#include "server/web/WebApiServer.h"
#include "services/stats/StatsVars.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/controls/GpuButton.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace tourapp {

using nlohmann::json;

constexpr int ITERATION_LIMIT = 3'000'000;
constexpr const char* RETURNING_GUEST = "900000001";
// The sandbox social network's users of config/sandbox_social.json: the app
// signs in as the first (the development settings name it), the second is its friend.
constexpr const char* SOCIAL_USER = "10001";
constexpr const char* SOCIAL_FRIEND = "10002";

inline json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
}

// The game server's packaged configuration.
inline std::string packagedConfigXml() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/server/game/data/config.xml");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void resetStatics() {
    app::SharedState::reset();
}

struct ServerOptions {
    std::int32_t startCash = 10;
    // The game server's configuration; the packaged one when empty.
    std::string configXml;
};

// The servers of the run command, in this process.
struct LocalServers {
    explicit LocalServers(std::int32_t startCash) : LocalServers(ServerOptions{startCash, {}}) {}
    explicit LocalServers(const ServerOptions& serverOptions) {
        const json settings = developmentSettings();
        server::game::GameServerConfig config;
        config.loginSalt = settings.at("gameServerSalt").get<std::string>();
        config.seed = 7;
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        server::game::data::PlayerDataService::Options options;
        options.startCash = serverOptions.startCash;
        options.configXml = serverOptions.configXml;
        data = server::game::data::PlayerDataService::create(options);
        data->install(*game);
        // The tournaments of the run command: started through the matching's
        // "startGame", ended through its "winGame" and "loseGame".
        matches = server::game::match::MatchService::create(io, *data);
        tournaments = server::game::tournament::TournamentService::create(*data);
        matches->install(*game);
        tournaments->install(*game);
        matches->setGameStarter("tournament",
                                [this](server::game::GameServer& server,
                                       const server::game::ExtensionRequest& request) {
                                    return tournaments->startGame(server, request);
                                });
        matches->setResultTaker(
            [this](server::game::GameServer& server, const server::game::ExtensionRequest& request,
                   bool won) { return tournaments->result(server, request, won); });
        // Friends and challenges follow the sandbox social network's friendships.
        std::vector<server::web::SandboxUser> users =
            server::web::SandboxSocialNetwork::loadUsers(std::string(GAME_SOURCE_DIR) +
                                                         "/config/sandbox_social.json")
                .value_or(std::vector<server::web::SandboxUser>{});
        std::map<std::string, std::vector<std::string>> friendLists;
        for (const auto& user : users) {
            friendLists[user.id] = user.friends;
        }
        server::game::presence::PresenceService::Options presenceOptions;
        presenceOptions.friendsOf = server::game::presence::PresenceService::fromLists(friendLists);
        presenceOptions.pictureOf = [this](const std::string& playerId) {
            return graphApiBase() + "/" + playerId + "/picture";
        };
        presence = std::make_unique<server::game::presence::PresenceService>(presenceOptions);
        presence->install(*game);
        gamePort = game->start(0).value_or(0);
        // The first guest a fresh ledger makes, and the social user, have
        // played here before, so their start is no first run: the first join
        // opens the lobby, not the first-run settings and tutorial game.
        game->players()->recordLogin(RETURNING_GUEST, true, 0);
        game->players()->recordLogin(SOCIAL_USER, false, 0);

        server::web::WebApiConfig webConfig;
        webConfig.secretKey = settings.at("SECRET_KEY").get<std::string>();
        webConfig.gameServers = {"127.0.0.1:" + std::to_string(gamePort)};
        webConfig.players = game->players();
        webConfig.sandboxUsers = std::move(users);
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
    // The joins of a saloon the game server has received.
    std::size_t joins(const std::string& saloonId) const {
        std::size_t count = 0;
        for (const auto& entry : game->journal().entries()) {
            count +=
                entry.command == "joinSaloon" && entry.params.value("saloonId", "") == saloonId;
        }
        return count;
    }
    // The requests of that name the game server has received.
    std::size_t received(const std::string& command) const {
        std::size_t count = 0;
        for (const auto& entry : game->journal().entries()) {
            count += entry.command == command;
        }
        return count;
    }
    std::string graphApiBase() const {
        return "http://127.0.0.1:" + std::to_string(webPort) + "/sandbox/social";
    }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::game::match::MatchService> matches;
    std::unique_ptr<server::game::tournament::TournamentService> tournaments;
    std::unique_ptr<server::game::presence::PresenceService> presence;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class TournamentApp : public ::testing::Test {
protected:
    explicit TournamentApp(std::int32_t startCash = 10)
        : TournamentApp(ServerOptions{startCash, {}}) {}
    explicit TournamentApp(const ServerOptions& serverOptions) : servers(serverOptions) {
        resetStatics();
        frame::core::utils::RandomSource::setGeneral(
            std::make_shared<frame::core::utils::SeededRandomSource>(20260113));
        app::AppOptions options;
        options.appDir = GAME_BINARY_DIR;
        options.configDir = std::string(GAME_SOURCE_DIR) + "/config";
        // Nothing of the real environment; the social login reaches the local web API.
        const std::string graph = servers.graphApiBase();
        options.environment = [graph](const std::string& name) -> std::optional<std::string> {
            if (name == frame::context::Settings::environmentName("graphApiBase")) {
                return graph;
            }
            return std::nullopt;
        };
        const std::string api = "http://127.0.0.1:" + std::to_string(servers.webPort) + "/api";
        options.apiPath = [api] { return std::optional<std::string>(api); };
        options.clock = &clock;
        options.wait = std::make_unique<platform::runtime::ManualClockWait>(clock);
        options.renderer = &renderer;
        options.decoder = std::make_shared<platform::sdl::SdlImageDecoder>();
        root = std::make_unique<app::AppRoot>(std::move(options));
    }
    ~TournamentApp() override {
        subscriptions.clear();
        root.reset();
        resetStatics();
        frame::core::utils::RandomSource::setGeneral(nullptr);
    }

    void turn() {
        root->loop().step();
        servers.poll();
        for (const auto& also : alsoEachTurn) {
            also();
        }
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
    }
    template <typename T = ui::panels::Panel>
    std::shared_ptr<T> live(const std::string& name) {
        return std::dynamic_pointer_cast<T>(root->core()->views().getView<ui::panels::Panel>(name));
    }
    frame::models::GameModel& model() { return *root->gameModel(); }
    screens::lobby::GpuSalonView& salon() {
        return *live<screens::lobby::SaloonsPanel>("SaloonsPanel")->view().gpuView();
    }

    // From the start of the app to the guest's lobby, its cards built and
    // its background shown.
    void startAsGuestToLobby() { startToLobby(Login::Guest, RETURNING_GUEST); }
    // The same through the sandbox social network's login, as SOCIAL_USER.
    void startWithSocialLoginToLobby() { startToLobby(Login::Social, SOCIAL_USER); }

    // Starts a head-to-head cooldown in the current saloon that has just begun.
    void coolDownHeadToHead() {
        auto saloon = model().currentSaloon.get();
        model().player.get()->cooldown = frame::vos::PlayerVO::CooldownMap{
            {saloon->versusTimerId.get(), model().currentServerTime.get()}};
        runFor(1100);
    }
    std::shared_ptr<screens::lobby::WaitOrUnlockPanel> openHeadToHeadPopup() {
        tap(salon().pvpBtn->button());
        std::shared_ptr<screens::lobby::WaitOrUnlockPanel> popup;
        runUntil([&] {
            popup = live<screens::lobby::WaitOrUnlockPanel>("WaitOrUnlockPanel");
            return popup && popup->view().isLaidOut() && !popup->view().buttons().empty();
        });
        return popup;
    }

    // The table controls of the open game screen ("Game" or "BonusGame"), or null.
    screens::game::controls::TableControlsView* gameControls() {
        if (auto game = live<screens::game::panels::Game>("Game")) {
            return game->controls();
        }
        if (auto bonus = live<screens::game::panels::BonusGame>("BonusGame")) {
            return bonus->controls();
        }
        return nullptr;
    }
    static std::size_t foundationCards(const engine::table::TableModelPtr& table) {
        std::size_t count = 0;
        for (int i = 9; i < 13 && table; ++i) {
            count += table->getDeckByIndex(i)->numCards();
        }
        return count;
    }
    // Taps the top card of every column, then the stock, round after round,
    // until a card lies on a foundation; false when none got there.
    bool tapUntilACardIsOnAFoundation() {
        auto* controls = gameControls();
        screens::game::host::GameTable* table = controls ? controls->playerTable() : nullptr;
        const auto cards = model().playerTableModel.get();
        if (table == nullptr || !cards) {
            return false;
        }
        for (int round = 0; round < 30 && foundationCards(cards) == 0; ++round) {
            for (std::size_t column = 6; column <= 12 && foundationCards(cards) == 0; ++column) {
                auto card = table->deck(column)->lastCard();
                if (card && card->stage() != nullptr) {
                    tap(*card);
                    runFor(700);
                }
            }
            if (foundationCards(cards) == 0) {
                tap(*table->deck(0)->gpuView());
                runFor(700);
            }
        }
        return foundationCards(cards) > 0;
    }
    // End, once it has come on, and the first button of its question; false
    // when either never came.
    bool endTheGameByTouch() {
        auto* controls = gameControls();
        if (controls == nullptr) {
            return false;
        }
        auto* end = controls->view()->endButton();
        if (end == nullptr ||
            !runUntil([&] { return gameControls() != controls || end->enable(); }) ||
            gameControls() != controls) {
            return false;
        }
        runFor(1100);
        tap(*end);
        std::shared_ptr<ui::panels::AlertPanel> alert;
        if (!runUntil([&] {
                alert = live<ui::panels::AlertPanel>("AlertPanel");
                return alert != nullptr && alert->view().isLaidOut() &&
                       !alert->view().buttons().empty();
            })) {
            return false;
        }
        runFor(300);
        tap(*alert->view().buttons()[0]);
        return true;
    }

    void screenshot(const std::string& name) {
        platform::gpu::Stage& stage = root->gpuStage();
        const int width = static_cast<int>(stage.stageWidth());
        const int height = static_cast<int>(stage.stageHeight());
        auto fonts = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        auto offscreen = platform::sdl::OffscreenRenderer::create(width, height, fonts);
        ASSERT_NE(offscreen, nullptr);
        stage.render(*offscreen);
        const auto folder = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(offscreen->savePng(folder / (name + ".png")));
        // The lobby's picture covers the stage: no corner keeps the clear colour.
        EXPECT_NE(offscreen->pixelAt(2, height - 2) & 0xFFFFFF, 0u) << name << ": no background";
    }

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::gpu::NullRenderer renderer;
    std::unique_ptr<app::AppRoot> root;
    std::vector<std::int64_t> joinTimes;
    std::vector<std::string> requested;
    platform::bind::SubscriptionBag subscriptions;
    // Run once every turn after the app and the servers (a second client).
    std::vector<std::function<void()>> alsoEachTurn;

private:
    enum class Login { Guest, Social };

    void startToLobby(Login login, const std::string& userId) {
        ASSERT_NE(servers.gamePort, 0);
        ASSERT_NE(servers.webPort, 0);
        // A landscape window, as on a desktop.
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_TRUE(root->start());
        ASSERT_TRUE(runUntil([&] {
            auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            return view != nullptr && view->view().guestButton() != nullptr;
        })) << "the loading screen never offered the login choice";
        ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
        auto& choice = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView())->view();
        ui::controls::GpuButton* button =
            login == Login::Guest ? choice.guestButton() : choice.socialButton();
        ASSERT_NE(button, nullptr) << "the login choice lacks the button";
        tap(*button);
        ASSERT_TRUE(runUntil([&] { return model().currentSaloon.get() != nullptr; }))
            << "the login never reached the first saloon";
        ASSERT_EQ(model().player.get()->userId.get(), userId)
            << "another player than expected, so the start may be a first run";
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") != nullptr; }))
            << "the first saloon join opened no lobby";
        ASSERT_TRUE(runUntil([&] {
            auto lobby = live<screens::lobby::SaloonsPanel>("SaloonsPanel");
            auto* carousel = lobby->view().gpuView()->carouselView();
            return carousel != nullptr && !carousel->cards().empty() &&
                   root->preloader().loadingView() == nullptr &&
                   !frame::display::GpuSpace::space()->coverShowing();
        })) << "the lobby never built its cards";
        runFor(500);
        subscriptions.add(root->core()->listen(
            frame::core::events::WorldEvent::JOIN_SALOON,
            [this](platform::mvc::Event&) { joinTimes.push_back(clock.nowMs()); }));
        subscriptions.add(root->core()->listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& e) {
                if (const auto* request = e.dataAs<frame::core::events::PanelRequest>()) {
                    requested.push_back(request->panel());
                }
            }));
    }
};

}  // namespace tourapp
