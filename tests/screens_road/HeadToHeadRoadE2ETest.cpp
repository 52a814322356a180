// The head-to-head road as a player drives it by touches, in the whole app,
// headless on a manual clock, against the local servers: the lobby, the
// world choice, the stake and the search, the game against the server's bot
// played to its end, the result panel with its deltas and the lobby again
// with the new balance; then a rematch against a second human client that
// both accept (a new game on a new seed) or that one side refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuHUDView.h"
#include "screens/lobby/GpuHudIndicatorAdded.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/HUDView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "screens/lobby/pvp/ChallengeTypePanel.h"
#include "screens/lobby/pvp/PvPPricePanel.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "screens_game/AppHarness.h"
#include "screens_game/ScriptedPlayer.h"
#include "ui/popup/GpuPanel.h"

namespace {

using frame::core::events::WorldEvent;
using screens::lobby::SaloonsPanel;
using screens::lobby::pvp::ChallengeTypePanel;
using screens::lobby::pvp::PvPPricePanel;
using screens::shop::results::PvPResultPanel;

// The helpers form a chain: startToLobby leaves the lobby open, searchByTouch needs that lobby and
// leaves a game screen, and playToTheEnd needs the game screen and leaves a result panel. A failed
// ASSERT inside a helper returns from that helper only, so the tests check the state again before
// they use it.
class HeadToHeadRoad : public ::testing::Test, protected gamee2e::AppDriver {
protected:
    // The app and, once there, the second client turn together.
    bool race(const std::function<bool()>& done, int limit = 400'000) {
        // The second client has no loop of its own here, so it is polled on each check or it would
        // stand still while the app runs. Polling comes before done(), so whatever it takes in is
        // already visible to that same check.
        return runUntil(
            [&] {
                if (rival) {
                    rival->poll();
                }
                return done();
            },
            limit);
    }
    void wait(std::int64_t ms) {
        // The end is a moment on the manual clock, not a count of turns. The limit passed to race
        // grows with the time asked for: 400 ms gives 810.
        const std::int64_t end = clock.nowMs() + ms;
        race([&] { return clock.nowMs() >= end; }, static_cast<int>(ms) * 2 + 10);
    }
    frame::vos::PlayerVO& player() { return *model().player.get(); }
    std::shared_ptr<SaloonsPanel> lobby() { return panel<SaloonsPanel>("SaloonsPanel"); }
    // Pointers are checked from the outside in, because each later test goes through the earlier
    // ones. A lobby without cards, or one still behind the loading view or the cover, does not
    // count as ready.
    bool lobbyReady() {
        auto shown = lobby();
        if (!shown || shown->view().gpuView() == nullptr || shown->view().hud() == nullptr ||
            shown->view().hud()->view() == nullptr) {
            return false;
        }
        auto* carousel = shown->view().gpuView()->carouselView();
        return carousel != nullptr && !carousel->cards().empty() &&
               root->preloader().loadingView() == nullptr &&
               !frame::display::GpuSpace::space()->coverShowing();
    }
    // Follows the whole chain of pointers unchecked, so call it only once lobbyReady() has been
    // true.
    std::string hudCoins() {
        return lobby()->view().hud()->view()->coinIndicator()->text()->text();
    }
    // The live result panel, of either kind.
    std::shared_ptr<PvPResultPanel> result() {
        // The two kinds open under different names but share the base type, so one pointer serves
        // both. Null means that neither is open, which the tests use to see that the panel has
        // closed.
        auto won = panel<PvPResultPanel>("PvPResultPanel");
        return won ? won : panel<PvPResultPanel>("PvPLosePanel");
    }
    // Slot 0 is the xp row and slot 1 the coins row. An empty slot gives -1,000,000, which matches
    // no delta expected here, so a missing row fails the comparison instead of dereferencing null.
    static std::int64_t row(const PvPResultPanel& shown, std::size_t slot) {
        const auto& reward = shown.rewards()[slot];
        return reward ? std::get<std::int64_t>(reward->value) : -1'000'000;
    }
    void screenshot(const std::string& name) {
        auto drawer = offscreen();
        ASSERT_NE(drawer, nullptr);
        root->gpuStage().render(*drawer);
        const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(drawer->savePng(dir / name));
    }

