/*
 * Checks the requests that CallsMap builds by sending them into a FakeHttpClient and reading back
 * address, method and form fields. Player data comes from the callbacks of a CallsMapEnvironment,
 * while the key, base address, platform and build type come from static SetupMap fields. Expected
 * signatures are recomputed here with Md5 from the same parts in the same order. The static
 * settings and endpoints are shared by the tests, so the fixture resets them before and after each
 * one.
 */
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "frame/context/SetupMap.h"
#include "frame/core/utils/LogUtil.h"
#include "platform/codec/Md5.h"
#include "platform/debug/Log.h"
#include "platform/http/FakeHttpClient.h"
#include "services/web/CallsMap.h"

namespace services::web {
namespace {

using frame::context::SetupMap;
using platform::codec::Md5;
using platform::http::FakeHttpClient;

// A development value of the shape the settings file holds.
const std::string KEY = "0123456789abcdef0123456789abcdef";

// Copies the form into a map, so field order is not checked and the result stays valid after
// further calls. operator[] on it yields "" for an absent name, so tests that care about presence
// use count() or compare the whole map.
std::map<std::string, std::string> fieldsOf(const FakeHttpClient::Sent& sent) {
    return {sent.request.form.begin(), sent.request.form.end()};
}

// Starts from a default environment and lets the caller fill in what the test needs; callbacks
// left out keep their defaults.
CallsMapEnvironment with(const std::function<void(CallsMapEnvironment&)>& fill) {
    CallsMapEnvironment environment;
    fill(environment);
    return environment;
}

class CallsMapTest : public testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, otherwise it would wipe the values assigned below it.
        SetupMap::resetDefaults();
        SetupMap::SECRET_KEY = KEY;
        SetupMap::API_PATH = "https://api.example.test/game";
        SetupMap::PLATFORM = "Android";
        CallsMap::resetEndpoints();
        calls_.setEnvironment(environment_);
    }
    void TearDown() override {
        SetupMap::resetDefaults();
        CallsMap::resetEndpoints();
    }
    // Replaces the whole environment and does not merge, so callbacks from an earlier use() in the
    // same test are gone.
    void use(CallsMapEnvironment environment) {
        environment_ = std::move(environment);
        calls_.setEnvironment(environment_);
    }
    // Gives the newest request, so it has to be called again after each further call.
    const FakeHttpClient::Sent& last() {
        EXPECT_NE(http_.last(), nullptr) << "no request was sent";
        return *http_.last();
    }

    FakeHttpClient http_;
    // Holds on to http_ for its later calls, so the client is declared before it and outlives it.
    CallsMap calls_{http_};
    CallsMapEnvironment environment_;
};

TEST_F(CallsMapTest, InitSignsUserIdTokenAndKey) {
    use(with([&](CallsMapEnvironment& e) {
        e.userId = [] { return std::string("10001"); };
        e.token = [] { return std::optional<std::string>("tok-1"); };
        e.os = [] { return std::string("Linux"); };
        e.manufacturer = [] { return std::string("Maker"); };
        e.model = [] { return std::string("M1"); };
    }));
    calls_.initMobi(nullptr, nullptr);

    EXPECT_EQ(last().request.url, "https://api.example.test/game/initMobi");
    EXPECT_EQ(last().request.method, platform::http::Method::Post);
    auto fields = fieldsOf(last());
    EXPECT_EQ(fields["userId"], "10001");
    EXPECT_EQ(fields["token"], "tok-1");
    // The parts are joined without separators: user id, token, then key, so the signed text begins
    // "10001tok-1".
    EXPECT_EQ(fields["hash"], Md5::hex("10001tok-1" + KEY));
    EXPECT_EQ(fields["platform"], "android");
    EXPECT_EQ(fields["ver"], "v1.9.41");
    EXPECT_EQ(fields["os"], "Linux");
    EXPECT_EQ(fields["manufacturer"], "Maker");
    EXPECT_EQ(fields["model"], "M1");
}

