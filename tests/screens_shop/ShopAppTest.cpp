// The shops, the head-to-head entry and search and the result panels in the
// whole app, headless on a manual clock, against the local game server, web
// API and sandbox store on free loopback ports; the screens are drawn with
// the offscreen renderer into test-output.
#include <gtest/gtest.h>

#include <asio.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/display/GpuSpace.h"
#include "frame/display/ResizeUtils.h"
#include "frame/loading/LoadController.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "frame/vos/ConfigVO.h"
#include "frame/vos/PlayerVO.h"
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
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/lobby/pvp/ChallengeTypePanel.h"
#include "screens/lobby/pvp/PvPPricePanel.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "screens/shop/store/PurchaseCoinsPanel.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "server/store/SandboxStore.h"
#include "server/web/WebApiServer.h"
#include "services/store/ProductsModel.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::UIEvent;
using nlohmann::json;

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
}

struct LocalServers {
    LocalServers() {
        const json settings = developmentSettings();
        server::game::GameServerConfig config;
        config.loginSalt = settings.at("gameServerSalt").get<std::string>();
        config.seed = 7;
        game = std::make_unique<server::game::GameServer>(io, std::move(config));
        data = server::game::data::PlayerDataService::create();
        data->install(*game);
        server::game::match::MatchService::Options options;
        // No human waits in these tests: the server's bot answers at once.
        options.botWait = std::chrono::milliseconds(0);
        matches = server::game::match::MatchService::create(io, *data, options);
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

        server::store::SandboxStoreConfig storeConfig;
        storeConfig.signingKey = settings.at("sandboxStoreSigningKey").get<std::string>();
        store = std::make_unique<server::store::SandboxStore>(std::move(storeConfig));
        store->start(0);
    }
    ~LocalServers() {
        store->stop();
        web->stop();
    }
    void poll() {
        io.poll();
        io.restart();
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
    std::unique_ptr<server::web::WebApiServer> web;
    std::unique_ptr<server::store::SandboxStore> store;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class ShopAppTest : public ::testing::Test {
protected:
    ShopAppTest() {
        resetStatics();
        app::AppOptions options;
        options.appDir = GAME_BINARY_DIR;
        options.configDir = std::string(GAME_SOURCE_DIR) + "/config";
        options.environment = frame::context::Settings::noEnvironment();
        const std::string api = "http://127.0.0.1:" + std::to_string(servers.webPort) + "/api";
        options.apiPath = [api] { return std::optional<std::string>(api); };
        const std::string storeUrl = servers.store->storeUrl();
        options.storeUrl = [storeUrl] { return std::optional<std::string>(storeUrl); };
        options.clock = &clock;
        options.wait = std::make_unique<platform::runtime::ManualClockWait>(clock);
        options.renderer = &renderer;
        options.decoder = std::make_shared<platform::sdl::SdlImageDecoder>();
        fonts = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
        root = std::make_unique<app::AppRoot>(std::move(options));
    }
    ~ShopAppTest() override {
        root.reset();
        platform::gpu::TextMeasurer::install(nullptr);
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
    void tap(const platform::gpu::Node& node) {
        platform::gpu::Stage& stage = root->gpuStage();
        platform::gpu::Rectangle box = node.getBounds(&stage);
        platform::gpu::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage.touch(platform::gpu::TouchPhase::Began, centre);
        clock.advance(50);
        stage.touch(platform::gpu::TouchPhase::Ended, centre);
        runFor(20);
    }
    template <typename T>
    std::shared_ptr<T> live(const std::string& name) {
        // The registry holds every panel as a Panel.
        return std::dynamic_pointer_cast<T>(root->core()->views().getView<ui::panels::Panel>(name));
    }
    void open(json descriptor) {
        UIEvent request(UIEvent::ADD_PANEL, std::move(descriptor));
        root->core()->dispatchEvent(request);
    }

    // A guest in its first saloon with the server configuration, the record
    // and the store's prices loaded.
    void startAsGuest() {
        ASSERT_TRUE(root->start());
        ASSERT_TRUE(runUntil([&] {
            auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            return view != nullptr && view->view().guestButton() != nullptr &&
                   !frame::display::GpuSpace::space()->coverShowing();
        })) << "the loading screen never offered the login choice";
        auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        tap(*view->view().guestButton());
        ASSERT_TRUE(runUntil([&] { return root->gameModel()->initializationComplete.get(); }))
            << "start-up never joined a saloon";
        ASSERT_NE(root->products(), nullptr) << "the app built no store";
        ASSERT_TRUE(runUntil([&] { return root->products()->productsLoaded(); }))
            << "the store's products never loaded";
        // The loading screen fades out before the screens are looked at.
        ASSERT_TRUE(runUntil([&] { return root->preloader().loadingView() == nullptr; }));
        // A new guest's first run opens the settings popup; taken away by
        // name it starts no tutorial game.
        if (live<ui::panels::Panel>("SettingsPanel") != nullptr) {
            UIEvent close = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SettingsPanel"});
            root->core()->dispatchEvent(close);
            ASSERT_TRUE(
                runUntil([&] { return live<ui::panels::Panel>("SettingsPanel") == nullptr; }));
        }
    }
    frame::vos::PlayerVO& player() { return *root->gameModel()->player.get(); }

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
};

TEST_F(ShopAppTest, ACoinPurchaseIsCreditedOnceAndTheBalanceChanges) {
    startAsGuest();
    const std::int32_t before = player().coins.get();
    open({{"panel", "PurchaseCoinsPanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto shop = live<screens::shop::store::PurchaseCoinsPanel>("PurchaseCoinsPanel");
        return shop && !shop->view().lots().empty() && shop->view().isLaidOut();
    })) << "the coin shop did not open";
    auto shop = live<screens::shop::store::PurchaseCoinsPanel>("PurchaseCoinsPanel");
    runFor(400);
    screenshot("shop-coins");
    const auto& first = shop->view().lots().front();
    EXPECT_EQ(first->priceText()->text().front(), '$') << "the row shows no store price";
    ASSERT_TRUE(first->buyButton()->enable()) << "the store did not list the package";
    const auto award = static_cast<std::int32_t>(first->product().award);
    tap(*first->buyButton());
    ASSERT_TRUE(runUntil([&] { return player().coins.get() != before; }))
        << "the purchase never reached the player's balance";
    EXPECT_EQ(player().coins.get(), before + award);
    EXPECT_EQ(servers.commandCount("storeUserData"), 1u);
    EXPECT_EQ(servers.webCalls("/verifyAndroidPayments"), 1u) << "not verified exactly once";
    EXPECT_EQ(servers.store->soldCount(), 1u);
    ASSERT_TRUE(runUntil([&] { return live<ui::panels::Panel>("PurchaseCoinsPanel") == nullptr; }))
        << "the shop stayed after the purchase";
    // A later reload of the record brings no second credit.
    bool reloaded = false;
    frame::core::events::WorldEvent reload(frame::core::events::WorldEvent::GET_DB_INFO, {},
                                           [&reloaded] { reloaded = true; });
    root->core()->dispatchEvent(reload);
    ASSERT_TRUE(runUntil([&] { return reloaded; }));
    EXPECT_EQ(player().coins.get(), before + award) << "the purchase was credited twice";
}

TEST_F(ShopAppTest, TheTicketShopListsTheStoresTicketPackages) {
    startAsGuest();
    open({{"panel", "PurchaseCashPanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto shop = live<screens::shop::store::PurchasePanel>("PurchaseCashPanel");
        return shop && shop->view().isLaidOut();
    }));
    runFor(400);
    auto shop = live<screens::shop::store::PurchasePanel>("PurchaseCashPanel");
    EXPECT_EQ(shop->view().lots().size(), 4u);
    screenshot("shop-tickets");
}

TEST_F(ShopAppTest, TheWorldChoiceFindsTheServersBotAndTheSearchGivesWay) {
    startAsGuest();
    frame::models::GameModel& model = *root->gameModel();
    const std::int32_t stake = model.currentSaloon.get()->versusNoCooldownCoinsCost.get();
    ASSERT_GE(player().coins.get(), stake) << "a new guest cannot pay the first stake";
    const std::int32_t before = player().coins.get();
    open({{"panel", "ChallengeTypePanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto entry = live<screens::lobby::pvp::ChallengeTypePanel>("ChallengeTypePanel");
        return entry && entry->view() != nullptr && entry->view()->btns().size() == 2;
    }));
    runFor(400);
    screenshot("pvp-entry");
    auto entry = live<screens::lobby::pvp::ChallengeTypePanel>("ChallengeTypePanel");
    tap(*entry->view()->btns()[1]);
    ASSERT_TRUE(runUntil([&] {
        auto search = live<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
        return search && search->searchButton() != nullptr;
    })) << "the world choice did not open the search screen";
    auto search = live<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
    runFor(400);
    EXPECT_EQ(search->view().avatars()[0]->betText()->text(), std::to_string(stake));
    tap(*search->searchButton());
    ASSERT_TRUE(runUntil([&] {
        return search->phase() == screens::lobby::pvp::PvPPricePanel::Phase::Revealed;
    })) << "no opponent was found";
    EXPECT_FALSE(model.opponentName.get().empty());
    EXPECT_TRUE(model.isVirtual.get()) << "with no human waiting the server's bot plays";
    EXPECT_EQ(player().coins.get(), before - stake) << "the stake was not paid";
    EXPECT_EQ(servers.commandCount("startGame"), 1u);
    runFor(1200);
    screenshot("pvp-search-revealed");
    ASSERT_TRUE(runUntil([&] { return live<ui::panels::Panel>("PvPPricePanel") == nullptr; }))
        << "the search screen never gave way";
    EXPECT_EQ(servers.commandCount("cancelGame"), 0u);
}

TEST_F(ShopAppTest, ARefusedStartGivesTheSearchScreenItsWayBack) {
    startAsGuest();
    server::game::Reply refusal;
    refusal.code = "error";
    refusal.data = "No table is free.";
    servers.game->scriptReply("startGame", refusal);
    open({{"panel", "PvPPricePanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto search = live<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
        return search && search->searchButton() != nullptr;
    }));
    runFor(400);
    auto search = live<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
    tap(*search->searchButton());
    ASSERT_TRUE(runUntil([&] { return live<ui::panels::AlertPanel>("AlertPanel") != nullptr; }))
        << "the refusal was not shown";
    EXPECT_EQ(search->phase(), screens::lobby::pvp::PvPPricePanel::Phase::Ready)
        << "the screen kept searching after the refusal";
    EXPECT_TRUE(search->gpuView->closeBtn()->visible());
    EXPECT_TRUE(search->searchButton()->enable());
}

TEST_F(ShopAppTest, TooFewCoinsShowTheCoinShopAndStartNoSearch) {
    startAsGuest();
    player().coins = 10;
    open({{"panel", "PvPPricePanel"}});
    ASSERT_TRUE(runUntil([&] {
        auto search = live<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel");
        return search && search->searchButton() != nullptr;
    }));
    runFor(400);
    screenshot("pvp-search-ready");
    tap(*live<screens::lobby::pvp::PvPPricePanel>("PvPPricePanel")->searchButton());
    ASSERT_TRUE(runUntil([&] { return live<ui::panels::AlertPanel>("AlertPanel") != nullptr; }));
    auto alert = live<ui::panels::AlertPanel>("AlertPanel");
    EXPECT_EQ(alert->design(), "alert_outOfCoins");
    runFor(300);
    tap(*alert->view().buttons().front());
    ASSERT_TRUE(runUntil([&] { return live<ui::panels::Panel>("PurchaseCoinsPanel") != nullptr; }))
        << "the out-of-coins alert did not lead to the coin shop";
    runFor(2000);
    EXPECT_EQ(servers.commandCount("startGame"), 0u) << "a search started without the stake";
}

TEST_F(ShopAppTest, BothResultPanelsShowTheRewardsAndTheRematchWindow) {
    startAsGuest();
    frame::models::GameModel& model = *root->gameModel();
    model.opponentName = std::string("Rex_Bot");
    model.opponentFbId = std::string();
    model.isVirtual = true;
    model.playerScore = 520;
    model.opponentScore = 310;
    model.lastGameSaloonId = model.currentSaloon.get()->id.get();
    model.currentGameXp = player().xp.get() - 40;
    for (const char* panel : {"PvPResultPanel", "PvPLosePanel"}) {
        SCOPED_TRACE(panel);
        // As online play does after a game: the lobby goes, then the result shows.
        UIEvent request =
            UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SaloonsPanel"},
                               std::make_shared<UIEvent>(
                                   UIEvent::ADD_PANEL, json{{"panel", panel}, {"logout", false}}));
        root->core()->dispatchEvent(request);
        ASSERT_TRUE(runUntil([&] { return live<ui::panels::Panel>(panel) != nullptr; }));
        runFor(1500);
        model.coinsDelta = std::string(panel) == "PvPResultPanel" ? 900 : -500;
        runFor(100);
        auto result = live<screens::shop::results::PvPResultPanel>(panel);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->statusTxt()->key(), "rematch_in_progress");
        screenshot(std::string("result-") + panel);
        tap(*result->gpuView->closeBtn());
        ASSERT_TRUE(runUntil([&] { return live<ui::panels::Panel>(panel) == nullptr; }));
        model.currentGameXp = player().xp.get() - 40;
    }
    EXPECT_EQ(servers.commandCount("cancelRematch"), 2u) << "closing inside the window cancels";
}

}  // namespace
