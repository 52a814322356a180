// The leaderboard's boards over the shared player store: daily and all-time
// ranks by wins and coins, the country filter, the window around a player,
// the hall of fame, and boards that survive a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "server/game/PlayerStore.h"
#include "server/leaderboard/LeaderboardStore.h"

namespace {

using server::game::PlayerStore;
using server::leaderboard::Board;
using server::leaderboard::BoardQuery;
using server::leaderboard::BoardUser;
using server::leaderboard::LeaderboardStore;
using server::leaderboard::Metric;
using server::leaderboard::Period;

// Feeds the store with made-up players and reads its boards back directly, with no server in
// between. The fixture's helpers do the bookkeeping: one keeps each player's running totals and
// records them after every game, the other builds a query that is always asked as of TODAY. Days
// are set by the time passed to a record, so a test plays yesterday by subtracting DAY. The last
// test leaves the fixture aside and uses a database file, because it has to close and reopen it.
constexpr std::int64_t DAY = 86400;
constexpr std::int64_t TODAY = 20000 * DAY + 3600;

// Keeps the board's order, so comparing with a list of ids checks the ranking as well as who is on
// it.
std::vector<std::string> idsOf(const std::vector<BoardUser>& users) {
    std::vector<std::string> ids;
    for (const auto& user : users) {
        ids.push_back(user.userId);
    }
    return ids;
}

class LeaderboardStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        players = PlayerStore::open(":memory:");
        ASSERT_TRUE(players);
        store = LeaderboardStore::attach(*players);
        ASSERT_TRUE(store);
    }
    // Plays `games` wins worth `coins` each for a player on the given day.
    void win(const std::string& id, const std::string& language, int games, int coinsEach,
             std::int64_t now = TODAY) {
        // Coins are counted from the first record the store sees, so this one at zero lets the
        // coins of the first game count as a gain.
        if (totals.count(id) == 0) {
            // The board first sees a player before their first game.
            ASSERT_TRUE(store->record(id, id + "_Name", language, 0, 0, now));
        }
        // The totals run on across days, as the store expects. A player with 10 wins yesterday and
        // one today is recorded today with 11, and the daily board has to show 1.
        auto& total = totals[id];
        for (int i = 0; i < games; ++i) {
            total.first += 1;
            total.second += coinsEach;
            ASSERT_TRUE(store->record(id, id + "_Name", language, total.first, total.second, now));
        }
    }
    // An empty optional leaves that filter out. The value matters only for a player the board
    // cannot find. A failed query is reported and then replaced by an empty board, so the caller
    // can go on without reading an empty result.
    Board board(Metric metric, Period period, std::optional<std::string> uid = {},
                std::optional<std::string> country = {}, std::int64_t value = 0) {
        BoardQuery query;
        query.metric = metric;
        query.period = period;
        query.userId = std::move(uid);
        query.country = std::move(country);
        query.value = value;
        query.day = LeaderboardStore::dayOf(TODAY);
        auto found = store->board(query);
        EXPECT_TRUE(found) << "the board query failed";
        return found.value_or(Board{});
    }

    std::unique_ptr<PlayerStore> players;
    std::unique_ptr<LeaderboardStore> store;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> totals;
};

TEST_F(LeaderboardStoreTest, DailyAndAllTimeBoardsRankByTheirOwnMetric) {
    // Yesterday "old" won a lot; today only a little.
    win("old", "en_US", 10, 10, TODAY - DAY);
    // Totals after these games: "old" has 11 wins, 1 of them today, and 10 coins today; "many" has
    // 3 wins and 30 coins; "rich" has 2 wins and 1000 coins. Each board below therefore has a
    // different order.
    win("old", "en_US", 1, 10);
    win("many", "fr_FR", 3, 10);
    win("rich", "en_US", 2, 500);

    EXPECT_EQ(idsOf(board(Metric::Wins, Period::Daily).top),
              (std::vector<std::string>{"many", "rich", "old"}));
    EXPECT_EQ(idsOf(board(Metric::Coins, Period::Daily).top),
              (std::vector<std::string>{"rich", "many", "old"}));
    EXPECT_EQ(idsOf(board(Metric::Wins, Period::Global).top),
              (std::vector<std::string>{"old", "many", "rich"}));
    EXPECT_EQ(idsOf(board(Metric::Wins, Period::Daily, {}, "us").top),
              (std::vector<std::string>{"rich", "old"}))
        << "the country board holds only that country's players";

    Board daily = board(Metric::Wins, Period::Daily, "old");
    ASSERT_TRUE(daily.self);
    EXPECT_EQ(daily.self->wins, 1) << "the daily board counts only today's wins";
    EXPECT_EQ(daily.rank, 3);
    // The country is taken from the language tag: "en_US" gives "us".
    EXPECT_EQ(daily.self->country, "us");
}

