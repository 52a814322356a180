/*
 * Covers the parts of CallsMap that keep state between calls: queued statistics, shares waiting
 * for a permission, and funnel steps already taken, along with the contact mail. The environment's
 * callbacks write into fixture members, so prompts, permission requests and opened addresses can
 * be counted without a device. Persistent state lives in the user record of an in-memory
 * StorageManager, which tests seed and inspect through record(). Endpoints are static and decide
 * which path a statistic takes, so they are reset around each test.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/context/SetupMap.h"
#include "frame/storage/StorageManager.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/LocalStore.h"
#include "services/web/CallsMap.h"

namespace services::web {
namespace {

using frame::context::SetupMap;
using nlohmann::json;
using platform::http::FakeHttpClient;

// Not a whole second on purpose: dividing by 1000 drops the 456 ms and gives 1700000123, so a
// timestamp left in milliseconds would fail.
constexpr std::int64_t NOW_MS = 1'700'000'123'456;

class StatsAndSharesTest : public testing::Test {
protected:
    StatsAndSharesTest() {
        SetupMap::resetDefaults();
        SetupMap::API_PATH = "https://api.example.test";
        SetupMap::PLATFORM = "Android";
        CallsMap::resetEndpoints();
        CallsMapEnvironment environment;
        environment.userId = [] { return std::string("10001"); };
        // Reads the member at each call, so a test can change connected_ midway without setting
        // the environment again.
        environment.isFBConnected = [this] { return connected_; };
        // A plain pointer: the fixture owns the storage, which is declared before calls_ and so
        // outlives it.
        environment.storage = &storage_;
        environment.unixNowMs = [] { return NOW_MS; };
        environment.showConnectPrompt = [this] { ++prompts_; };
        environment.requestPublishPermissions = [this](const std::string& p) {
            permissionRequests_.push_back(p);
        };
        environment.openRatingPrompt = [this] { return rateSupported_; };
        environment.openUrl = [this](const std::string& url) { opened_.push_back(url); };
        environment.os = [] { return std::string("Android"); };
        environment.manufacturer = [] { return std::string("Maker"); };
        environment.model = [] { return std::string("M1"); };
        calls_.setEnvironment(environment);
    }
    ~StatsAndSharesTest() override {
        SetupMap::resetDefaults();
        CallsMap::resetEndpoints();
    }
    // The live user record, so changes here are what CallsMap sees. Tests use contains() for
    // absence because operator[] on a non-const json would insert a null.
    json& record() { return storage_.userData(); }

    frame::storage::StorageManager storage_{"com.tarnwell.vm.mob.0001",
                                            platform::store::LocalStore::openInMemory(),
                                            platform::store::CredentialStore::openInMemory()};
    FakeHttpClient http_;
    CallsMap calls_{http_};
    bool connected_ = false;
    bool rateSupported_ = true;
    int prompts_ = 0;
    std::vector<std::string> permissionRequests_;
    std::vector<std::string> opened_;
};

TEST_F(StatsAndSharesTest, RatingQueuesARecordAndSendsTheQueue) {
    CallsMap::STATS_ENDPOINT = "https://stats.example.test/s";
    calls_.rateGame();
    EXPECT_FALSE(record().contains("stats")) << "the queue stays in the store after the send";
    ASSERT_EQ(http_.sent().size(), 1u);
    EXPECT_EQ(http_.last()->request.url, "https://stats.example.test/s");
    // The queue is posted as JSON text in the first form value. Its data array holds one group per
    // category, appStats before userStats, and the rating lands in the first.
    json sent = json::parse(http_.last()->request.form.at(0).second);
    json item = sent["data"][0]["items"][0];
    EXPECT_EQ(sent["data"][0]["category"], "appStats");
    EXPECT_EQ(sent["data"][1]["category"], "userStats");
    EXPECT_EQ(item["type"], "rating");
    EXPECT_EQ(item["data"]["rated"], 1);
    EXPECT_EQ(item["data"]["gameId"], "zivavozuraz_android");
    EXPECT_EQ(item["data"]["uid"], "10001");
    // The guest_ part comes from connected_ being false, the rest from the lower-cased platform.
    EXPECT_EQ(item["data"]["platform"], "guest_android");
    EXPECT_EQ(item["data"]["timestamp"], NOW_MS / 1000);
}

TEST_F(StatsAndSharesTest, WithoutAStatsEndpointNothingIsQueuedButTheFlatCopyIsKept) {
    CallsMap::AWS_INIT_ENDPOINT = "https://aws.example.test/init";
    // Seeds both groups empty, so an item added by mistake would show up at the check below.
    record()["stats"] = json::array({{{"category", "appStats"}, {"items", json::array()}},
                                     {{"category", "userStats"}, {"items", json::array()}}});
    calls_.rateGame();
    EXPECT_TRUE(http_.sent().empty());
    EXPECT_TRUE(record()["stats"][0]["items"].empty());
    ASSERT_EQ(record()["awsStats"].size(), 1u);
    // In this list the type and guest mark sit directly on the record, without category groups
    // around them.
    EXPECT_EQ(record()["awsStats"][0]["type"], "rating");
    EXPECT_EQ(record()["awsStats"][0]["isGuest"], true);
}

TEST_F(StatsAndSharesTest, TheFlatListNeverOutgrowsItsLimit) {
    CallsMap::AWS_INIT_ENDPOINT = "https://aws.example.test/init";
    // Adds five more than the limit, t0 onwards. Dropping t0 to t4 leaves exactly MAX_AWS_STATS
    // records with t5 in front.
    for (std::size_t i = 0; i < CallsMap::MAX_AWS_STATS + 5; ++i) {
        calls_.addAWSStatsEvent("t" + std::to_string(i), json::object());
    }
    ASSERT_EQ(record()["awsStats"].size(), CallsMap::MAX_AWS_STATS);
    EXPECT_EQ(record()["awsStats"][0]["type"], "t5") << "the oldest records go first";
}

TEST_F(StatsAndSharesTest, WithoutTheRatingExtensionNothingHappens) {
    // The rating prompt now reports that it could not open. The stats endpoint is still set, so
    // the missing record is due to that answer alone.
    rateSupported_ = false;
    CallsMap::STATS_ENDPOINT = "https://stats.example.test/s";
    calls_.rateGame();
    EXPECT_TRUE(http_.sent().empty());
    EXPECT_FALSE(record().contains("stats"));
}

TEST_F(StatsAndSharesTest, AGuestsShareOpensTheConnectPromptAndAConnectedShareWaitsForPermission) {
    // The player is not connected yet, so this share brings up the prompt and is dropped, not kept
    // for after the connection.
    calls_.shareWinDuel(100);
    EXPECT_EQ(prompts_, 1);
    EXPECT_TRUE(calls_.pendingShares().empty());

    connected_ = true;
    calls_.shareReachLevel(7);
    // Replaces the pending level share, so the one left points to the location address. Both
    // shares still asked for the permission, hence two entries below.
    calls_.shareUnlockCity(2);
    ASSERT_EQ(calls_.pendingShares().size(), 1u) << "only the latest share is pending";
    EXPECT_EQ(calls_.pendingShares()[0].endpoint,
              "https://api.example.test/service_og_post.php/location");
    EXPECT_EQ(permissionRequests_,
              (std::vector<std::string>{"publish_actions", "publish_actions"}));
    EXPECT_TRUE(http_.sent().empty()) << "a share was sent without the permission";

    // The granted permissions arrive as one comma-separated text. Finding publish_actions in it
    // sets the flag, saves it in the user record and sends the waiting share.
    calls_.permissionsCallback("public_profile,publish_actions");
    EXPECT_TRUE(calls_.hasPublishPermission());
    EXPECT_EQ(record()["hasPublishPermission"], true);
    ASSERT_EQ(http_.sent().size(), 1u);
    EXPECT_TRUE(calls_.pendingShares().empty());
}

TEST_F(StatsAndSharesTest, ContactMailCarriesTheNameBeforeTheUnderscoreAndTheDevice) {
    SetupMap::CONTACT_US_MAIL = "support@example.test";
    calls_.contactUs("Ada_Lovelace", "10001");
    // Without an underscore the whole name is used.
    calls_.contactUs("Bo", "10002");
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0], "mailto:support@example.test?subject=" +
                              platform::http::urlEncode(
                                  "Mobile App feedback from Ada (10001) [Android, Maker M1]"));
    // Percent-encoding works character by character, so the encoded fragment can be searched for
    // inside the encoded subject.
    EXPECT_NE(opened_[1].find(platform::http::urlEncode("from Bo (10002)")), std::string::npos);
}

TEST_F(StatsAndSharesTest, AFunnelStepIsRememberedEvenWhenNothingIsSent) {
    // No funnel endpoint is set yet, so nothing goes out, but the step counts as taken. Repeating
    // it after the endpoint is set therefore sends nothing either.
    calls_.funnel("loadingStart");
    CallsMap::FUNNEL_ENDPOINT = "https://funnel.example.test";
    calls_.funnel("loadingStart");
    EXPECT_TRUE(http_.sent().empty());
    // A step not seen before is sent, with its name as a path segment after the endpoint.
    calls_.funnel("initServiceStart");
    ASSERT_EQ(http_.sent().size(), 1u);
    EXPECT_EQ(http_.last()->request.url,
              "https://funnel.example.test/initServiceStart/zivavozuraz");
}

}  // namespace
}  // namespace services::web
