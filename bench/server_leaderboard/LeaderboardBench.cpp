// The leaderboard's board query (top list, rank and neighbours) over 100,000
// players, for a player in the middle of the board, daily and all time; the
// target is under 5 ms a query.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "server/game/PlayerStore.h"
#include "server/leaderboard/LeaderboardStore.h"

namespace {

using server::leaderboard::BoardQuery;
using server::leaderboard::LeaderboardStore;
using server::leaderboard::Metric;
using server::leaderboard::Period;

constexpr int PLAYERS = 100'000;
constexpr std::int64_t NOW = 20000 * 86400 + 3600;

struct Fixture {
    Fixture() {
        players = server::game::PlayerStore::open(":memory:");
        store = LeaderboardStore::attach(*players);
        auto lock = players->lock();
        players->beginBatch();
        const char* countries[] = {"en_US", "fr_FR", "de_DE", "it_IT", "es_ES"};
        for (int i = 0; i < PLAYERS; ++i) {
            const std::string id = "p" + std::to_string(i);
            store->record(id, id, countries[i % 5], 0, 0, NOW);
            store->record(id, id, countries[i % 5], 1 + (i * 7919) % 5000, (i * 104729) % 900000,
                          NOW);
        }
        players->commitBatch();
    }
    std::unique_ptr<server::game::PlayerStore> players;
    std::unique_ptr<LeaderboardStore> store;
};

Fixture& fixture() {
    static Fixture shared;
    return shared;
}

void boardAround(benchmark::State& state, Period period, Metric metric, bool country) {
    Fixture& f = fixture();
    BoardQuery query;
    query.period = period;
    query.metric = metric;
    query.day = LeaderboardStore::dayOf(NOW);
    query.userId = "p50000";
    if (country) {
        query.country = "us";
    }
    for (auto _ : state) {
        auto board = f.store->board(query);
        benchmark::DoNotOptimize(board);
    }
}

void BM_DailyWinsWorldWindow(benchmark::State& state) {
    boardAround(state, Period::Daily, Metric::Wins, false);
}
void BM_AllTimeCoinsWorldWindow(benchmark::State& state) {
    boardAround(state, Period::Global, Metric::Coins, false);
}
void BM_AllTimeWinsCountryWindow(benchmark::State& state) {
    boardAround(state, Period::Global, Metric::Wins, true);
}

}  // namespace

BENCHMARK(BM_DailyWinsWorldWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTimeCoinsWorldWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTimeWinsCountryWindow)->Unit(benchmark::kMillisecond);
