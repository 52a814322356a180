// Two players race through the local servers: the app, driven by touches,
// and a scripted second player on the same online and engine classes. They
// are matched on one seed, each sees the other's foundations and score move,
// a chat line of one shows on the other, an end on one starts its own
// countdown box and the other's opponent countdown, and both games end with
// one winner.
#include <gtest/gtest.h>

#include "AppHarness.h"
#include "ScriptedPlayer.h"
#include "engine/table/TableModel.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/PanelRequest.h"
#include "screens/game/chat/ChatMsg.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/chat/ShowMessages.h"
#include "screens/game/controls/GpuGameEndTimer.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::WorldEvent;

class TwoPlayersE2E : public ::testing::Test, protected gamee2e::AppDriver {
protected:
    // Both sides turn together.
    bool race(const std::function<bool()>& done, int limit = 400'000) {
        return runUntil(
            [&] {
                if (rival) {
                    rival->poll();
                }
                return done();
            },
            limit);
    }

    std::unique_ptr<gamee2e::ScriptedPlayer> rival;
    std::vector<std::string> appResults;
};

TEST_F(TwoPlayersE2E, TwoPlayersSeeEachOtherChatAndEndWithOneWinner) {
    ASSERT_TRUE(logInAsGuest());
    auto results = root->core()->listen(
        frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
            std::string name;
            if (const auto* descriptor = event.dataAs<nlohmann::json>()) {
                name = descriptor->value("panel", "");
            } else if (const auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                name = request->panel();
            }
            if (name == "PvPResultPanel" || name == "PvPLosePanel") {
                appResults.push_back(name);
            }
        });
    runFor(500);
    closeSettings();
    const std::string salt = gamee2e::developmentSettings().at("gameServerSalt").get<std::string>();
    rival = std::make_unique<gamee2e::ScriptedPlayer>("880002", salt, servers.gamePort, clock);
    ASSERT_TRUE(race([&] { return servers.game->sessionByName("880002") != nullptr; }))
        << "the second player never logged in";
    servers.matches->useSeedOnce(424242);
    rival->raise(WorldEvent::START_PVP);
    ASSERT_TRUE(race([&] { return servers.matches->waitingCount() == 1; }));
    WorldEvent start(WorldEvent::START_PVP);
    root->core()->dispatchEvent(start);
    ASSERT_TRUE(race([&] { return controls() != nullptr && rival->model().opponentWatcher.get(); }))
        << "the match did not start on both sides";
    EXPECT_EQ(model().seed.get(), 424242u);
    EXPECT_EQ(rival->model().seed.get(), 424242u) << "the two sides deal different games";
    EXPECT_FALSE(model().isVirtual.get());
    race([] { return false; }, 1500);

    // The app's taps move a card to a foundation; the rival's mirror shows it.
    screens::game::host::GameTable* table = controls()->playerTable();
    ASSERT_NE(table, nullptr);
    const auto mine = model().playerTableModel.get();
    for (int round = 0; round < 12 && foundationCards(mine) == 0; ++round) {
        for (std::size_t column = 6; column <= 12 && foundationCards(mine) == 0; ++column) {
            auto card = table->deck(column)->lastCard();
            if (card && card->stage() != nullptr) {
                tap(*card);
                race([] { return false; }, 1200);
            }
        }
        if (foundationCards(mine) == 0) {
            tap(*table->deck(0)->gpuView());
            race([] { return false; }, 1200);
        }
    }
    ASSERT_GT(foundationCards(mine), 0u) << "no tap put a card on a foundation";
    ASSERT_TRUE(race([&] { return foundationCards(rival->model().opponentTableModel.get()) > 0; }))
        << "the app's move never reached the rival's mirror";
    EXPECT_TRUE(race([&] { return rival->model().opponentScore.get() > 0; }))
        << "the rival never saw the app's score";

    // The rival's move shows on the app's opponent foundations.
    auto theirs = rival->model().playerTableModel.get();
    auto column = theirs->table1.get();
    auto foundation = theirs->foundation1.get();
    rival->raise(WorldEvent::SEND_MOVE, frame::core::events::SendMoveData{
                                            column, foundation, {column->getLastCard()}, false});
    ASSERT_TRUE(race([&] { return foundationCards(model().opponentTableModel.get()) > 0; }))
        << "the rival's move never reached the app's opponent table";

    // A chat line of the rival rises in the app's chat.
    rival->raise(WorldEvent::SEND_CHAT_MESSAGE, std::string("good luck"));
    ASSERT_TRUE(race([&] {
        auto* chat = controls()->chat();
        return chat != nullptr && chat->view() != nullptr &&
               !chat->view()->showMsg()->msgViews().empty();
    })) << "the rival's line never showed in the app's chat";
    EXPECT_EQ(controls()->chat()->view()->showMsg()->msgViews()[0]->text()->text(), "good luck");

    // The app, ahead, ends the game with End and the alert's first button:
    // its countdown box shows its own side and follows the count, and when the
    // count runs out both sides have one result.
    race([] { return false; }, 6500);
    auto* end = controls()->view()->endButton();
    ASSERT_TRUE(end->enable());
    tap(*end);
    race([] { return false; }, 300);
    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr) << "End opened no question";
    tap(*alert->view().buttons()[0]);
    ASSERT_TRUE(race([&] { return model().countdown.get() > 0; }))
        << "ending while ahead started no countdown";
    auto* box = controls()->view()->endGameTimer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type(), screens::game::controls::GpuGameEndTimer::PLAYER);
    // The server relays the app's "notifyEndGame": the rival's countdown runs
    // as the opponent's.
    ASSERT_TRUE(race([&] {
        return rival->model().countdownTimer.get() != nullptr &&
               rival->model().opponentCountdown.get();
    })) << "the rival never heard that the app ended";
    race([] { return false; }, 2000);
    EXPECT_NE(box->timeText()->text(), "01:01") << "the box does not follow the count";
    ASSERT_TRUE(race([&] { return controls() == nullptr; }, 2'000'000))
        << "the app's game never ended";
    ASSERT_TRUE(race([&] {
        return rival->opened("PvPResultPanel") || rival->opened("PvPLosePanel");
    })) << "the rival's game never ended";
    EXPECT_NE(rival->opened("PvPResultPanel"), rival->opened("PvPLosePanel"))
        << "the rival both won and lost";
    // The side that ended behind lost at once; the other one was told it won.
    const bool rivalWon = rival->opened("PvPResultPanel");
    ASSERT_TRUE(race([&] { return !appResults.empty(); })) << "the app showed no result";
    EXPECT_EQ(appResults.back(), rivalWon ? "PvPLosePanel" : "PvPResultPanel")
        << "both sides won or both lost";
}

}  // namespace
