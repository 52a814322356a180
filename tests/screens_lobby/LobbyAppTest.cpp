// The lobby in the whole app, headless on a manual clock, against the local
// game server and web API on free loopback ports: a guest reaches the lobby,
// changes the saloon by arrow and by swipe, meets a cooldown and buys it off
// with tickets, or is led to the ticket shop; screenshots of two saloons.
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
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/web/WebApiServer.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::WorldEvent;
using nlohmann::json;

constexpr int ITERATION_LIMIT = 3'000'000;
constexpr const char* RETURNING_GUEST = "900000001";

json developmentSettings() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    return json::parse(file);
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
    std::unique_ptr<server::web::WebApiServer> web;
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
};

class LobbyApp : public ::testing::Test {
protected:
    explicit LobbyApp(std::int32_t startCash = 10) : servers(startCash) {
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
    ~LobbyApp() override {
        subscriptions.clear();
        root.reset();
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

class LobbyAppWithoutTickets : public LobbyApp {
protected:
    LobbyAppWithoutTickets() : LobbyApp(1) {}
};

TEST_F(LobbyApp, AGuestReachesTheLobbyAndChangesSaloonByArrowAndBySwipe) {
    startAsGuestToLobby();
    EXPECT_NE(live("BackgroundsPanel"), nullptr) << "the background lies under the lobby";
    EXPECT_NE(salon().stage(), nullptr) << "the lobby is on the GPU stage";
    EXPECT_TRUE(screens::lobby::SaloonsView::isComplete());
    ASSERT_EQ(model().currentSaloon.get()->id.get(), "s1");
    EXPECT_EQ(salon().bottomButtons[0]->type(), "click.fb");
    screenshot("lobby_s1");

    // The arrow: the model changes at once, the join goes out 0.1 s later.
    tap(salon().nextBtn->button());
    const std::int64_t tapped = clock.nowMs();
    EXPECT_EQ(model().currentSaloon.get()->id.get(), "s2");
    runFor(600);
    ASSERT_EQ(joinTimes.size(), 1u);
    EXPECT_GE(joinTimes[0] - tapped, 100);
    EXPECT_LT(joinTimes[0] - tapped, 150);
    ASSERT_TRUE(runUntil([&] { return servers.joins("s2") >= 1; }));
    EXPECT_FALSE(salon().pvpBtn->visible()) << "a new guest's second saloon is locked";
    // The local server does not let a guest into a locked saloon: online play
    // shows its refusal and the lobby keeps the saloon it chose.
    std::shared_ptr<ui::panels::AlertPanel> refusal;
    ASSERT_TRUE(runUntil([&] {
        refusal = live<ui::panels::AlertPanel>("AlertPanel");
        return refusal && refusal->view().isLaidOut();
    }));
    EXPECT_EQ(model().currentSaloon.get()->id.get(), "s2");
    tap(refusal->view().buttons().back()->button());
    ASSERT_TRUE(runUntil([&] { return live("AlertPanel") == nullptr; }));
    runFor(600);
    screenshot("lobby_s2");

    // A swipe to the right over the cards: back to the first saloon.
    platform::gpu::Stage& stage = root->gpuStage();
    const platform::gpu::Rectangle box = salon().cardsContainer->getBounds(&stage);
    const platform::gpu::Point start{box.x + box.width * 0.3f, box.y + box.height * 0.5f};
    stage.touch(platform::gpu::TouchPhase::Began, start);
    clock.advance(80);
    stage.touch(platform::gpu::TouchPhase::Moved, {start.x + 80, start.y});
    clock.advance(80);
    stage.touch(platform::gpu::TouchPhase::Ended, {start.x + 160, start.y});
    EXPECT_EQ(model().currentSaloon.get()->id.get(), "s1");
    runFor(600);
    EXPECT_EQ(joinTimes.size(), 2u) << "one join per change";
    ASSERT_TRUE(runUntil([&] { return servers.joins("s1") >= 2; }));
    EXPECT_EQ(servers.joins("s2"), 1u);

    // Turned to portrait, the lobby lays itself out for the narrow stage.
    root->loop().lifecycle().resize(768, 1365);
    // The resize cover of the device hides the new layout for a while.
    ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
    runFor(600);
    EXPECT_FLOAT_EQ(root->gpuStage().stageWidth(), 768);
    const platform::gpu::Rectangle cards = salon().cardsContainer->getBounds(&root->gpuStage());
    EXPECT_NEAR(cards.width, 768, 1) << "in portrait the carousel fills the stage's width";
    screenshot("lobby_s1_portrait");
}

TEST_F(LobbyApp, ACooldownOpensItsPopupAndTicketsBuyItOffThroughTheServer) {
    startAsGuestToLobby();
    coolDownHeadToHead();
    EXPECT_TRUE(screens::lobby::GpuSalonView::clockOf(*salon().pvpBtn)->visible());
    const std::int32_t cash = model().player.get()->cash.get();
    const std::int32_t price = model().currentSaloon.get()->versusCashCost.get();
    ASSERT_GE(cash, price);

    auto popup = openHeadToHeadPopup();
    ASSERT_NE(popup, nullptr) << "the cooldown opened no popup";
    runFor(600);
    EXPECT_NE(popup->view().dial().timeText()->text(), "") << "the first tick shows the time";
    screenshot("lobby_cooldown");
    tap(popup->view().buttons().back()->button());
    ASSERT_TRUE(runUntil([&] { return live("WaitOrUnlockPanel") == nullptr; }))
        << "the confirmed reset did not close the popup";
    EXPECT_EQ(model().player.get()->cash.get(), cash - price) << "the server charged the tickets";
    EXPECT_TRUE(model().player.get()->gameEnabled(
        model().currentSaloon.get()->versusTimerId.get(), model().currentServerTime.get(),
        model().currentSaloon.get()->versusCooldown.get()));
    // The unlock step closes the lobby and opens the head-to-head entry.
    ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") == nullptr; }));
    runFor(100);
    EXPECT_EQ(requested.back(), "ChallengeTypePanel");
}

TEST_F(LobbyApp, ARefusedResetLeavesThePopupUsableWithTheServersAlert) {
    startAsGuestToLobby();
    coolDownHeadToHead();
    auto popup = openHeadToHeadPopup();
    ASSERT_NE(popup, nullptr);
    servers.game->scriptReply("resetCooldown",
                              server::game::Reply{"error", "Try later.", std::nullopt});
    tap(popup->view().buttons().back()->button());
    ASSERT_TRUE(runUntil([&] { return live("AlertPanel") != nullptr; })) << "no error alert";
    runFor(100);
    EXPECT_EQ(popup->state(), screens::lobby::WaitOrUnlockPanel::State::Counting);
    EXPECT_TRUE(popup->gpuView->touchable()) << "the popup was left untouchable";
    EXPECT_NE(live("WaitOrUnlockPanel"), nullptr);
}

TEST_F(LobbyAppWithoutTickets, TooFewTicketsLeadToTheTicketShop) {
    startAsGuestToLobby();
    coolDownHeadToHead();
    ASSERT_LT(model().player.get()->cash.get(), model().currentSaloon.get()->versusCashCost.get());
    auto popup = openHeadToHeadPopup();
    ASSERT_NE(popup, nullptr);
    tap(popup->view().buttons().back()->button());
    std::shared_ptr<ui::panels::AlertPanel> alert;
    ASSERT_TRUE(runUntil([&] {
        alert = live<ui::panels::AlertPanel>("AlertPanel");
        return alert && alert->view().isLaidOut() && live("WaitOrUnlockPanel") == nullptr;
    }));
    EXPECT_EQ(alert->design(), "alert_outOfTickets");
    tap(alert->view().buttons().back()->button());
    runFor(100);
    ASSERT_FALSE(requested.empty());
    EXPECT_EQ(requested.back(), "PurchaseCashPanel");
    EXPECT_EQ(servers.game->journal().count("resetCooldown"), 0u) << "nothing was bought yet";
}

}  // namespace
