// The whole-app harness for the game screen's end-to-end tests and
// benchmarks: the local servers with matching, a seeded general random
// source, and the game screen's helpers (its controls, a game against the
// server's bot, the first run's settings popup taken away).
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "engine/table/AbstractDeck.h"
#include "engine/table/TableModel.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/display/GpuSpace.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/mvc/ViewRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/panels/Game.h"
#include "screens/game/panels/GpuGameView.h"
#include "screens/game/registration/GameScreenRegistration.h"
#include "screens/game/settings/SettingsPanel.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "server/game/GameServer.h"
#include "server/game/match/MatchService.h"
#include "support/AppHarness.h"
#include "support/DeckViewCheck.h"
#include "ui/controls/GpuButton.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/AlertPanel.h"

namespace gamee2e {

using nlohmann::json;
using test_support::developmentSettings;

constexpr int ITERATION_LIMIT = test_support::APP_ITERATION_LIMIT;

inline test_support::AppHarnessOptions gameOptions() {
    test_support::AppHarnessOptions options;
    options.servers.matching = true;
    options.randomSeed = 20261229;
    return options;
}

class AppDriver : public test_support::AppHarness {
public:
    AppDriver() : AppHarness(gameOptions()) {}
    explicit AppDriver(test_support::AppHarnessOptions options) : AppHarness(std::move(options)) {}

    screens::game::controls::TableControlsView* controls() {
        auto game = panel<screens::game::panels::Game>("Game");
        return game ? game->controls() : nullptr;
    }
    static std::size_t foundationCards(const engine::table::TableModelPtr& table) {
        std::size_t count = 0;
        for (int i = 9; i < 13 && table; ++i) {
            count += table->getDeckByIndex(i)->numCards();
        }
        return count;
    }
    // What differs between the player's table on screen and its model: an
    // empty text when every deck view agrees with its deck.
    std::string tableMismatch() {
        auto* table = controls() ? controls()->playerTable() : nullptr;
        const auto model = this->model().playerTableModel.get();
        if (table == nullptr || !model) {
            return "no player's table";
        }
        for (std::size_t i = 0; i <= 12; ++i) {
            auto* deck = table->deck(i);
            const auto node = deck ? deck->gpuView() : nullptr;
            std::string mismatch = test_support::deckViewMismatch(node.get(), *model, i);
            if (!mismatch.empty()) {
                return mismatch;
            }
        }
        return {};
    }
    // Takes the first run's settings popup away by name, which runs no tutorial.
    void closeSettings() {
        frame::core::events::UIEvent close = frame::core::events::UIEvent::withNames(
            frame::core::events::UIEvent::REMOVE_PANEL, {"SettingsPanel"});
        root->core()->dispatchEvent(close);
        runFor(500);
    }
    // A head-to-head game against the server's bot, up to its game screen.
    bool startBotGame() {
        frame::core::events::WorldEvent start(frame::core::events::WorldEvent::START_PVP);
        root->core()->dispatchEvent(start);
        if (!runUntil([&] { return servers.matches->waitingCount() > 0 || controls() != nullptr; },
                      200'000)) {
            return false;
        }
        servers.matches->answerWaitingWithBots(*servers.game);
        return runUntil([&] { return controls() != nullptr; }, 200'000);
    }
};

}  // namespace gamee2e