    // Start as a guest and reach the lobby with its cards and HUD.
    void startToLobby() {
        // The first guest a fresh ledger makes has played before: no first-run
        // settings popup and tutorial game stand before the lobby.
        servers.game->players()->recordLogin("900000001", true, 0);
        ASSERT_TRUE(logInAsGuest()) << "start-up never reached the first saloon";
        ASSERT_TRUE(runUntil([&] { return root->preloader().loadingView() == nullptr; }));
        // The message reports the parts of lobbyReady() one by one, testing lobby() first because
        // it may still be null when the wait gives up.
        ASSERT_TRUE(runUntil([&] { return lobbyReady(); }))
            << "the lobby never showed: panel " << (lobby() != nullptr) << ", loading "
            << (root->preloader().loadingView() != nullptr) << ", cover "
            << frame::display::GpuSpace::space()->coverShowing() << ", hud "
            << (lobby() && lobby()->view().hud() != nullptr) << ", gpu "
            << (lobby() && lobby()->view().gpuView() != nullptr);
        runFor(500);
    }

    // Head to head → the world → the stake → search, up to the revealed opponent.
    // bot: no human waits, so the server's bot is sent at once.
    void searchByTouch(bool bot) {
        auto& pvp = lobby()->view().gpuView()->pvpBtn;
        ASSERT_NE(pvp, nullptr);
        tap(pvp->button());
        // The wait asks for both buttons, not just for the panel, because button 1, the world
        // choice, is indexed right after it.
        ASSERT_TRUE(race([&] {
            auto entry = panel<ChallengeTypePanel>("ChallengeTypePanel");
            return entry && entry->view() != nullptr && entry->view()->btns().size() == 2;
        })) << "Head to head opened no friends-or-world choice";
        wait(400);
        tap(*panel<ChallengeTypePanel>("ChallengeTypePanel")->view()->btns()[1]);
        ASSERT_TRUE(race([&] {
            auto search = panel<PvPPricePanel>("PvPPricePanel");
            return search && search->searchButton() != nullptr;
        })) << "the world choice opened no search screen";
        wait(400);
        // This pointer is kept through the whole search so that the phase is read from the same
        // panel that was tapped.
        auto search = panel<PvPPricePanel>("PvPPricePanel");
        const std::int32_t stake = model().currentSaloon.get()->versusNoCooldownCoinsCost.get();
        EXPECT_EQ(search->view().avatars()[0]->betText()->text(), std::to_string(stake))
            << "the stake is not shown";
        ASSERT_GE(player().coins.get(), stake);
        // Taken before the tap so that the payment can be checked exactly. With 1000 coins and a
        // stake of 100, 900 passes, while 800 would mean the stake was taken twice.
        const std::int32_t before = player().coins.get();
        tap(*search->searchButton());
        if (bot) {
            // The bots answer players who are already waiting, so the search has to be in the
            // server's queue before they are sent. In a game between humans this step is skipped,
            // as the other client is the one waiting.
            ASSERT_TRUE(race([&] { return servers.matches->waitingCount() > 0; }))
                << "the search never reached the server";
            servers.matches->answerWaitingWithBots(*servers.game);
        }
        ASSERT_TRUE(race([&] { return search->phase() == PvPPricePanel::Phase::Revealed; }))
            << "no opponent was found";
        EXPECT_EQ(model().isVirtual.get(), bot);
        EXPECT_EQ(player().coins.get(), before - stake) << "the stake was not paid once";
        // The opponent is revealed before the game screen exists, so this is a separate wait, with
        // a higher limit than race's default.
        ASSERT_TRUE(race([&] { return controls() != nullptr; }, 600'000))
            << "the found game opened no game screen";
    }

    // Taps the column tops and the stock for a while, then End and the
    // alert's first button; true when the app's game screen went.
    void playToTheEnd() {
        wait(1500);
        screens::game::host::GameTable* table = controls()->playerTable();
        ASSERT_NE(table, nullptr);
        const auto mine = model().playerTableModel.get();
        // Plays at most six rounds and stops early once the player has a card on a foundation,
        // which is checked only between rounds. A full round taps seven columns and then the
        // stock, so the taps take at most 6 x 8 x 1.2 s = 57.6 s.
        for (int round = 0; round < 6 && foundationCards(mine) == 0; ++round) {
            for (std::size_t column = 6; column <= 12; ++column) {
                auto card = table->deck(column)->lastCard();
                // An empty column has no last card, and a card that is off the stage cannot be
                // tapped. Both are skipped without spending the wait.
                if (card && card->stage() != nullptr) {
                    tap(*card);
                    wait(1200);
                }
            }
            tap(*table->deck(0)->gpuView());
            wait(1200);
        }
        wait(6500);
        auto* end = controls()->view()->endButton();
        ASSERT_TRUE(end->enable()) << "End is still off";
        // End only opens a question; the game goes on until the first button of the alert is
        // tapped.
        tap(*end);
        wait(300);
        auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
        ASSERT_NE(alert, nullptr) << "End opened no question";
        tap(*alert->view().buttons()[0]);
        // The limit is five times race's default. The game screen goes first and the result panel
        // follows, so the two are awaited separately and a failure tells which one was missing.
        ASSERT_TRUE(race([&] { return controls() == nullptr; }, 2'000'000))
            << "the game never ended";
        ASSERT_TRUE(race([&] { return result() != nullptr; })) << "no result panel opened";
    }

    // Null in the game against the bot, so race polls nothing. As a member of this class it is
    // destroyed before the AppDriver base it was built from.
    std::unique_ptr<gamee2e::ScriptedPlayer> rival;
};

TEST_F(HeadToHeadRoad, AGuestPlaysTheServersBotByTouchAndComesBackToTheLobbyWithTheNewBalance) {
    startToLobby();
    EXPECT_EQ(hudCoins(), std::to_string(player().coins.get()));
    const double xpBefore = player().xp.get();
    searchByTouch(true);
    // Read after the stake has been paid, so that the later difference is the reward alone. If 900
    // coins are left and the game pays 180, the balance is 1080 and the coins row must show 180.
    const std::int32_t afterStake = player().coins.get();
    playToTheEnd();
    auto shown = result();
    ASSERT_NE(shown, nullptr);
    // The panel says what the server was told.
    ASSERT_NE(servers.sent("winGame"), servers.sent("loseGame")) << "no single result was sent";
    // Either outcome is accepted, since the taps do not decide who wins. The check above ensures
    // that exactly one of the two commands was sent, and the rest of the test follows from it.
    const bool won = servers.sent("winGame");
    EXPECT_EQ(shown->win(), won);
    EXPECT_EQ(panel<ui::panels::Panel>(won ? "PvPResultPanel" : "PvPLosePanel"), shown);
    // The server's answer carries the new record; the rows follow it.
    ASSERT_TRUE(race([&] { return row(*shown, 1) != 0 || !won; }))
        << "the winner's coins row never showed the reward";
    // For a loss the wait above is over at once, because the coins row is expected to stay at 0.
    // This pause is what gives the loser's rows time to settle.
    wait(2000);
    const auto& saloon = model().getSaloon(model().lastGameSaloonId.get());
    ASSERT_NE(saloon, nullptr);
    // The row is compared with two sources: the real change of the balance here, and the reward
    // set for the saloon on the next line. A wrong payment shown faithfully would pass the first
    // and fail the second.
    EXPECT_EQ(row(*shown, 1), player().coins.get() - afterStake);
    EXPECT_EQ(row(*shown, 1), won ? saloon->versusCoinsReward.get() : 0);
    // Xp is kept as a double and shown as a whole number, so the gain is rounded: 12.6 would show
    // as 13.
    EXPECT_EQ(row(*shown, 0), std::lround(player().xp.get() - xpBefore)) << "the xp row is wrong";
    if (won) {
        EXPECT_GT(row(*shown, 0), 0) << "a win brought no xp";
    }
    screenshot(won ? "road-result-win.png" : "road-result-lose.png");

    // Close: back to the lobby, the HUD showing the balance after the game.
    tap(*shown->gpuView->closeBtn());
    ASSERT_TRUE(race([&] { return result() == nullptr && lobbyReady(); }))
        << "closing the result did not lead back to the lobby";
    wait(1500);
    EXPECT_EQ(hudCoins(), std::to_string(player().coins.get()));
    EXPECT_EQ(player().coins.get(), afterStake + (won ? saloon->versusCoinsReward.get() : 0));
    screenshot("road-lobby-after-game.png");
}

// Adds a second human client to the road. Each test first plays a full game through
// playAgainstTheRival() and then differs only in how the rematch offer is answered.
class HeadToHeadRematch : public HeadToHeadRoad {
protected:
    // The app and the second client, matched by their searches, play one
    // game to its end; each side ends on its result.
    void playAgainstTheRival() {
        startToLobby();
        rival = std::make_unique<gamee2e::ScriptedPlayer>(
            "880002", gamee2e::developmentSettings().at("gameServerSalt").get<std::string>(),
            servers.gamePort, clock);
        // The second client must be logged in before it can search, and the server's session is
        // the proof of that.
        ASSERT_TRUE(race([&] { return servers.game->sessionByName("880002") != nullptr; }))
            << "the second client never logged in";
        // Set before either side searches, so that the match is dealt from a known seed. It serves
        // one game only, so a rematch needs its own call.
        servers.matches->useSeedOnce(424242);
        rival->raise(WorldEvent::START_PVP);
        // The second client has to be waiting alone before the app searches. The app's search then
        // finds it there, and no bot is needed.
        ASSERT_TRUE(race([&] { return servers.matches->waitingCount() == 1; }));
        searchByTouch(false);
        ASSERT_TRUE(race([&] { return static_cast<bool>(rival->model().opponentWatcher.get()); }));
        EXPECT_EQ(model().seed.get(), 424242u);
        playToTheEnd();
        // The app's result does not mean that the other side has finished. rivalWon and rivalSeed
        // are read only once its own panel has opened.
        ASSERT_TRUE(race([&] {
            return rival->opened("PvPResultPanel") || rival->opened("PvPLosePanel");
        })) << "the second client's game never ended";
        rivalWon = rival->opened("PvPResultPanel");
        rivalSeed = rival->model().seed.get();
        // Listening starts after the first game, so only cancellations that belong to the rematch
        // are counted. The object check comes before value(), which throws on any other JSON type,
        // and a message without a command gives null, which never equals the name.
        subscriptions.add(rival->server.serverEvents().listen(
            frame::core::commands::ServerTransport::DATA, [this](platform::mvc::Event& event) {
                if (const auto* message = event.dataAs<nlohmann::json>();
                    message && message->is_object() &&
                    message->value("command", nlohmann::json()) == "rematchCancelled") {
                    ++rivalToldCancelled;
                }
            }));
        EXPECT_EQ(result()->win(), !rivalWon);
        wait(1000);
    }
    // The second client's answer to the offer, as its result panel sends it.
    nlohmann::json rivalRecord() {
        // Written from the second client's side: the name is that of the app's player, its
        // opponent, while the victory is its own.
        return {{"salloons", nlohmann::json::array()},
                {"virtual", false},
                {"id", "0"},
                {"name", player().username.get()},
                {"flag", ""},
                {"photo", ""},
                {"saloonId", model().lastGameSaloonId.get()},
                {"victory", rivalWon}};
    }
    bool rivalWon = false;
    // The seed of the first game as the second client saw it. If it is unchanged later, that side
    // has started no new game.
    std::uint32_t rivalSeed = 0;
    int rivalToldCancelled = 0;
    // Declared after the counter and in the derived class, so the listener goes before the counter
    // it raises and before the inherited client it listens to.
    platform::bind::SubscriptionBag subscriptions;
};

TEST_F(HeadToHeadRematch, BothAcceptInsideTheWindowAndANewGameStartsOnANewSeed) {
    playAgainstTheRival();
    auto shown = result();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->replayButton(), nullptr);
    const std::uint32_t firstSeed = model().seed.get();
    // The new seed has to be in place before both sides have accepted, because the second answer
    // can start the game.
    servers.matches->useSeedOnce(515151);
    tap(*shown->replayButton());
    ASSERT_TRUE(race([&] { return servers.sent("rematch"); })) << "Play again sent no rematch";
    // Three seconds stay well inside the 15-s window, so the status must show an offer still open
    // and not an expired one.
    wait(3000);
    EXPECT_EQ(shown->statusTxt()->key(), "waitingOpponentRematch");
    rival->raise(WorldEvent::REMATCH, rivalRecord());
    ASSERT_TRUE(race([&] { return controls() != nullptr; }, 600'000))
        << "both accepted but the app opened no new game";
    // The second client learns of the new game in its own polls, so its seed may change later than
    // the app's and is awaited.
    ASSERT_TRUE(race([&] { return rival->model().seed.get() == model().seed.get(); }))
        << "the two sides deal different games";
    EXPECT_NE(model().seed.get(), firstSeed) << "the rematch dealt the same game";
    EXPECT_EQ(model().seed.get(), 515151u);
    EXPECT_EQ(result(), nullptr) << "the result panel stayed over the new game";
}

TEST_F(HeadToHeadRematch, ARefusalSendsBothBackToTheLobby) {
    playAgainstTheRival();
    auto shown = result();
    ASSERT_NE(shown, nullptr);
    const std::uint32_t firstSeed = model().seed.get();
    tap(*shown->replayButton());
    // The refusal is raised only after the app's offer has reached the server, so that it answers
    // a real request.
    ASSERT_TRUE(race([&] { return servers.sent("rematch"); }));
    rival->raise(WorldEvent::CANCEL_REMATCH, rivalRecord());
    ASSERT_TRUE(race([&] { return shown->statusTxt()->key() == "rematch_refused_by_opponent"; }))
        << "the refusal never reached the app's result";
    ASSERT_TRUE(race([&] { return panel<ui::panels::AlertPanel>("AlertPanel") != nullptr; }))
        << "the app was not told of the refusal";
    wait(400);
    auto told = panel<ui::panels::AlertPanel>("AlertPanel");
    EXPECT_EQ(told->design(), "alert_challengeDenied");
    tap(*told->view().buttons()[0]);
    ASSERT_TRUE(race([&] { return panel<ui::panels::AlertPanel>("AlertPanel") == nullptr; }));
    wait(400);
    tap(*shown->gpuView->closeBtn());
    ASSERT_TRUE(race([&] { return result() == nullptr && lobbyReady(); }))
        << "the app did not return to the lobby";
    // Longer than the 15-s window, so a timer left over from the closed panel would have run out
    // by now. The checks below then show that neither side started a game or went back to the
    // queue.
    wait(16000);
    EXPECT_EQ(controls(), nullptr) << "a refused rematch started a game";
    EXPECT_EQ(model().seed.get(), firstSeed);
    EXPECT_EQ(servers.matches->waitingCount(), 0u);
    EXPECT_EQ(rival->model().seed.get(), rivalSeed) << "the refusing side started a game";
}

TEST_F(HeadToHeadRematch, AnExpiredWindowCancelsTheRematchAndBothReturnToTheLobby) {
    playAgainstTheRival();
    auto shown = result();
    ASSERT_NE(shown, nullptr);
    // The second client offers; the app lets the window run out.
    rival->raise(WorldEvent::REMATCH, rivalRecord());
    // The app has pressed nothing in this test, so the rematch seen by the server is the second
    // client's offer.
    ASSERT_TRUE(race([&] { return servers.sent("rematch"); }));
    ASSERT_TRUE(race([&] { return shown->statusTxt()->key() == "rematch_expired"; }, 40'000))
        << "the window never expired";
    ASSERT_TRUE(race([&] { return servers.sent("cancelRematch"); }))
        << "the expired window cancelled nothing on the server";
    tap(*shown->gpuView->closeBtn());
    ASSERT_TRUE(race([&] { return result() == nullptr && lobbyReady(); }))
        << "the app did not return to the lobby";
    // Counted after the panel was closed as well, so the expiry and the close together must have
    // told the other side only once.
    EXPECT_EQ(rivalToldCancelled, 1) << "the offering side was not told the window closed";
    wait(2000);
    EXPECT_EQ(controls(), nullptr);
    EXPECT_EQ(rival->model().seed.get(), rivalSeed) << "an expired offer started a game";
}

}  // namespace
