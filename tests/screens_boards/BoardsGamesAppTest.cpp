// The boards after real games, through the whole app against the local
// servers with the sandbox social network on: the app logs in as the
// settings' sandbox user and plays three head-to-head games against a
// second client logged in as that user's friend, which loses twice and wins
// once; beside them the boards hold results the server paid other players.
// Every board ranks the two as the server does, the player's window shows
// five numbered ranks around the player, and the friend board compares the
// two from the friends list the game server takes from the social network.
#include "BoardsAppFixture.h"

#include "frame/core/events/WorldEvent.h"
#include "screens/game/panels/Game.h"
#include "screens/shop/boards/FriendsView.h"
#include "screens/shop/boards/Leaderboard.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "ui/popup/GpuPanel.h"

namespace boardsapp {
namespace {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using screens::shop::boards::FriendsView;
using screens::shop::boards::Leaderboard;
using screens::shop::boards::ListView;
using screens::shop::results::PvPResultPanel;
using server::leaderboard::Metric;
using server::leaderboard::Period;

class BoardsGamesApp : public BoardsAppFixture {
protected:
    BoardsGamesApp() : BoardsAppFixture(ServerOptions{false, true, true}) {}

    // The app and, once there, the friend's client turn together.
    screens::game::controls::TableControlsView* controls() {
        auto game = live<screens::game::panels::Game>("Game");
        return game ? game->controls() : nullptr;
    }
    std::shared_ptr<PvPResultPanel> result() {
        auto won = live<PvPResultPanel>("PvPResultPanel");
        return won ? won : live<PvPResultPanel>("PvPLosePanel");
    }

    // One head-to-head game: both search, the friend's client ends it with
    // its own result, and the app closes its result panel.
    void playOne(bool friendWins) {
        rival->raise(WorldEvent::START_PVP);
        ASSERT_TRUE(runUntil([&] { return servers.matches->waitingCount() == 1; }))
            << "the friend's search never reached the server";
        WorldEvent start(WorldEvent::START_PVP);
        root->core()->dispatchEvent(start);
        ASSERT_TRUE(runUntil([&] {
            return controls() != nullptr && static_cast<bool>(rival->model().opponentWatcher.get());
        })) << "the game did not start on both sides";
        runFor(2000);
        rival->raise(friendWins ? WorldEvent::WIN : WorldEvent::LOSE);
        ASSERT_TRUE(runUntil([&] { return controls() == nullptr && result() != nullptr; }))
            << "the app's game never ended on the friend's result";
        EXPECT_EQ(result()->className(), friendWins ? "PvPLosePanel" : "PvPResultPanel");
        runFor(1500);
        tap(*result()->gpuView->closeBtn());
        ASSERT_TRUE(runUntil([&] {
            return result() == nullptr && live("SaloonsPanel") != nullptr;
        })) << "closing the result did not lead back to the lobby";
        runFor(1500);
    }