// An empty optional becomes the four letters null in both the field and the signed text. The two
// must agree, since the hash is built from "10001null" plus the key; getFBData follows the same
// rule.
TEST_F(CallsMapTest, AbsentTokenIsSentAndSignedAsNull) {
    use(with([&](CallsMapEnvironment& e) { e.userId = [] { return std::string("10001"); }; }));
    calls_.initMobi(nullptr, nullptr);
    auto fields = fieldsOf(last());
    EXPECT_EQ(fields["token"], "null");
    EXPECT_EQ(fields["hash"], Md5::hex("10001null" + KEY));

    calls_.getFBData(nullptr);
    fields = fieldsOf(last());
    EXPECT_EQ(last().request.url, "https://api.example.test/game/getFBData");
    EXPECT_EQ(fields["hash"], Md5::hex("10001null" + KEY));
}

TEST_F(CallsMapTest, GuestInitOfAnUnidentifiedPlayerSendsNoIdAndSignsTheKeyAlone) {
    // Overrides the fixture's Android setting. The hardware address is supplied below on purpose,
    // so an empty mac field shows that it was held back and not merely unknown.
    SetupMap::PLATFORM = "iOS";
    SetupMap::SKIP_MAC_SENDING = true;
    use(with([&](CallsMapEnvironment& e) {
        e.userId = [] { return std::string("unidentified"); };
        e.macAddress = [] { return std::string("aa:bb:cc:dd:ee:ff"); };
    }));
    calls_.initMobiGuest(nullptr, nullptr);

    EXPECT_EQ(last().request.url, "https://api.example.test/game/initMobiGuest");
    auto fields = fieldsOf(last());
    // The placeholder id "unidentified" is turned into an empty field.
    EXPECT_EQ(fields["userId"], "");
    EXPECT_EQ(fields["hash"], Md5::hex(KEY));
    EXPECT_EQ(fields["mac"], "") << "iOS never sends the hardware address";
    EXPECT_EQ(fields["platform"], "ios");
    // Uses count() because reading fields["token"] would insert an empty entry and could not tell
    // absent from empty.
    EXPECT_EQ(fields.count("token"), 0u);
}

TEST_F(CallsMapTest, GuestInitOffIOSSendsTheHardwareAddressAndTheGuestId) {
    use(with([&](CallsMapEnvironment& e) {
        e.userId = [] { return std::string("900000001"); };
        e.macAddress = [] { return std::string("aa:bb:cc:dd:ee:ff"); };
    }));
    calls_.initMobiGuest(nullptr, nullptr);
    auto fields = fieldsOf(last());
    EXPECT_EQ(fields["userId"], "900000001");
    EXPECT_EQ(fields["mac"], "aa:bb:cc:dd:ee:ff");
    // The guest id is sent but does not enter the signed text, so the hash equals that of a player
    // without an id.
    EXPECT_EQ(fields["hash"], Md5::hex(KEY));
}

TEST_F(CallsMapTest, MergeCarriesTheSocialIdAndTheFormerGuest) {
    use(with([&](CallsMapEnvironment& e) {
        e.userId = [] { return std::string("20002"); };
        e.token = [] { return std::optional<std::string>("tok-2"); };
    }));
    calls_.mergeGuestToFB("900000001", "guest-services-password", nullptr, nullptr);
    // The path ends in "Fb" although the method name ends in "FB"; URL paths are case-sensitive,
    // so the spelling matters.
    EXPECT_EQ(last().request.url, "https://api.example.test/game/mergeGuestToFb");
    auto fields = fieldsOf(last());
    EXPECT_EQ(fields["userId"], "20002");
    EXPECT_EQ(fields["guestId"], "900000001");
    EXPECT_EQ(fields["token"], "tok-2");
    // Signed like the normal init, over the social id and token. The former guest's id and
    // password travel as plain fields outside the hash.
    EXPECT_EQ(fields["hash"], Md5::hex("20002tok-2" + KEY));
    EXPECT_EQ(fields["platform"], "android");
    EXPECT_EQ(fields["guestPassword"], "guest-services-password");
}

