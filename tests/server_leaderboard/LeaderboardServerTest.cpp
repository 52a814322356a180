// The leaderboard, hall-of-fame and cross-promotion services over loopback,
// fed by results the game server pays, with the client's own HTTP client.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "platform/http/CurlHttpClient.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "server/leaderboard/LeaderboardServer.h"
#include "server/leaderboard/LeaderboardStore.h"
#include "server/promo/PromoServer.h"
#include "support/GameServerHarness.h"

namespace {

using nlohmann::json;
using platform::http::CurlHttpClient;
using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::Method;
using server::leaderboard::LeaderboardServer;
using server::leaderboard::LeaderboardStore;
using test_support::GameServerHarness;

// Plays a game through a real game server and checks that the win shows up on the boards of a
// leaderboard service in the same process. The fixture links the two with a save listener: it
// passes a saved player's totals to the store, and the service reads that store when a client
// posts a query. Both servers run on this one fixed time, two hours into day 20000, so a game and
// the query about it fall on the same day. The promo service is tested on its own, without that
// fixture.
constexpr std::int64_t NOW = 20000 * 86400 + 7200;

// Turns the callback client into a blocking call: the callback copies the response out while the
// loop drives the transfer. The loop ends as soon as nothing is pending, and the 200 rounds bound
// it, so a server that never answers fails the expectation below instead of hanging the run.
HttpResponse send(CurlHttpClient& http, HttpRequest request) {
    HttpResponse out;
    http.send(std::move(request), [&](const HttpResponse& response) { out = response; });
    for (int round = 0; round < 200 && http.pendingCount() > 0; ++round) {
        http.wait(50);
        http.poll();
    }
    EXPECT_EQ(http.pendingCount(), 0u) << "the request did not finish";
    return out;
}

HttpResponse post(CurlHttpClient& http, const std::string& url, platform::http::FormFields form) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = url;
    request.form = std::move(form);
    return send(http, std::move(request));
}

class LeaderboardServerTest : public ::testing::Test {
protected:
    // The game server gets the same clock as the service. With the real time a win would be
    // recorded under one day and asked for under another, and the daily board would come back
    // empty.
    LeaderboardServerTest()
        : harness([](server::game::GameServerConfig& config) {
              config.nowSeconds = [] { return NOW; };
          }) {}

    void SetUp() override {
        ASSERT_NE(harness.port, 0);
        // The match service is created on the player data, so the data has to exist first.
        data = server::game::data::PlayerDataService::create();
        data->install(*harness.game);
        match = server::game::match::MatchService::create(harness.io, *data);
        match->install(*harness.game);
        store = LeaderboardStore::attach(*harness.game->players());
        ASSERT_TRUE(store);
        // The only link from the games to the boards. It passes the player's running totals, not
        // the gain of one game, so working out what belongs to today is left to the store.
        data->addSaveListener(
            [this](const server::game::data::PlayerData& player, std::int64_t now) {
                store->record(player.userId, player.userName, player.language,
                              static_cast<std::int64_t>(player.wins), player.coins, now);
            });
        server::leaderboard::LeaderboardConfig config;
        config.store = store.get();
        config.nowSeconds = [] { return NOW; };
        service = std::make_unique<LeaderboardServer>(std::move(config));
        ASSERT_TRUE(service->start(0));
    }

    // Posts the query as JSON text in the form field "data". The body is parsed without
    // exceptions: a refusal whose body is not JSON gives a discarded value, so a status of 400 can
    // be checked without a throw.
    json board(const json& request, int expectStatus = 200) {
        HttpResponse response =
            post(http, service->endpoints()["leaderboardApi"], {{"data", request.dump()}});
        EXPECT_EQ(response.status, expectStatus) << request.dump();
        return json::parse(response.body, nullptr, false);
    }

    // Members are destroyed from the bottom up: the service goes before the store it points to,
    // and the store before the harness whose player store it is attached to.
    GameServerHarness harness;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::game::match::MatchService> match;
    std::unique_ptr<LeaderboardStore> store;
    std::unique_ptr<LeaderboardServer> service;
    CurlHttpClient http;
};

struct Client {
    // Returns once the player is logged in. The harness polls this client inside pollUntil, which
    // is what lets two clients and the server make progress on one thread. The callbacks keep a
    // bare pointer to this object, so the harness must not be polled after the client is gone.
    Client(GameServerHarness& harness, const std::string& id) : harness(harness) {
        subscription = server.listen(
            online::server::ServerEvent::DATA,
            [this](platform::mvc::Event& event) { messages.push_back(*event.dataAs<json>()); });
        harness.alsoPoll([this] { server.poll(); });
        server.connect("127.0.0.1", harness.port, "dunmore2", "Lobby");
        harness.pollUntil([this] { return server.isConnected(); });
        server.login(id, test_support::passwordFor(id));
        harness.pollUntil([&] { return harness.game->sessionByName(id) != nullptr; });
    }
    // Searches everything received so far, so a message that came before the call counts too. A
    // false result means the harness gave up waiting.
    bool await(const std::string& command) {
        return harness.pollUntil([&] {
            for (const auto& message : messages) {
                if (message.value("command", "") == command) {
                    return true;
                }
            }
            return false;
        });
    }
    GameServerHarness& harness;
    online::server::Server server;
    std::vector<json> messages;
    platform::bind::Subscription subscription;
};

