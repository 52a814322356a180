// The local relays, statistics endpoint, error log and remoting gateway,
// driven over loopback by the client's own HTTP and remoting code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"
#include "platform/http/CurlHttpClient.h"
#include "server/game/PlayerStore.h"
#include "server/relay/RelayServer.h"
#include "server/web/WebApiServer.h"
#include "server/web/WebCredentials.h"
#include "server/web/WebLedger.h"
#include "services/remoting/RemoteService.h"
#include "services/remoting/ServerQueue.h"

namespace {

using platform::http::CurlHttpClient;
using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::Method;
using platform::remoting::Amf3Value;
using server::relay::RelayServer;
using services::remoting::AsyncToken;
using services::remoting::RemoteService;
using services::remoting::ServerQueue;

// The relays check callers against the web API's tables in a player store
// of their own.
class RelayServerTest : public ::testing::Test {
protected:
    // Each member is built from the ones before it, so their declaration order must stay: the
    // store, then the ledger on its handle, then the credentials, then the relay. The credentials
    // read the time from `now` through the callback, so expiry does not depend on the real clock.
    RelayServerTest()
        : players(server::game::PlayerStore::open(":memory:")),
          ledger(server::web::WebLedger::open(players->handle())),
          credentials(server::web::WebCredentials::open(*players, [this] { return now; })),
          relay(*credentials) {}
    void SetUp() override {
        // Port 0 lets the system pick a free one, so addresses must be taken from the relay after
        // this call.
        ASSERT_TRUE(relay.start(0).has_value()) << "the relay did not start";
        // An id the web API itself gave out, which lets a test post without a token. A failed mint
        // becomes an empty string and stops the test at the next check.
        guest = ledger->mintGuest(now).value_or("");
        ASSERT_FALSE(guest.empty());
    }
    // Derives the password from the user id and the ledger's secret, with the web API's own
    // function, so it matches only the id it was made for.
    std::string servicesPassword(const std::string& userId) {
        return server::web::WebApiServer::servicesPassword(userId,
                                                           ledger->servicesSecret().value_or(""));
    }
    void TearDown() override {
        // These settings are static and point at this fixture's HTTP client, so left in place they
        // would reach the next test as a dangling pointer.
        RemoteService::resetSettings();
        relay.stop();
    }

    HttpResponse post(const std::string& path, platform::http::FormFields form) {
        HttpRequest request;
        request.method = Method::Post;
        request.url = relay.baseUrl() + path;
        request.form = std::move(form);
        HttpResponse out;
        http.send(std::move(request), [&](const HttpResponse& response) { out = response; });
        // The callback writes to the local `out`, so the request has to finish before this
        // function returns.
        settle();
        return out;
    }
    void settle() {
        // The number of rounds is bounded, so a request that hangs fails the check below and does
        // not block the whole run.
        for (int round = 0; round < 200 && http.pendingCount() > 0; ++round) {
            http.wait(50);
            http.poll();
        }
        ASSERT_EQ(http.pendingCount(), 0u) << "requests did not finish";
    }

