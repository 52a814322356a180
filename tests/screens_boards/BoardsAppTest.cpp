// The whole app, headless on a manual clock, against the local game server,
// web API and leaderboard service on free loopback ports: a returning guest
// reaches the lobby, the boards hold seeded server-side results besides the
// guest's own, and the leaderboard and the friend board show them.
#include <gtest/gtest.h>
#include <asio.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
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
#include "screens/shop/boards/FriendsView.h"
#include "screens/shop/boards/Leaderboard.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/leaderboard/LeaderboardServer.h"
#include "server/leaderboard/LeaderboardStore.h"
#include "server/web/WebApiServer.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::UIEvent;
using nlohmann::json;
using screens::shop::boards::FriendsView;
using screens::shop::boards::Leaderboard;

constexpr int ITERATION_LIMIT = 3'000'000;
constexpr const char* RETURNING_GUEST = "900000001";
constexpr std::int64_t NOW = 20450 * 86400 + 36000;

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
    LocalServers() {
        const json settings = developmentSettings();
        server::game::GameServerConfig config;
        config.loginSalt = settings.at("gameServerSalt").get<std::string>();
        config.seed = 7;
        config.nowSeconds = [] { return NOW; };
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        data = server::game::data::PlayerDataService::create();
        data->install(*game);
        gamePort = game->start(0).value_or(0);
        game->players()->recordLogin(RETURNING_GUEST, true, 0);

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

        server::web::WebApiConfig webConfig;
        webConfig.secretKey = settings.at("SECRET_KEY").get<std::string>();
        webConfig.gameServers = {"127.0.0.1:" + std::to_string(gamePort)};
        webConfig.players = game->players();
        webConfig.limits.threads = 1;
        webConfig.dictionaryFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "locales";
        for (const auto& [key, address] : leaderboard->endpoints()) {
            webConfig.endpoints.emplace(key, address);
        }
        web = std::make_unique<server::web::WebApiServer>(std::move(webConfig));
        webPort = web->start(0).value_or(0);
    }
    ~LocalServers() {
        web->stop();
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

    asio::io_context io;
    std::unique_ptr<server::game::GameServer> game;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::leaderboard::LeaderboardStore> boards;
    std::unique_ptr<server::leaderboard::LeaderboardServer> leaderboard;
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class BoardsApp : public ::testing::Test {
protected:
    BoardsApp() {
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
    ~BoardsApp() override {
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
    template <typename T = ui::panels::Panel>
    std::shared_ptr<T> live(const std::string& name) {
        return std::dynamic_pointer_cast<T>(root->core()->views().getView<ui::panels::Panel>(name));
    }
    frame::models::GameModel& model() { return *root->gameModel(); }
    void startAsGuestToLobby() {
        ASSERT_NE(servers.gamePort, 0);
        ASSERT_NE(servers.webPort, 0);
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_TRUE(root->start());
        ASSERT_TRUE(runUntil([&] {
            auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            return view != nullptr && view->view().guestButton() != nullptr;
        }));
        ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
        auto* loading = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        platform::gpu::Stage& stage = root->gpuStage();
        const platform::gpu::Rectangle box = loading->view().guestButton()->getBounds(&stage);
        stage.touch(platform::gpu::TouchPhase::Began,
                    {box.x + box.width / 2, box.y + box.height / 2});
        clock.advance(50);
        stage.touch(platform::gpu::TouchPhase::Ended,
                    {box.x + box.width / 2, box.y + box.height / 2});
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") != nullptr; }));
        ASSERT_EQ(model().player.get()->userId.get(), RETURNING_GUEST);
        runFor(1000);
    }
    void openPanel(const std::string& name) {
        LobbyRemove();
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", name}};
        UIEvent open(UIEvent::ADD_PANEL, request);
        root->core()->dispatchEvent(open);
    }
    void LobbyRemove() {
        UIEvent remove = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SaloonsPanel"});
        root->core()->dispatchEvent(remove);
    }
    static std::vector<std::string> ids(screens::shop::boards::ListView* list) {
        std::vector<std::string> out;
        for (const auto& row : list->rows()) {
            out.push_back(row->user()->userId.get());
        }
        return out;
    }

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::gpu::NullRenderer renderer;
    std::unique_ptr<app::AppRoot> root;
};

TEST_F(BoardsApp, TheLeaderboardShowsServerResultsInOrderWithThePlayersWindowAndTheCountryFilter) {
    // Results the server paid: the guest and a second player, and more players around them.
    servers.seed(RETURNING_GUEST, "Guest", "en_US", 6, 900);
    servers.seed("700002", "Rival_2", "fr_FR", 9, 1400);
    const char* languages[] = {"en_US", "fr_FR", "de_DE"};
    for (int i = 0; i < 12; ++i) {
        servers.seed("7001" + std::to_string(10 + i), "P" + std::to_string(i), languages[i % 3],
                     12 + i, 100 * i + 2000);
    }
    for (int i = 0; i < 6; ++i) {
        servers.seed("7002" + std::to_string(10 + i), "Q" + std::to_string(i), languages[i % 3],
                     5 - (i % 5), 300);
    }
    startAsGuestToLobby();
    openPanel("Leaderboard");
    std::shared_ptr<Leaderboard> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<Leaderboard>("Leaderboard");
        return board && board->view() && board->view()->list(1)->rows().size() == 5;
    })) << "the daily board never drew the player's window";
    auto top = ids(board->view()->list(0));
    ASSERT_EQ(top.size(), 20u) << "every player with a win today";
    EXPECT_EQ(top.front(), "700121") << "the most wins today first";
    const auto rival = std::find(top.begin(), top.end(), "700002");
    const auto guest = std::find(top.begin(), top.end(), RETURNING_GUEST);
    ASSERT_TRUE(rival != top.end() && guest != top.end());
    EXPECT_LT(rival, guest) << "9 wins rank above 6";

    // The guest is in the top list, so the window stands around the guest's row.
    bool windowHoldsGuest = false;
    for (const auto& row : board->view()->list(1)->rows()) {
        windowHoldsGuest = windowHoldsGuest || row->isPlayer();
    }
    EXPECT_TRUE(windowHoldsGuest);

    // The country tab: only the guest's country.
    board->navigateClickHandler("US");
    ASSERT_TRUE(runUntil([&] {
        auto rows = ids(board->view()->list(0));
        return !rows.empty() && std::find(rows.begin(), rows.end(), "700002") == rows.end();
    })) << "the country board still lists a French player";
    for (const auto& row : board->view()->list(0)->rows()) {
        EXPECT_EQ(row->user()->flag(), "us") << row->user()->userId.get();
    }
    EXPECT_EQ(board->modifier(), Leaderboard::MODIFIER_COUNTRY);
}

TEST_F(BoardsApp, TheFriendBoardComparesThePlayerWithAPlayingFriend) {
    startAsGuestToLobby();
    auto rival = std::make_shared<frame::vos::UserVO>();
    rival->userId = "700002";
    rival->username = "Rival_2";
    rival->wins = 100;
    rival->coins = 1;
    model().playingFriends = std::vector<frame::vos::UserPtr>{rival};
    openPanel("FriendsView");
    std::shared_ptr<FriendsView> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<FriendsView>("FriendsView");
        return board && board->view() && board->view()->list(1)->rows().size() == 2;
    }));
    EXPECT_EQ(ids(board->view()->list(0)), (std::vector<std::string>{"700002", RETURNING_GUEST}))
        << "by wins the friend leads";
    EXPECT_EQ(ids(board->view()->list(1)).front(), RETURNING_GUEST) << "by coins the guest leads";
}

}  // namespace
