// The whole app, headless on a manual clock, against the local game server
// (matching, tournaments, friends and challenges) and web API (with the
// sandbox social network) on free loopback ports, for the tournament,
// challenge and bonus end-to-end tests: the harness of tests/support with the
// lobby's and the game screen's helpers. The general random source is seeded,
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
#include "screens/shop/results/AbstractResultPanel.h"
#include "screens/shop/results/GpuResultPopupView.h"
#include "screens/shop/tournament/TournamentResultPanel.h"
#include "server/game/GameServer.h"
#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/data/PlayerDataStore.h"
#include "server/game/match/MatchService.h"
#include "server/game/presence/PresenceService.h"
#include "server/game/tournament/TournamentService.h"
#include "server/web/SandboxSocialNetwork.h"
#include "server/web/WebApiServer.h"
#include "services/stats/StatsVars.h"
#include "services/tracking/RequestsLogger.h"
#include "support/LobbyAppTest.h"
#include "ui/controls/GpuButton.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace tourapp {

using nlohmann::json;
using test_support::developmentSettings;

constexpr const char* RETURNING_GUEST = test_support::LocalServers::RETURNING_GUEST;
constexpr const char* SOCIAL_USER = test_support::LocalServers::SOCIAL_USER;
constexpr const char* SOCIAL_FRIEND = test_support::LocalServers::SOCIAL_FRIEND;

// The game server's packaged configuration.
inline std::string packagedConfigXml() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/server/game/data/config.xml");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct ServerOptions {
    std::int32_t startCash = 10;
    // The game server's configuration; the packaged one when empty.
    std::string configXml;
};

inline test_support::AppHarnessOptions tournamentOptions(const ServerOptions& serverOptions) {
    test_support::AppHarnessOptions options;
    options.servers.startCash = serverOptions.startCash;
    options.servers.configXml = serverOptions.configXml;
    options.servers.tournaments = true;
    options.servers.socialNetwork = true;
    options.servers.returningGuest = true;
    options.randomSeed = 20260113;
    return options;
}

class TournamentApp : public test_support::LobbyAppTest {
protected:
    explicit TournamentApp(std::int32_t startCash = 10)
        : TournamentApp(ServerOptions{startCash, {}}) {}
    explicit TournamentApp(const ServerOptions& serverOptions)
        : LobbyAppTest(tournamentOptions(serverOptions)) {
        // The social user has played here before as well: no first run.
        servers.game->players()->recordLogin(SOCIAL_USER, false, 0);
    }

    template <typename T = ui::panels::Panel>
    std::shared_ptr<T> live(const std::string& name) {
        return panel<T>(name);
    }

    // From the start of the app to the guest's lobby, its cards built and
    // its background shown.
    void startAsGuestToLobby() { enterLobby(Login::Guest, RETURNING_GUEST); }
    // The same through the sandbox social network's login, as SOCIAL_USER.
    void startWithSocialLoginToLobby() { enterLobby(Login::Social, SOCIAL_USER); }

    // Taps the carousel's Play button: a "4 vs 4" tournament.
    void tapPlay() {
        auto lobby = live<screens::lobby::SaloonsPanel>("SaloonsPanel");
        ASSERT_NE(lobby, nullptr);
        auto* play = lobby->view().gpuView()->carouselView()->getCurrentBtn();
        ASSERT_NE(play, nullptr);
        tap(play->button());
    }
    // The guest's record on the game server, or nothing.
    std::optional<server::game::data::PlayerData> serverRecord() {
        auto store = server::game::data::PlayerDataStore::attach(servers.game->players()->handle());
        return store ? store->find(RETURNING_GUEST) : std::nullopt;
    }
    // The value of a result panel's reward row ("coins", "xp", "tickets").
    static std::string rewardText(screens::shop::results::AbstractResultPanel& panel,
                                  const std::string& key) {
        auto* block = panel.view().rewardsBlock();
        auto* rows = block != nullptr
                         ? dynamic_cast<platform::gpu::Container*>(block->getChildByName("rows"))
                         : nullptr;
        auto* value =
            rows != nullptr
                ? dynamic_cast<platform::gpu::TextField*>(rows->getChildByName(key + "Value"))
                : nullptr;
        return value != nullptr ? value->text() : "<none>";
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
};

}  // namespace tourapp