TEST_F(LeaderboardServerTest, AGameTheServerPaysPutsTheWinnerOnTop) {
    Client winner(harness, "880001");
    Client loser(harness, "880002");
    winner.server.sendLobbyMesage("startGame", {{"gameType", "pvp"}});
    // The winner has to be in the queue before the second search arrives, or the order in which
    // the two are paired would be open.
    harness.pollUntil([&] { return match->waitingCount() == 1; });
    loser.server.sendLobbyMesage("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(loser.await("startGame"));
    winner.server.sendLobbyMesage("winGame", {{"score", 900}, {"opponentScore", 100}});
    // The loser hears of the result only after the server has handled the win, so the query below
    // does not race the game.
    ASSERT_TRUE(loser.await("loseGame"));

    json daily = board({{"country", "us"},
                        {"metric", "wins"},
                        {"value", 1},
                        {"period", "daily"},
                        {"modifier", "none"},
                        {"gid", "vm"},
                        {"uid", "880001"}});
    ASSERT_TRUE(daily["leaderboard"].is_array()) << daily.dump();
    ASSERT_EQ(daily["leaderboard"].size(), 1u) << "the loser has no win today";
    EXPECT_EQ(daily["leaderboard"][0]["userId"], "880001");
    EXPECT_EQ(daily["user_rank"], 1);
    EXPECT_EQ(daily["user_data"]["wins"], 1);
    // The stake takes the winner from 500 to 450 coins before the board first sees them, and the
    // win brings them to 550: 550 - 450 = 100.
    EXPECT_EQ(daily["user_data"]["coins"], 100)
        << "the prize, counted from the first record the board saw (after the stake)";

    json loserDaily = board({{"country", "us"},
                             {"metric", "coins"},
                             {"value", 0},
                             {"period", "daily"},
                             {"modifier", "none"},
                             {"gid", "vm"},
                             {"uid", "880002"}});
    // Without a win the loser has no row today, so the rank comes from the "value" in the request:
    // 0 coins stand behind the winner's 100, which gives place 2.
    EXPECT_EQ(loserDaily["user_data"], false);
    EXPECT_EQ(loserDaily["user_rank"], 2);

    HttpResponse history = post(http, service->endpoints()["lbhistoryApi"],
                                {{"data", R"({"period":"history","gid":"vm"})"}});
    ASSERT_EQ(history.status, 200);
    json hall = json::parse(history.body);
    EXPECT_EQ(hall["result"], "success");
    EXPECT_TRUE(hall["history_wins"].empty()) << "today's winner is not in the hall of fame yet";
}

TEST_F(LeaderboardServerTest, MalformedRequestsAreRefused) {
    const json good = {{"country", "us"},    {"metric", "wins"},      {"value", 3},
                       {"period", "global"}, {"modifier", "country"}, {"gid", "vm"}};
    // The unchanged request has to pass first; otherwise the refusals below could come from a
    // fault shared by all the cases.
    board(good, 200);
    struct Case {
        const char* what;
        const char* field;
        // Held as JSON so that a case can have the wrong type, such as the number 1 for a metric,
        // as well as the wrong text.
        json value;
    };
    const Case cases[] = {
        {"unknown metric", "metric", "score"},
        {"metric as a number", "metric", 1},
        {"unknown period", "period", "weekly"},
        {"injected modifier", "modifier", "none' OR 1=1 --"},
        {"country of three letters", "country", "usa"},
        {"value as text", "value", "12"},
        {"uid with a quote", "uid", "7' --"},
        {"foreign game", "gid", "xx"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy each time, so exactly one field is bad and the refusal can be
        // put down to it.
        json request = good;
        request[c.field] = c.value;
        board(request, 400);
        SCOPED_TRACE(c.what);
    }
    EXPECT_EQ(post(http, service->endpoints()["leaderboardApi"], {{"data", "not json"}}).status,
              400);
    EXPECT_EQ(post(http, service->endpoints()["leaderboardApi"],
                   {{"data", std::string(LeaderboardServer::MAX_DATA_BYTES + 1, ' ')}})
                  .status,
              400);
    EXPECT_EQ(post(http, service->endpoints()["leaderboardApi"], {{"other", "{}"}}).status, 400);
    // "daily" is a valid period for the board endpoint but not for the history one.
    EXPECT_EQ(post(http, service->endpoints()["lbhistoryApi"],
                   {{"data", R"({"period":"daily","gid":"vm"})"}})
                  .status,
              400);
}

TEST(PromoServerTest, ServesTheFileItsPicturesAndKeepsTheStatistics) {
    server::promo::PromoServer promo;
    ASSERT_TRUE(promo.start(0));
    CurlHttpClient http;
    HttpRequest get;
    get.url = promo.endpoints()["xpromoUrl"];
    HttpResponse file = send(http, get);
    ASSERT_EQ(file.status, 200);
    json parsed = json::parse(file.body);
    ASSERT_EQ(parsed["gamesOrder"].size(), 3u);
    // The order list holds keys into gamesList, so its first entry leads to a full game record.
    const std::string first = parsed["gamesOrder"][0];
    const json& game = parsed["gamesList"][first];
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(game["googleUrl"].get<std::string>().rfind("https://", 0), 0u);
    HttpRequest picture;
    picture.url = game["picLgW"];
    HttpResponse png = send(http, picture);
    EXPECT_EQ(png.status, 200);
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(png.body.substr(1, 3), "PNG");
    HttpRequest missing;
    missing.url = promo.baseUrl() + "/promo/pics/unknown_L.png";
    EXPECT_EQ(send(http, missing).status, 404);

    EXPECT_EQ(
        post(http, promo.endpoints()["xPromoStatEp"], {{"from", "vm"}, {"to", game["iosUrl"]}})
            .status,
        200);
    EXPECT_EQ(post(http, promo.endpoints()["xPromoStatEp"], {{"from", "vm"}}).status, 400);
    // Only the complete report was kept; the one without "to" was refused and left no entry.
    ASSERT_EQ(promo.stats().size(), 1u);
    EXPECT_EQ(promo.stats()[0].to, game["iosUrl"]);
}

}  // namespace