    // Fixed time for minting, merging and token expiry; tests set expiries relative to it.
    std::int64_t now = 1'700'000'000;
    std::unique_ptr<server::game::PlayerStore> players;
    std::unique_ptr<server::web::WebLedger> ledger;
    std::unique_ptr<server::web::WebCredentials> credentials;
    RelayServer relay;
    CurlHttpClient http;
    std::string guest;
};

TEST_F(RelayServerTest, RelayKeepsDecodedRecordsAndChecksTheHash) {
    const std::string data = platform::codec::Base64::encode(R"([{"type":"helpers","uid":"7"}])");
    // A guest sends the literal text "null" as the token, and the hash is the MD5 of the token
    // followed by the user id.
    auto good =
        post(RelayServer::STATS_RELAY_PATH, {{"userId", guest},
                                             {"token", "null"},
                                             {"hash", platform::codec::Md5::hex("null" + guest)},
                                             {"data", data}});
    EXPECT_EQ(good.status, 200);
    // The same form with only the hash changed, so the 403 can have no other cause.
    auto forged = post(RelayServer::LEADERBOARD_RELAY_PATH,
                       {{"userId", guest}, {"token", "null"}, {"hash", "0"}, {"data", data}});
    EXPECT_EQ(forged.status, 403);

    auto stats = relay.statsRelayPosts();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_TRUE(stats[0].hashValid);
    EXPECT_TRUE(stats[0].accepted);
    EXPECT_EQ(stats[0].records, nlohmann::json::parse(R"([{"type":"helpers","uid":"7"}])"));
    // A refused post is still kept, marked as not accepted, so the journal shows attempts as well
    // as successes.
    ASSERT_EQ(relay.leaderboardRelayPosts().size(), 1u);
    EXPECT_FALSE(relay.leaderboardRelayPosts()[0].hashValid);
    EXPECT_FALSE(relay.leaderboardRelayPosts()[0].accepted);
}

// The hash needs no secret; what tells the user's own post from anyone
// else's is the token the web API last checked for that user.
TEST_F(RelayServerTest, APostNeedsTheTokenTheWebApiHoldsForItsUser) {
    ASSERT_TRUE(ledger->recordToken("10001", "ada-token", now + 3600));
    ASSERT_TRUE(ledger->recordToken("10002", "bo-token", now + 3600));
    // Expired one second before the fixture's time, while the other two tokens have an hour left.
    ASSERT_TRUE(ledger->recordToken("10003", "old-token", now - 1));
    // A second guest is minted for the merge, because merging the fixture's `guest` would break
    // the case that expects it to be accepted.
    const std::string merged = ledger->mintGuest(now).value_or("");
    ASSERT_EQ(ledger->merge(merged, "10002", now), server::web::MergeResult::Merged);
    struct Case {
        const char* what;
        std::string userId;
        std::string token;
        int status;
    };
    const std::vector<Case> cases = {
        {"the user's own token", "10001", "ada-token", 200},
        {"a guest the web API gave out, with no token", guest, "null", 200},
        {"another user's token", "10001", "bo-token", 403},
        {"a token the web API never saw", "10001", "made-up", 403},
        {"an expired token", "10003", "old-token", 403},
        {"no token for a social user", "10001", "null", 403},
        {"a guest id nobody was given", "900000099", "null", 403},
        {"a guest merged into a social account", merged, "null", 403},
    };
    const std::string data = platform::codec::Base64::encode("[]");
    // Every case goes to both relays, which must apply the same check.
    for (const Case& c : cases) {
        for (const char* path :
             {RelayServer::STATS_RELAY_PATH, RelayServer::LEADERBOARD_RELAY_PATH}) {
            // The hash is computed correctly for each case, so a 403 comes from the token or the
            // user id and not from the hash.
            auto reply = post(path, {{"userId", c.userId},
                                     {"token", c.token},
                                     {"hash", platform::codec::Md5::hex(c.token + c.userId)},
                                     {"data", data}});
            EXPECT_EQ(reply.status, c.status) << c.what << " at " << path;
        }
    }
}

TEST_F(RelayServerTest, MalformedPostsAreRefused) {
    struct Case {
        const char* what;
        platform::http::FormFields form;
    };
    // User 7 and hash "h" would not pass the caller check either. Expecting 400 and not 403 pins
    // the order: the form's shape is judged before the caller.
    const std::vector<Case> cases = {
        {"missing data", {{"userId", "7"}, {"token", "null"}, {"hash", "h"}}},
        {"data not Base64", {{"userId", "7"}, {"token", "null"}, {"hash", "h"}, {"data", "***"}}},
        {"data not JSON",
         {{"userId", "7"}, {"token", "null"}, {"hash", "h"}, {"data", "bm90IGpzb24="}}},
        {"data not a list",
         {{"userId", "7"}, {"token", "null"}, {"hash", "h"}, {"data", "eyJhIjoxfQ=="}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(post(RelayServer::STATS_RELAY_PATH, c.form).status, 400) << c.what;
    }
    // Malformed posts are not kept at all, unlike the well-formed post with a wrong hash, which
    // stays in the journal as refused.
    EXPECT_TRUE(relay.statsRelayPosts().empty());
    EXPECT_EQ(post(RelayServer::STATS_PATH, {{"data", "[1"}}).status, 400);
    EXPECT_EQ(post(RelayServer::LOG_PATH, {{"userId", "7"}}).status, 400);
    // The field is valid Base64 here, so it is the decoded content that must be refused.
    EXPECT_EQ(
        post(RelayServer::GATEWAY_PATH, {{"amf", platform::codec::Base64::encode("junk")}}).status,
        400);
}

TEST_F(RelayServerTest, StatisticsEndpointAndErrorLogKeepWhatTheyGet) {
    // Neither of these two endpoints is sent a token or a hash, and both still answer 200.
    EXPECT_EQ(post(RelayServer::STATS_PATH,
                   {{"data", R"({"data":[{"category":"appStats","items":[]}]})"}})
                  .status,
              200);
    EXPECT_EQ(
        post(RelayServer::LOG_PATH,
             {{"log", R"({"error":"purchase failed"})"}, {"userId", "7"}, {"platform", "OtherOS"}})
            .status,
        200);
    ASSERT_EQ(relay.statsPosts().size(), 1u);
    // What is kept is the list under the posted object's "data" key, so the first [0] picks the
    // post and the second its first entry.
    EXPECT_EQ(relay.statsPosts()[0][0]["category"], "appStats");
    ASSERT_EQ(relay.errorLogs().size(), 1u);
    // The log arrives as JSON text in a form field and is stored parsed, which is why it can be
    // indexed here.
    EXPECT_EQ(relay.errorLogs()[0]["log"]["error"], "purchase failed");
    EXPECT_EQ(relay.errorLogs()[0]["platform"], "OtherOS");
}

TEST_F(RelayServerTest, GatewayAnswersInitServiceAndUnknownServices) {
    // The service objects below are given only a name, so the client, gateway and user must be set
    // here before the calls are made.
    RemoteService::HTTP_CLIENT = &http;
    RemoteService::SERVICES_GATEWAY = relay.endpoints().at("gateway");
    RemoteService::USERNAME = "1001";
    RemoteService::PASSWORD = servicesPassword("1001");
    RemoteService init("InitService");
    std::vector<std::string> seen;
    AsyncToken::watch(init.call("initGame"), [&](const Amf3Value& result) {
        seen.push_back("result:" + result.asObject()->find("status")->asString());
    });
    settle();
    RemoteService unknown("NoSuchService");
    // The result callback is left empty: if the gateway answered normally, nothing would be added
    // and the comparison of `seen` would fail.
    AsyncToken::watch(unknown.call("x"), {}, [&](const Amf3Value&) { seen.push_back("fault"); });
    settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"result:ok", "fault"}));
    auto calls = relay.gatewayCalls();
    // The call to the unknown service is journaled too, although it was answered with a fault.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, "InitService.initGame");
    EXPECT_EQ(calls[0].header["userId"], "1001");
    EXPECT_EQ(calls[0].header["password"], "***")
        << "the gateway journal must not keep the password";
    // A call made without arguments reaches the gateway as a list holding one null, not as an
    // empty list.
    EXPECT_EQ(calls[0].arguments, nlohmann::json::array({nullptr}));
}

