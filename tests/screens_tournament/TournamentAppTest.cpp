// A tournament in the whole app, headless on a manual clock, against the
// local game server and web API on free loopback ports: from the lobby's
// Play button through the bracket's reveal and countdown to the deal of the
// first round and the game screen's request.
#include <gtest/gtest.h>

#include <asio.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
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
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "screens/lobby/tournament/Tournament4.h"
#include "screens/lobby/tournament/TournamentTypePanel.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "server/game/tournament/TournamentService.h"
#include "server/web/WebApiServer.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::GameEvent;

using frame::core::events::WorldEvent;
using nlohmann::json;

constexpr int ITERATION_LIMIT = 3'000'000;
constexpr const char* RETURNING_GUEST = "900000001";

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
    screens::lobby::SaloonsView::resetStatics();
    screens::lobby::GpuBackgroundsView::resetStatics();
}

struct LocalServers {
    explicit LocalServers(std::int32_t startCash) {
        const json settings = developmentSettings();
        server::game::GameServerConfig config;
        config.loginSalt = settings.at("gameServerSalt").get<std::string>();
        config.seed = 7;
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        server::game::data::PlayerDataService::Options options;
        options.startCash = startCash;
        data = server::game::data::PlayerDataService::create(options);
        data->install(*game);
        // The tournaments of the run command: started through the matching's "startGame".
        matches = server::game::match::MatchService::create(io, *data);
        tournaments = server::game::tournament::TournamentService::create(*data);
        matches->install(*game);
        tournaments->install(*game);
        matches->setGameStarter("tournament",
                                [this](server::game::GameServer& server,
                                       const server::game::ExtensionRequest& request) {
                                    return tournaments->startGame(server, request);
                                });
        gamePort = game->start(0).value_or(0);
        // The first guest a fresh ledger makes has played here before, so its
        // start is no first run: the first join opens the lobby, not the
        // first-run settings and tutorial game.
        game->players()->recordLogin(RETURNING_GUEST, true, 0);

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
    // The joins of a saloon the game server has received.
    std::size_t joins(const std::string& saloonId) const {
        std::size_t count = 0;
        for (const auto& entry : game->journal().entries()) {
            count +=
                entry.command == "joinSaloon" && entry.params.value("saloonId", "") == saloonId;
        }
        return count;
    }

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::game::match::MatchService> matches;
    std::unique_ptr<server::game::tournament::TournamentService> tournaments;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class TournamentApp : public ::testing::Test {
protected:
    explicit TournamentApp(std::int32_t startCash = 10) : servers(startCash) {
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
        root = std::make_unique<app::AppRoot>(std::move(options));
    }
    ~TournamentApp() override {
        subscriptions.clear();
        root.reset();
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
    void startAsGuestToLobby() {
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
        tap(*dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView())
                 ->view()
                 .guestButton());
        ASSERT_TRUE(runUntil([&] { return model().currentSaloon.get() != nullptr; }));
        ASSERT_EQ(model().player.get()->userId.get(), RETURNING_GUEST)
            << "the ledger minted another id, so the guest is on a first run";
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
            WorldEvent::JOIN_SALOON,
            [this](platform::mvc::Event&) { joinTimes.push_back(clock.nowMs()); }));
        subscriptions.add(root->core()->listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& e) {
                if (const auto* request = e.dataAs<frame::core::events::PanelRequest>()) {
                    requested.push_back(request->panel());
                }
            }));
    }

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
};

TEST_F(TournamentApp, PlayOpensTheBracketWhichRevealsCountsDownAndDealsTheRound) {
    startAsGuestToLobby();
    std::vector<std::uint32_t> seeds;
    bool gameRequested = false;
    subscriptions.add(root->core()->listen(GameEvent::RESET, [&](platform::mvc::Event& event) {
        if (const auto* data = event.dataAs<frame::core::events::ResetGameData>()) {
            seeds.push_back(data->sequence);
        }
    }));
    subscriptions.add(root->core()->listen(
        frame::core::events::UIEvent::ADD_PANEL, [&](platform::mvc::Event& event) {
            if (const auto* descriptor = event.dataAs<nlohmann::json>()) {
                gameRequested = gameRequested || descriptor->value("panel", "") == "Game";
            }
        }));
    auto lobby = live<screens::lobby::SaloonsPanel>("SaloonsPanel");
    ASSERT_NE(lobby, nullptr);
    auto* play = lobby->view().gpuView()->carouselView()->getCurrentBtn();
    ASSERT_NE(play, nullptr);
    tap(play->button());

    std::shared_ptr<screens::lobby::tournament::Tournament4> bracket;
    ASSERT_TRUE(runUntil([&] {
        bracket = live<screens::lobby::tournament::Tournament4>("Tournament4");
        return bracket != nullptr;
    })) << "the tournament start opened no bracket";
    ASSERT_NE(model().tournament.get(), nullptr);
    const auto& entrants = model().tournament.get()->steps.front();
    ASSERT_EQ(entrants.size(), 8u) << "the server's bots fill the bracket of 8";
    runFor(50);
    auto& view = bracket->view();
    for (std::size_t i = 0; i < entrants.size(); ++i) {
        if (entrants[i] == model().player.get()) {
            EXPECT_TRUE(view.seat("0_" + std::to_string(i))->isFilled()) << "the player's seat";
            EXPECT_EQ(view.seat("0_" + std::to_string(i))->symbol(), "player");
        }
    }
    EXPECT_TRUE(seeds.empty()) << "the round started before the reveal and the countdown";

    ASSERT_TRUE(runUntil([&] { return !seeds.empty(); })) << "the round never started";
    EXPECT_GE(bracket->maxDelay(), 0);
    for (std::size_t i = 0; i < entrants.size(); ++i) {
        EXPECT_TRUE(view.seat("0_" + std::to_string(i))->isFilled()) << "seat " << i;
    }
    EXPECT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds.front(), bracket->seed());
    ASSERT_TRUE(runUntil([&] { return gameRequested && live("Tournament4") == nullptr; }))
        << "the dealt round did not give way to the game screen";
    ASSERT_TRUE(runUntil([&] { return live("Game") != nullptr; }))
        << "the game screen never opened for the round";
    EXPECT_EQ(model().opponentName.get().empty(), false) << "online play named the round's bot";
}

TEST_F(TournamentApp, TheTourneyButtonOffersBothSizesAndEightVsEightDrawsSixteen) {
    startAsGuestToLobby();
    tap(salon().tournamentBtn->button());
    std::shared_ptr<screens::lobby::tournament::TournamentTypePanel> choice;
    ASSERT_TRUE(runUntil([&] {
        choice = live<screens::lobby::tournament::TournamentTypePanel>("TournamentTypePanel");
        return choice != nullptr && choice->view() != nullptr && choice->view()->btns().size() == 2;
    })) << "the Tourney button opened no choice";
    EXPECT_EQ(live("SaloonsPanel"), nullptr) << "the choice stands in the lobby's place";
    runFor(1200);
    tap(choice->view()->btns()[1]->button());
    std::shared_ptr<screens::lobby::tournament::Tournament4> bracket;
    ASSERT_TRUE(runUntil([&] {
        bracket = live<screens::lobby::tournament::Tournament4>("Tournament8");
        return bracket != nullptr;
    })) << "the 8 vs 8 choice opened no bracket of 16";
    ASSERT_NE(model().tournament.get(), nullptr);
    EXPECT_EQ(model().tournament.get()->steps.front().size(), 16u);
    EXPECT_EQ(live("TournamentTypePanel"), nullptr);
}

}  // namespace
