// The ranks of the boards against a plain model of the players: whatever
// sequence of records came before (wins, coin losses below zero on a day,
// country changes, two days), a player's rank is one more than the players of
// that board with a greater value, and the neighbours are the nearest values.
// A store made before the rank counts existed gets them built on attach.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "server/game/PlayerStore.h"
#include "server/leaderboard/LeaderboardStore.h"

namespace {

using server::game::PlayerStore;
using server::leaderboard::Board;
using server::leaderboard::BoardQuery;
using server::leaderboard::LeaderboardStore;
using server::leaderboard::Metric;
using server::leaderboard::Period;

constexpr std::int64_t DAY = 86400;
// One hour past a multiple of DAY, so TODAY - DAY lies at the same hour of the day before and
// neither is close to midnight.
constexpr std::int64_t TODAY = 20000 * DAY + 3600;
// Three countries, of which the rank checks single out "fr"; players of the other two must drop
// out of that board.
const char* const LANGUAGES[] = {"en_US", "fr_FR", "de_DE"};

// Holds running totals on the all-time board, but the gains of a single day on a daily one, where
// coins may be negative.
struct Totals {
    std::int64_t wins = 0;
    std::int64_t coins = 0;
    std::string country;
};

// What the boards should hold, kept the plain way.
struct Model {
    std::map<std::string, Totals> allTime;
    // Keyed by day number, then by player id.
    std::map<std::int64_t, std::map<std::string, Totals>> days;

    // Takes running totals, as the store does, and works out the day's gains from the previous
    // ones. A player first recorded with 3 wins and 100 coins gains 3 wins and 0 coins; a
    // following record of 4 and 150 adds 1 and 50.
    void record(const std::string& id, const std::string& language, std::int64_t wins,
                std::int64_t coins, std::int64_t now) {
        const std::string country = LeaderboardStore::countryOf(language);
        auto known = allTime.find(id);
        std::int64_t winsGained = known == allTime.end() ? wins : wins - known->second.wins;
        // The coins of a first record are a starting balance and not a gain, whereas its wins
        // count in full.
        std::int64_t coinsGained = known == allTime.end() ? 0 : coins - known->second.coins;
        // Has to follow the two subtractions, since known points at the entry overwritten here. It
        // also comes before the early return, so a change of country alone still reaches the
        // all-time board.
        allTime[id] = {wins, coins, country};
        // Falling wins take nothing from the day; lost coins do.
        winsGained = std::max<std::int64_t>(winsGained, 0);
        // Without a gain or loss the day is left untouched: no row appears for a new player, and
        // an existing row keeps its country.
        if (winsGained == 0 && coinsGained == 0) {
            return;
        }
        Totals& day = days[LeaderboardStore::dayOf(now)][id];
        day.wins += winsGained;
        day.coins += coinsGained;
        day.country = country;
    }
    // Players of the board with a greater value.
    std::int64_t above(const std::map<std::string, Totals>& board, Metric metric,
                       const std::string& country, std::int64_t value) const {
        std::int64_t count = 0;
        for (const auto& [id, totals] : board) {
            const std::int64_t own = metric == Metric::Wins ? totals.wins : totals.coins;
            // A player without a win is not counted, on the coin boards either. The comparison is
            // strict, so equals do not push each other down: with 9, 3, 3, 3 and 1, one player is
            // above 3 and its rank is 2.
            count +=
                totals.wins >= 1 && (country.empty() || totals.country == country) && own > value
                    ? 1
                    : 0;
        }
        return count;
    }
};

class LeaderboardRankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database lives in memory, so each test starts with empty boards.
        players = PlayerStore::open(":memory:");
        ASSERT_TRUE(players);
        store = LeaderboardStore::attach(*players);
        ASSERT_TRUE(store);
    }
    // Feeds the store and the model the same record to keep them comparable. If the store refuses
    // one, the assertion returns from this helper before the model changes.
    void record(const std::string& id, const std::string& language, std::int64_t wins,
                std::int64_t coins, std::int64_t now) {
        ASSERT_TRUE(store->record(id, id, language, wins, coins, now));
        model.record(id, language, wins, coins, now);
    }
    Board board(Metric metric, Period period, const std::string& uid, const std::string& country,
                std::int64_t day) {
        BoardQuery query;
        query.metric = metric;
        query.period = period;
        query.userId = uid;
        // An empty country leaves the field of the query unset, which asks for the board of all
        // countries.
        if (!country.empty()) {
            query.country = country;
        }
        query.day = day;
        auto found = store->board(query);
        EXPECT_TRUE(found);
        // A failed query is reported above and yields an empty board, so the caller can go on
        // without dereferencing nothing.
        return found.value_or(Board{});
    }
    // Every player on every board of a day ranks as the model says.
    void expectRanksAsModel(std::int64_t day) {
        for (Period period : {Period::Daily, Period::Global}) {
            const auto& rows = period == Period::Daily ? model.days[day] : model.allTime;
            for (Metric metric : {Metric::Wins, Metric::Coins}) {
                for (const std::string& country : {std::string(), std::string("fr")}) {
                    for (const auto& [id, totals] : rows) {
                        // Players without a win, or from another country than the board's, have no
                        // place on it and are not asked about.
                        if (totals.wins < 1 || (!country.empty() && totals.country != country)) {
                            continue;
                        }
                        const std::int64_t value =
                            metric == Metric::Wins ? totals.wins : totals.coins;
                        Board found = board(metric, period, id, country, day);
                        ASSERT_TRUE(found.self) << id;
                        EXPECT_EQ(found.rank, model.above(rows, metric, country, value) + 1)
                            << id << (period == Period::Daily ? " daily " : " all time ")
                            << (metric == Metric::Wins ? "wins " : "coins ") << country;
                    }
                }
            }
        }
    }

    // The store is attached to players, so it is declared after it and destroyed before it.
    std::unique_ptr<PlayerStore> players;
    std::unique_ptr<LeaderboardStore> store;
    Model model;
};

