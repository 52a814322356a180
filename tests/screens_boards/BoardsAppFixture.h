// The whole app, headless on a manual clock, against the local game server
// (with its match service), web API, leaderboard, cross-promotion service and
// sandbox store on free loopback ports: the fixture of the boards', offer's
// and promotion's end-to-end tests, over the harness of tests/support. Links
// the app opens are recorded; the screens can be drawn offscreen into
// test-output.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
#include "support/AppTest.h"
#include "support/ScriptedPlayer.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/Panel.h"

namespace boardsapp {

using nlohmann::json;
using test_support::developmentSettings;

// The guest id the app's guest start gets, known to the server beforehand so
// that the start is not a first run.
constexpr const char* RETURNING_GUEST = test_support::LocalServers::RETURNING_GUEST;
// The sandbox user the development settings log the app in as, and a friend of theirs.
constexpr const char* SOCIAL_USER = test_support::LocalServers::SOCIAL_USER;
constexpr const char* SOCIAL_FRIEND = test_support::LocalServers::SOCIAL_FRIEND;
// The servers' Unix seconds.
constexpr std::int64_t NOW = 20450 * 86400 + 36000;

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

inline test_support::AppHarnessOptions boardsOptions(const ServerOptions& serverOptions) {
    test_support::AppHarnessOptions options;
    options.servers.nowSeconds = [] { return NOW; };
    options.servers.matching = true;
    // Two humans meet in these tests: no bot steps in while they search.
    options.servers.botWait = std::chrono::hours(1);
    options.servers.leaderboard = true;
    options.servers.promo = true;
    options.servers.store = true;
    options.servers.newcomerOffer = serverOptions.newcomerOffer;
    options.servers.returningGuest = serverOptions.returningGuest;
    options.servers.socialNetwork = serverOptions.socialNetwork;
    options.measureText = true;
    return options;
}

class BoardsAppFixture : public test_support::AppTest {
protected:
    explicit BoardsAppFixture(ServerOptions serverOptions = {})
        : AppTest(boardsOptions(serverOptions)) {}
    ~BoardsAppFixture() override { alsoEachTurn.clear(); }

    // A tap, and the frames that follow it.
    void tap(const platform::gpu::Node& node) {
        AppHarness::tap(node);
        runFor(20);
    }
    template <typename T = ui::panels::Panel>
    std::shared_ptr<T> live(const std::string& name) {
        return panel<T>(name);
    }

    // Starts the app and enters as a guest up to the lobby; with
    // beforeLobby the test sees the model once the start-up joined a
    // saloon, before the lobby has been built.
    void startAsGuestToLobby(const std::function<void()>& beforeLobby = {}) {
        root->loop().lifecycle().resize(1365, 768);
        const std::function<bool()> lobby = [&] { return live("SaloonsPanel") != nullptr; };
        ASSERT_NO_FATAL_FAILURE(startAsGuest(beforeLobby ? std::function<bool()>() : lobby));
        if (beforeLobby) {
            beforeLobby();
        }
        ASSERT_TRUE(runUntil(lobby));
        ASSERT_EQ(model().player.get()->userId.get(), RETURNING_GUEST);
    }
    // As startAsGuestToLobby, through the social login of the settings' sandbox user.
    void startSocialToLobby() {
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_NO_FATAL_FAILURE(startWith(Login::Social, [&] {
            return live("SaloonsPanel") != nullptr;
        })) << "the social login never reached the lobby";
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
        EXPECT_TRUE(AppHarness::screenshot(name + ".png")) << name << " was not drawn";
    }

    // The friend's client, logged in to the game server and turned with the
    // app from now on.
    void startFriendsClient() {
        rival = std::make_unique<test_support::ScriptedPlayer>(
            SOCIAL_FRIEND, developmentSettings().at("gameServerSalt").get<std::string>(),
            servers.gamePort, clock);
        alsoEachTurn.push_back([this] { rival->poll(); });
        ASSERT_TRUE(runUntil([&] { return servers.game->sessionByName(SOCIAL_FRIEND) != nullptr; }))
            << "the friend's client never logged in";
    }

    std::unique_ptr<test_support::ScriptedPlayer> rival;
};

}  // namespace boardsapp