TEST_F(LeaderboardStoreTest, TheWindowHoldsTheNearestNeighboursOnEachSide) {
    // Player p101 has 1 win, p102 has 2, up to p120 with 20, so no two players tie and each place
    // is certain.
    for (int i = 1; i <= 20; ++i) {
        win("p" + std::to_string(100 + i), "en_GB", i, 1);
    }
    Board around = board(Metric::Wins, Period::Global, "p110");
    // p111 to p120 have more than the 10 wins of p110: ten players ahead, so place 11.
    EXPECT_EQ(around.rank, 11);
    EXPECT_EQ(around.top.size(), 20u);
    ASSERT_EQ(around.above.size(), static_cast<std::size_t>(LeaderboardStore::NEIGHBOURS));
    EXPECT_EQ(around.above.front().userId, "p111") << "nearest first above";
    EXPECT_EQ(around.below.front().userId, "p109") << "nearest first below";
    // From p109 down to p104 are six players, the nearest ones with fewer wins.
    EXPECT_EQ(around.below.back().userId, "p104");

    // A player the board does not know is placed by the value the client sent,
    // first among equals.
    Board stranger = board(Metric::Wins, Period::Global, {}, {}, 10);
    EXPECT_FALSE(stranger.self);
    // Only players with more than 10 wins count as ahead, which are ten again. p110 has exactly 10
    // and so comes first below the stranger instead of above.
    EXPECT_EQ(stranger.rank, 11);
    EXPECT_EQ(stranger.below.front().userId, "p110");
}

TEST_F(LeaderboardStoreTest, APlayerWithoutAWinTodayHasNoDailyRow) {
    win("winner", "en_US", 1, 50);
    // Stakes lost today: coins moved, no win.
    ASSERT_TRUE(store->record("loser", "loser", "en_US", 0, 500, TODAY));
    ASSERT_TRUE(store->record("loser", "loser", "en_US", 0, 450, TODAY));
    // Asks for coins on purpose: even on the coin board it takes a win today to get a row.
    Board daily = board(Metric::Coins, Period::Daily, "loser");
    EXPECT_FALSE(daily.self);
    EXPECT_EQ(idsOf(daily.top), (std::vector<std::string>{"winner"}));
}

TEST_F(LeaderboardStoreTest, TheHallOfFameNamesYesterdaysWinnersAndPastOnes) {
    // Two days ago "a" leads by wins (5 to 1) and "b" by coins (900 to 5); yesterday "c" leads by
    // wins (2 to 1) and "d" by coins (300 to 20). Today's "e" beats them all and must still not
    // appear.
    win("a", "en_US", 5, 1, TODAY - 2 * DAY);
    win("b", "en_US", 1, 900, TODAY - 2 * DAY);
    win("c", "de_DE", 2, 10, TODAY - DAY);
    win("d", "de_DE", 1, 300, TODAY - DAY);
    win("e", "de_DE", 9, 900, TODAY);
    auto hall = store->hallOfFame(LeaderboardStore::dayOf(TODAY));
    ASSERT_TRUE(hall);
    ASSERT_TRUE(hall->lastWinWins && hall->lastWinCoins);
    EXPECT_EQ(hall->lastWinWins->userId, "c");
    EXPECT_EQ(hall->lastWinCoins->userId, "d");
    EXPECT_EQ(idsOf(hall->historyWins), (std::vector<std::string>{"c", "a"}))
        << "one winner a day, the latest first, today not yet";
    EXPECT_EQ(idsOf(hall->historyCoins), (std::vector<std::string>{"d", "b"}));
}

TEST(LeaderboardStoreFile, BoardsSurviveARestart) {
    const auto path =
        std::filesystem::temp_directory_path() / ("boards_restart_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but ids are reused, so a file left by an earlier
    // run is removed first.
    std::filesystem::remove(path);
    {
        // The inner scope is the restart: at its end the store and then the player store are
        // destroyed, before the same file is opened again.
        auto players = PlayerStore::open(path.string());
        ASSERT_TRUE(players);
        auto store = LeaderboardStore::attach(*players);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->record("kept", "Kept_1", "it_IT", 4, 900, TODAY));
    }
    auto players = PlayerStore::open(path.string());
    ASSERT_TRUE(players);
    auto store = LeaderboardStore::attach(*players);
    ASSERT_TRUE(store);
    BoardQuery query;
    query.day = LeaderboardStore::dayOf(TODAY);
    query.userId = "kept";
    auto daily = store->board(query);
    ASSERT_TRUE(daily && daily->self);
    // The first record a player ever gets already counts its wins for that day, here all 4.
    EXPECT_EQ(daily->self->wins, 4);
    EXPECT_EQ(daily->self->country, "it");
    players.reset();
    std::filesystem::remove(path);
    // SQLite keeps these two side files next to a database in write-ahead mode. Removing one that
    // does not exist is no error.
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}

}  // namespace