// Runs one iOS and one Android purchase through the same checks. The platform argument, not
// SetupMap::PLATFORM, picks the path: the setting stays Android throughout, yet the first case
// goes to the iOS address.
TEST_F(CallsMapTest, PurchaseVerificationSignsAndFlagsSandboxAndGuest) {
    struct Case {
        std::string platform;
        bool guest;
        std::string path;
        std::string signature;
    };
    // Both cases pass "sig" as the signature, but the iOS request is expected to carry an empty
    // one.
    for (const Case& c : {Case{"iOS", true, "/verifyiOSPayments", ""},
                          Case{"Android", false, "/verifyAndroidPayments", "sig"}}) {
        use(with([&](CallsMapEnvironment& e) {
            e.userId = [] { return std::string("20002"); };
            // Captures the flag by value because the callback is stored in the environment and can
            // outlive this loop's case.
            e.isRegisteredGuest = [guest = c.guest] { return guest; };
        }));
        calls_.verifyPayment({"1005", "EUR"}, {"order-7", "receipt-text", "sig"}, c.platform,
                             nullptr, nullptr);
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(last().request.url, "https://api.example.test/game" + c.path);
        auto fields = fieldsOf(last());
        EXPECT_EQ(fields["sandbox"], "true") << "a development build verifies in the sandbox";
        EXPECT_EQ(fields["isGuest"], c.guest ? "true" : "false");
        EXPECT_EQ(fields["signature"], c.signature);
        EXPECT_EQ(fields["platform"], c.platform) << "the store's own text, unchanged";
        EXPECT_EQ(fields["currency"], "EUR");
        EXPECT_EQ(fields["packageId"], "1005");
        // Here the key stands in the middle: user id, key, platform text, order id, package id.
        // The platform keeps its capitals, so lower-casing it as the init calls do would change
        // the hash.
        EXPECT_EQ(fields["hash"], Md5::hex("20002" + KEY + c.platform + "order-7" + "1005"));
    }
}

TEST_F(CallsMapTest, ProductionBuildVerifiesOutsideTheSandbox) {
    // Changes a static setting; TearDown restores the default for the next test.
    SetupMap::IS_PRODUCTION = true;
    calls_.verifyPayment({"1005", "EUR"}, {"o", "r", "s"}, "Android", nullptr, nullptr);
    EXPECT_EQ(fieldsOf(last())["sandbox"], "false");
}

TEST_F(CallsMapTest, LocaleChangeIsUnsignedAndSaysWhetherThePlayerIsAGuest) {
    use(with([&](CallsMapEnvironment& e) {
        e.userId = [] { return std::string("20002"); };
        e.isFBConnected = [] { return true; };
    }));
    calls_.changeLocale("de", "DE");
    auto fields = fieldsOf(last());
    // Comparing the complete map proves that no hash, token or other field is added. The player's
    // id is called uid here, and a connected player gives is_guest "false".
    EXPECT_EQ(
        fields,
        (std::map<std::string, std::string>{
            {"uid", "20002"}, {"is_guest", "false"}, {"lang_code", "de"}, {"country", "DE"}}));
}

TEST_F(CallsMapTest, TheSecretKeyIsNeverSentNorLogged) {
    // Has to exist before the calls, so that it captures what they log.
    platform::debug::LogCapture log;
    use(with([&](CallsMapEnvironment& e) { e.userId = [] { return std::string("1"); }; }));
    calls_.initMobi(nullptr, nullptr);
    calls_.initMobiGuest(nullptr, nullptr);
    calls_.mergeGuestToFB("g", "pw", nullptr, nullptr);
    calls_.verifyPayment({"1", "EUR"}, {"o", "r", "s"}, "Android", nullptr, nullptr);
    for (const auto& sent : http_.sent()) {
        EXPECT_EQ(sent.request.url.find(KEY), std::string::npos);
        for (const auto& [name, value] : sent.request.form) {
            EXPECT_EQ(value.find(KEY), std::string::npos) << name << " carries the secret key";
        }
        // Failing each request runs the error path too, so whatever it logs is in the capture when
        // the lines are examined below. The null callbacks must be tolerated on this path.
        http_.fail(sent.id, platform::http::HttpError::Network);
    }
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find(KEY), std::string::npos) << line.message;
    }
}