    // The board as the server ranks it for the app's player.
    server::leaderboard::Board serverBoard(Metric metric, Period period) {
        server::leaderboard::BoardQuery query;
        query.metric = metric;
        query.period = period;
        query.userId = SOCIAL_USER;
        query.day = server::leaderboard::LeaderboardStore::dayOf(NOW);
        return servers.boards->board(query).value_or(server::leaderboard::Board{});
    }
    static std::vector<std::string> idsOf(const std::vector<server::leaderboard::BoardUser>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) {
            out.push_back(row.userId);
        }
        return out;
    }
    static std::string joined(const std::vector<std::string>& ids) {
        std::string out;
        for (const auto& id : ids) {
            out += id + " ";
        }
        return out;
    }
};

TEST_F(BoardsGamesApp, AfterRealGamesEveryBoardRanksThePlayerAndTheFriendAsTheServerPaidThem) {
    // Results the server paid other players today.
    const std::int64_t othersWins[] = {9, 8, 7, 5, 4, 3};
    for (std::size_t i = 0; i < std::size(othersWins); ++i) {
        servers.seed("7003" + std::to_string(10 + i), "Other" + std::to_string(i),
                     i % 2 == 0 ? "en_US" : "de_DE", othersWins[i], 1000 * othersWins[i] + 700);
    }
    // The friend won five games on earlier days and is rich; the app's user
    // has played before (no first run).
    servers.boards->record(SOCIAL_FRIEND, "Bo", "en_US", 5, 50000, NOW - 2 * 86400);
    server::game::data::PlayerData friendData;
    friendData.userId = SOCIAL_FRIEND;
    friendData.userName = "Bo";
    friendData.language = "en_US";
    friendData.wins = 5;
    friendData.coins = 50000;
    friendData.cash = 10;
    ASSERT_TRUE(servers.data->save(*servers.game, friendData));
    servers.game->players()->recordLogin(SOCIAL_USER, false, 0);

    startSocialToLobby();
    runFor(1000);
    ASSERT_NO_FATAL_FAILURE(startFriendsClient());
    for (bool friendWins : {false, false, true}) {
        SCOPED_TRACE(friendWins ? "the friend wins" : "the friend loses");
        playOne(friendWins);
        if (HasFatalFailure()) {
            return;
        }
    }
    const auto paid = servers.data->load(*servers.game, *servers.game->sessionByName(SOCIAL_USER));
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(paid->wins, 2) << "the server paid the app's two wins";
    EXPECT_EQ(model().player.get()->wins.get(), 2);

    openPanel("Leaderboard");
    std::shared_ptr<Leaderboard> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<Leaderboard>("Leaderboard");
        return board && board->view() && board->view()->list(1)->rows().size() == 5;
    })) << "the daily board never drew the player's window";

    struct Shown {
        const char* tab;
        Metric metric;
        Period period;
        // Today the app won twice, the friend once; in all the friend leads.
        bool playerAboveFriend;
        const char* screenshot;
    };
    const Shown boards[] = {
        {"", Metric::Wins, Period::Daily, true, "boards-games-daily-wins"},
        {"coins", Metric::Coins, Period::Daily, true, "boards-games-daily-coins"},
        {"lbd_allTime", Metric::Coins, Period::Global, false, "boards-games-all-time-coins"},
        {"wins", Metric::Wins, Period::Global, false, "boards-games-all-time-wins"},
    };
    for (const Shown& shown : boards) {
        SCOPED_TRACE(shown.screenshot);
        const server::leaderboard::Board expected = serverBoard(shown.metric, shown.period);
        const std::vector<std::string> order = idsOf(expected.top);
        if (*shown.tab != '\0') {
            auto* tab = board->view()->tab(shown.tab);
            ASSERT_NE(tab, nullptr);
            tap(*tab);
        }
        ListView* top = board->view()->list(0);
        ASSERT_TRUE(runUntil([&] { return !board->view()->waiterShown() && ids(top) == order; }))
            << "shown: " << joined(ids(top)) << "\nserver: " << joined(order);
        const auto player = std::find(order.begin(), order.end(), SOCIAL_USER);
        const auto buddy = std::find(order.begin(), order.end(), SOCIAL_FRIEND);
        ASSERT_TRUE(player != order.end() && buddy != order.end()) << "both play on the board";
        EXPECT_EQ(player < buddy, shown.playerAboveFriend);
        const std::string metric = shown.metric == Metric::Wins ? "wins" : "coins";
        for (std::size_t i = 0; i < top->rows().size(); ++i) {
            const auto& row = top->rows()[i];
            EXPECT_EQ(row->rank(), static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(screens::shop::boards::BoardRanking::valueOf(*top->rows()[i - 1]->user(),
                                                                       metric),
                          screens::shop::boards::BoardRanking::valueOf(*row->user(), metric))
                    << "row " << i + 1 << " is above its value";
            }
        }

        // The window, filled a moment after the top list: five ranks in a row
        // around the player's, each the top list's user.
        runFor(400);
        const int rank = static_cast<int>(player - order.begin()) + 1;
        ASSERT_EQ(board->view()->list(1)->rows().size(), 5u);
        const auto& window = board->view()->list(1)->rows();
        int playerRows = 0;
        for (std::size_t i = 0; i < window.size(); ++i) {
            const int shownRank = window.front()->rank() + static_cast<int>(i);
            EXPECT_EQ(window[i]->rank(), shownRank);
            ASSERT_GE(shownRank, 1);
            ASSERT_LE(shownRank, static_cast<int>(order.size()));
            EXPECT_EQ(window[i]->user()->userId.get(),
                      order[static_cast<std::size_t>(shownRank - 1)])
                << "rank " << shownRank;
            if (window[i]->isPlayer()) {
                ++playerRows;
                EXPECT_EQ(shownRank, rank) << "the player's row carries the server's rank";
            }
        }
        EXPECT_EQ(playerRows, 1);
        EXPECT_LE(window.front()->rank(), rank);
        EXPECT_GE(window.back()->rank(), rank);
        screenshot(shown.screenshot);
    }

    // The friend board: the friend comes from the game server's list, which
    // follows the social network's friendships.
    UIEvent remove = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"Leaderboard"});
    root->core()->dispatchEvent(remove);
    ASSERT_TRUE(runUntil([&] { return live("Leaderboard") == nullptr; }));
    openPanel("FriendsView", false);
    std::shared_ptr<FriendsView> friends;
    ASSERT_TRUE(runUntil([&] {
        friends = live<FriendsView>("FriendsView");
        return friends && friends->view() && friends->view()->list(1)->rows().size() == 2;
    })) << "the friend board did not list the player and the friend";
    EXPECT_EQ(ids(friends->view()->list(0)), (std::vector<std::string>{SOCIAL_FRIEND, SOCIAL_USER}))
        << "by wins the friend leads";
    EXPECT_EQ(ids(friends->view()->list(1)), (std::vector<std::string>{SOCIAL_FRIEND, SOCIAL_USER}))
        << "by coins the friend leads";
    // The friend's row holds the totals the server paid the friend after the games.
    const auto friendNow =
        servers.data->load(*servers.game, *servers.game->sessionByName(SOCIAL_FRIEND));
    ASSERT_TRUE(friendNow.has_value());
    const auto& friendRow = friends->view()->list(1)->rows().front()->user();
    EXPECT_EQ(friendRow->wins.get(), 6);
    EXPECT_EQ(friendRow->coins.get(), friendNow->coins);
    EXPECT_LT(friendNow->coins, 50000) << "the friend paid three stakes and won one reward";
    runFor(400);
    screenshot("boards-games-friend-board");
}

}  // namespace
}  // namespace boardsapp