TEST_F(LeaderboardRankTest, RanksFollowEverySequenceOfRecords) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(11);
    // Carried over from the first day to the second, because record() expects totals and derives
    // the day's share itself.
    std::map<std::string, Totals> totals;
    for (std::int64_t now : {TODAY - DAY, TODAY}) {
        // 600 rounds over 60 players give each about ten records a day, enough for wins, losses
        // and changes of country to mix.
        for (int round = 0; round < 600; ++round) {
            const std::string id = "u" + std::to_string(random() % 60);
            Totals& mine = totals[id];
            switch (random() % 4) {
                case 0:  // a win
                    mine.wins += 1;
                    mine.coins += 50 + static_cast<std::int64_t>(random() % 3) * 25;
                    break;
                case 1:  // a lost stake, down past zero on the day
                    // There is no floor, so both the running total and the day's sum can fall
                    // below zero and still have to rank correctly.
                    mine.coins -= 40;
                    break;
                case 2:  // a large purchase: far buckets of the tree
                    mine.coins += static_cast<std::int64_t>(random() % 5) * 70000;
                    break;
                // The totals stay as they are, so the model adds nothing to the day, whatever
                // language is drawn below.
                default:  // a new language
                    break;
            }
            // The language is drawn anew in every round, so wins, losses and purchases can come
            // with a change of country too.
            record(id, LANGUAGES[random() % 3], mine.wins, mine.coins, now);
        }
        // Runs after each day, so the all-time board is checked once with one day's records and
        // once with both.
        expectRanksAsModel(LeaderboardStore::dayOf(now));
    }
}

TEST_F(LeaderboardRankTest, TheAskingPlayerStandsFirstAmongEquals) {
    record("a", "en_US", 3, 100, TODAY);
    record("b", "en_US", 3, 100, TODAY);
    record("c", "en_US", 3, 100, TODAY);
    record("top", "en_US", 9, 100, TODAY);
    record("low", "en_US", 1, 100, TODAY);
    // The same board is asked for by each of the three equals in turn. Only "top" has more wins,
    // so each gets rank 2 and sees the other two below.
    for (const std::string id : {"a", "b", "c"}) {
        Board found = board(Metric::Wins, Period::Daily, id, "", LeaderboardStore::dayOf(TODAY));
        EXPECT_EQ(found.rank, 2) << id;
        ASSERT_EQ(found.above.size(), 1u) << id;
        EXPECT_EQ(found.above.front().userId, "top");
        ASSERT_EQ(found.below.size(), 3u) << id << ": the two equals, then the lower player";
        EXPECT_EQ(found.below.back().userId, "low");
        for (const auto& user : found.below) {
            EXPECT_NE(user.userId, id) << "the player is not their own neighbour";
        }
    }
}

TEST(LeaderboardRankFile, AStoreWithoutRankCountsGetsThemOnAttach) {
    // The process id in the name keeps test runs at the same time apart.
    const auto path =
        std::filesystem::temp_directory_path() / ("boards_counts_" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    {
        // The inner scope closes the store and the database before the file is opened again. The
        // lock taken last is released first, while both still exist.
        auto players = PlayerStore::open(path.string());
        ASSERT_TRUE(players);
        auto store = LeaderboardStore::attach(*players);
        ASSERT_TRUE(store);
        for (int i = 1; i <= 30; ++i) {
            const std::string id = "p" + std::to_string(i);
            // A first record of zeros sets the starting balance. Without it the 1000 * i coins
            // would themselves be the start, and every daily coin gain would be 0.
            ASSERT_TRUE(store->record(id, id, LANGUAGES[i % 3], 0, 0, TODAY));
            ASSERT_TRUE(store->record(id, id, LANGUAGES[i % 3], i, 1000 * i, TODAY));
        }
        // What a store from before the counts holds: the boards alone.
        auto lock = players->lock();
        // The statement goes straight to the database handle, so the lock is held around it.
        ASSERT_EQ(
            sqlite3_exec(players->handle(), "DROP TABLE lb_counts", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    auto players = PlayerStore::open(path.string());
    ASSERT_TRUE(players);
    // This attach finds the boards filled but no counts; the ranks below depend on what it builds.
    auto store = LeaderboardStore::attach(*players);
    ASSERT_TRUE(store);
    for (Period period : {Period::Daily, Period::Global}) {
        for (Metric metric : {Metric::Wins, Metric::Coins}) {
            BoardQuery query;
            query.metric = metric;
            query.period = period;
            query.day = LeaderboardStore::dayOf(TODAY);
            query.userId = "p10";
            auto world = store->board(query);
            ASSERT_TRUE(world);
            // Wins and coins both grow with the number, so p11 to p30, 20 players, are above p10
            // on each of the four boards.
            EXPECT_EQ(world->rank, 21);
            query.country = "fr";  // p1, p4, ..., p28: p10 is the fourth from the bottom
            auto country = store->board(query);
            ASSERT_TRUE(country);
            // Of the ten "fr" players, p13, p16, p19, p22, p25 and p28 are above p10: six, so its
            // rank is 7.
            EXPECT_EQ(country->rank, 7);
        }
    }
    players.reset();
    std::filesystem::remove(path);
    // SQLite keeps these two files beside a database in write-ahead mode, so they are cleared away
    // along with it.
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}

}  // namespace