// Names are simply lower-cased, unknown ones included (OtherOS gives otheros); Amazon is the
// exception. The text is derived from SetupMap::PLATFORM at each call, so the loop can change it
// in between.
TEST_F(CallsMapTest, PlatformTextIsLowerCaseAndAmazonIsAws) {
    for (auto [platform, text] : std::map<std::string, std::string>{
             {"iOS", "ios"}, {"Android", "android"}, {"OtherOS", "otheros"}, {"Amazon", "aws"}}) {
        SetupMap::PLATFORM = platform;
        EXPECT_EQ(CallsMap::platformText(), text);
    }
}

TEST_F(CallsMapTest, WithoutABaseAddressACallFailsAtOnce) {
    SetupMap::API_PATH.reset();
    bool failed = false;
    calls_.initMobi(nullptr, [&] { failed = true; });
    // No reply is simulated, so the error callback must have run inside initMobi itself.
    EXPECT_TRUE(failed);
    EXPECT_TRUE(http_.sent().empty());
}

TEST_F(CallsMapTest, EndpointsOfTheInitReplyAreTakenOnlyWhenSafe) {
    // Maps reply keys to static fields whose names differ, such as xPromoStatEp to
    // CROSS_PROMO_STATS_ENDPOINT. Https is accepted, plain http is accepted for the loopback
    // address, and a refused value leaves its field empty.
    CallsMap::setEndpoints({{"mobileStatsEndpoint", "https://stats.example.test/s"},
                            {"awsRelayEndpoint", "http://127.0.0.1:9000/relay"},
                            {"awsLBRelayEndpoint", "http://stats.example.test/lb"},
                            {"xPromoStatEp", "file:///etc/passwd"},
                            {"isBrowserAWSCompat", true}});
    EXPECT_EQ(CallsMap::STATS_ENDPOINT, "https://stats.example.test/s");
    EXPECT_EQ(CallsMap::AWS_RELAY_ENDPOINT, "http://127.0.0.1:9000/relay");
    EXPECT_EQ(CallsMap::AWS_LB_RELAY_ENDPOINT, "") << "plain http off loopback is refused";
    EXPECT_EQ(CallsMap::CROSS_PROMO_STATS_ENDPOINT, "") << "a local file is refused";
    EXPECT_TRUE(CallsMap::IS_BROWSER_AWS_COMPAT);

    // The second reply holds one key, and its value is a string and not a boolean.
    CallsMap::setEndpoints({{"isBrowserAWSCompat", "true"}});
    EXPECT_EQ(CallsMap::STATS_ENDPOINT, "")
        << "a key missing from the next reply empties its field";
    EXPECT_EQ(CallsMap::AWS_RELAY_ENDPOINT, "");
    EXPECT_FALSE(CallsMap::IS_BROWSER_AWS_COMPAT) << "only the boolean true counts";
}

TEST_F(CallsMapTest, TheRemoteErrorLogPostsThroughTheCatalogueUntilItGoes) {
    using frame::core::utils::LogUtil;
    // LogUtil's settings are static and outside the fixture's reset, so the test clears them
    // itself at both ends.
    LogUtil::reset();
    LogUtil::REMOTE_LOGGING_ENDPOINT = "https://log.example.test/errors";
    {
        // A separate CallsMap in its own scope, so it can be destroyed while the HTTP client stays
        // alive to show whether anything more is sent.
        CallsMap calls(http_);
        calls.installRemoteLogSender();
        LogUtil::logRemotely({{"code", 9001}}, "10001", frame::core::utils::Mobile::Yes);
        ASSERT_EQ(http_.sent().size(), 1u);
        EXPECT_EQ(http_.last()->request.url, "https://log.example.test/errors");
        auto fields = fieldsOf(*http_.last());
        EXPECT_EQ(fields["userId"], "10001");
        EXPECT_EQ(fields.count("log"), 1u);
    }
    // The sender installed in LogUtil outlives the scope above, so it must notice that its
    // CallsMap is gone and send nothing. The count therefore stays at one.
    LogUtil::logRemotely({{"code", 9001}}, "10001", frame::core::utils::Mobile::Yes);
    EXPECT_EQ(http_.sent().size(), 1u) << "a record went through a catalogue that is gone";
    LogUtil::reset();
}

}  // namespace
}  // namespace services::web