TEST_F(RelayServerTest, GatewayRefusesAWrongServicesPassword) {
    RemoteService::HTTP_CLIENT = &http;
    struct Case {
        const char* what;
        std::string user;
        std::string password;
    };
    // The second case shows that a password is tied to its user. The last one uses the password
    // properly derived for an empty user id, so it must be refused for the missing user alone.
    const std::vector<Case> cases = {
        {"a wrong password", "1001", "wrong"},
        {"another user's password", "1001", servicesPassword("1002")},
        {"no password", "1001", ""},
        {"no user", "", servicesPassword("")},
    };
    for (const Case& c : cases) {
        // The user and password are static, so each case sets both again before its call;
        // otherwise it would run with the previous case's values.
        RemoteService::USERNAME = c.user;
        RemoteService::PASSWORD = c.password;
        RemoteService service("InitService", relay.endpoints().at("gateway"));
        bool faulted = false;
        AsyncToken::watch(service.call("initGame"), {}, [&](const Amf3Value&) { faulted = true; });
        settle();
        EXPECT_TRUE(faulted) << c.what << " was accepted";
    }
}

TEST_F(RelayServerTest, QueuedCallsReachTheGatewayAsOneProcessCalls) {
    RemoteService::HTTP_CLIENT = &http;
    RemoteService::USERNAME = "1001";
    RemoteService::PASSWORD = servicesPassword("1001");
    RemoteService::SERVICES_GATEWAY = relay.endpoints().at("gateway");
    // The queue works on this record by reference through the first callback, so it must outlive
    // the queue, and the test can read the queue's stored state from it.
    nlohmann::json record = nlohmann::json::object();
    // The last callback drops the function it is given, so nothing scheduled through it ever runs.
    // The call has to go out from enqueueCall() itself.
    ServerQueue queue(
        [&]() -> nlohmann::json& { return record; }, [] {}, [] { return false; },
        [](std::int64_t, std::function<void()>) { return platform::bind::Subscription(); });
    queue.enqueueCall("Game", "saveScore", nlohmann::json::array({120}));
    settle();
    EXPECT_FALSE(queue.hasCallsInQueue()) << "the gateway's result did not empty the queue";
    auto calls = relay.gatewayCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, "CallsService.processCalls");
    // The single argument of processCalls is the list of queued calls, so [0][0] is the first call
    // in the batch.
    EXPECT_EQ(calls[0].arguments[0][0]["method"], "saveScore");
    EXPECT_EQ(calls[0].arguments[0][0]["params"], nlohmann::json::array({120}));
    // After the gateway's answer the stored queue is an empty list, not a missing key.
    EXPECT_EQ(record["callsQueue"], nlohmann::json::array());
}

}  // namespace
