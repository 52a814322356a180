// The whole app, headless on a manual clock, against the local game server
// and web API on free loopback ports: from the loading driver to a guest
// logged in with the server configuration and the player record loaded and
// the first saloon joined.
#include "app/AppFixture.h"

namespace {

using app_test::AppStartup;
using nlohmann::json;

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
