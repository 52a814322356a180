// The local relays, statistics endpoint, error log and remoting gateway,
// driven over loopback by the client's own HTTP and remoting code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"
#include "platform/http/CurlHttpClient.h"
#include "server/relay/RelayServer.h"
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

class RelayServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(relay.start(0).has_value()) << "the relay did not start"; }
    void TearDown() override {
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
        settle();
        return out;
    }
    void settle() {
        for (int round = 0; round < 200 && http.pendingCount() > 0; ++round) {
            http.wait(50);
            http.poll();
        }
        ASSERT_EQ(http.pendingCount(), 0u) << "requests did not finish";
    }

    RelayServer relay;
    CurlHttpClient http;
};

TEST_F(RelayServerTest, RelayKeepsDecodedRecordsAndChecksTheHash) {
    const std::string data = platform::codec::Base64::encode(R"([{"type":"helpers","uid":"7"}])");
    auto good = post(RelayServer::STATS_RELAY_PATH, {{"userId", "7"},
                                                     {"token", "null"},
                                                     {"hash", platform::codec::Md5::hex("null7")},
                                                     {"data", data}});
    EXPECT_EQ(good.status, 200);
    auto forged = post(RelayServer::LEADERBOARD_RELAY_PATH,
                       {{"userId", "7"}, {"token", "null"}, {"hash", "0"}, {"data", data}});
    EXPECT_EQ(forged.status, 403);

    auto stats = relay.statsRelayPosts();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_TRUE(stats[0].hashValid);
    EXPECT_EQ(stats[0].records, nlohmann::json::parse(R"([{"type":"helpers","uid":"7"}])"));
    ASSERT_EQ(relay.leaderboardRelayPosts().size(), 1u);
    EXPECT_FALSE(relay.leaderboardRelayPosts()[0].hashValid);
}

TEST_F(RelayServerTest, MalformedPostsAreRefused) {
    struct Case {
        const char* what;
        platform::http::FormFields form;
    };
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
    EXPECT_TRUE(relay.statsRelayPosts().empty());
    EXPECT_EQ(post(RelayServer::STATS_PATH, {{"data", "[1"}}).status, 400);
    EXPECT_EQ(post(RelayServer::LOG_PATH, {{"userId", "7"}}).status, 400);
    EXPECT_EQ(
        post(RelayServer::GATEWAY_PATH, {{"amf", platform::codec::Base64::encode("junk")}}).status,
        400);
}

TEST_F(RelayServerTest, StatisticsEndpointAndErrorLogKeepWhatTheyGet) {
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
    EXPECT_EQ(relay.statsPosts()[0][0]["category"], "appStats");
    ASSERT_EQ(relay.errorLogs().size(), 1u);
    EXPECT_EQ(relay.errorLogs()[0]["log"]["error"], "purchase failed");
    EXPECT_EQ(relay.errorLogs()[0]["platform"], "OtherOS");
}

TEST_F(RelayServerTest, GatewayAnswersInitServiceAndUnknownServices) {
    RemoteService::HTTP_CLIENT = &http;
    RemoteService::SERVICES_GATEWAY = relay.endpoints().at("gateway");
    RemoteService::USERNAME = "1001";
    RemoteService::PASSWORD = "services-pw";
    RemoteService init("InitService");
    std::vector<std::string> seen;
    AsyncToken::watch(init.call("initGame"), [&](const Amf3Value& result) {
        seen.push_back("result:" + result.asObject()->find("status")->asString());
    });
    settle();
    RemoteService unknown("NoSuchService");
    AsyncToken::watch(unknown.call("x"), {}, [&](const Amf3Value&) { seen.push_back("fault"); });
    settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"result:ok", "fault"}));
    auto calls = relay.gatewayCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, "InitService.initGame");
    EXPECT_EQ(calls[0].header["userId"], "1001");
    EXPECT_EQ(calls[0].header["password"], "***")
        << "the gateway journal must not keep the password";
    EXPECT_EQ(calls[0].arguments, nlohmann::json::array({nullptr}));
}

TEST_F(RelayServerTest, GatewayRefusesAWrongServicesPassword) {
    relay.stop();
    server::relay::RelayConfig config;
    config.checkPassword = [](const std::string& user, const std::string& password) {
        return user == "1001" && password == "right";
    };
    RelayServer guarded(config);
    ASSERT_TRUE(guarded.start(0).has_value());
    RemoteService::HTTP_CLIENT = &http;
    RemoteService::USERNAME = "1001";
    RemoteService::PASSWORD = "wrong";
    RemoteService service("InitService", guarded.endpoints().at("gateway"));
    bool faulted = false;
    AsyncToken::watch(service.call("initGame"), {}, [&](const Amf3Value&) { faulted = true; });
    settle();
    EXPECT_TRUE(faulted) << "a wrong services password was accepted";
    guarded.stop();
}

TEST_F(RelayServerTest, QueuedCallsReachTheGatewayAsOneProcessCalls) {
    RemoteService::HTTP_CLIENT = &http;
    RemoteService::SERVICES_GATEWAY = relay.endpoints().at("gateway");
    nlohmann::json record = nlohmann::json::object();
    ServerQueue queue(
        [&]() -> nlohmann::json& { return record; }, [] {}, [] { return false; },
        [](std::int64_t, std::function<void()>) { return platform::bind::Subscription(); });
    queue.enqueueCall("Game", "saveScore", nlohmann::json::array({120}));
    settle();
    EXPECT_FALSE(queue.hasCallsInQueue()) << "the gateway's result did not empty the queue";
    auto calls = relay.gatewayCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, "CallsService.processCalls");
    EXPECT_EQ(calls[0].arguments[0][0]["method"], "saveScore");
    EXPECT_EQ(calls[0].arguments[0][0]["params"], nlohmann::json::array({120}));
    EXPECT_EQ(record["callsQueue"], nlohmann::json::array());
}

}  // namespace
