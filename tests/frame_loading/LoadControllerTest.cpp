#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/context/SetupMap.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/loading/LoadController.h"
#include "frame/storage/StorageManager.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/native/FakeSocialLogin.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/LocalStore.h"
#include "platform_store/TempDir.h"
#include "services/account/UserEvent.h"
#include "services/account/UserModel.h"
#include "services/web/CallsMap.h"

namespace frame::loading {
namespace {

using context::SetupMap;
using nlohmann::json;
using platform::http::FakeHttpClient;
using services::account::UserEvent;
using services::web::CallsMap;

const std::string REPLY = R"({
  "assetPath": "https://cdn.example.test/assets/", "dataRev": 7, "servicesHash": "pw-1",
  "locale": "de_DE", "gameServers": ["127.0.0.1:9933", "bad host:1"],
  "mobileStatsEndpoint": "https://stats.example.test/s", "loggingEndpoint": "http://evil.example.test/log",
  "connectionPing": 0, "connectionTimeout": 9, "firstRun": "false", "isBuyer": true, "fbid": "10001"
})";

class LoadControllerTest : public testing::Test {
protected:
    LoadControllerTest() {
        SetupMap::resetDefaults();
        SetupMap::SECRET_KEY = "0123456789abcdef0123456789abcdef";
        CallsMap::resetEndpoints();
        LoadController::resetStatics();
        core::utils::LogUtil::REMOTE_LOGGING_ENDPOINT.clear();
        writeConfig(
            R"({"apiPath": "https://api.example.test", "contactUsMail": "a@b.test", "dataRev": 1})");
        dispatcher_.addEventListener(UserEvent::USER_LOADED,
                                     [this](platform::mvc::Event&) { ++loaded_; });
        services::web::CallsMapEnvironment environment;
        environment.userId = [this] { return user_.userId(); };
        environment.token = [this] { return user_.token(); };
        calls_.setEnvironment(environment);
    }
    ~LoadControllerTest() override {
        SetupMap::resetDefaults();
        CallsMap::resetEndpoints();
        LoadController::resetStatics();
    }

    void writeConfig(const std::string& text) { std::ofstream(dir_ / "config.json") << text; }
    LoadController& controller() {
        if (!controller_) {
            LoadControllerSetup setup;
            setup.configPath = dir_ / "config.json";
            setup.apiPathOverride = [] { return std::optional<std::string>(); };
            setup.dispatcher = &dispatcher_;
            setup.storage = &storage_;
            setup.user = &user_;
            setup.calls = &calls_;
            setup.timers = &timers_;
            setup.launchParamsSetter = [this](const json& reply) { handed_.push_back(reply); };
            setup.loadCrossPromotion = [this] { ++crossPromotions_; };
            setup.initUnavailable = [this] { ++unavailable_; };
            controller_ = std::make_unique<LoadController>(setup);
            controller_->setInitFinish([this] { ++initFinish_; });
            services::account::UserModelHooks hooks;
            hooks.loadInitEndpoint = [this] { controller_->loadInitEndpoint(); };
            hooks.clearFBData = [this] { controller_->clearFBData(); };
            user_.setHooks(hooks);
        }
        return *controller_;
    }
    void advance(std::int64_t ms) {
        clock_.advance(ms);
        timers_.runDue(clock_.nowMs());
    }
    std::map<std::string, std::string> lastFields() {
        return {http_.last()->request.form.begin(), http_.last()->request.form.end()};
    }

    test_support::TempDir dir_;
    platform::runtime::ManualClock clock_;
    platform::runtime::TimerQueue timers_{clock_};
    platform::mvc::EventDispatcher dispatcher_;
    storage::StorageManager storage_{"com.tarnwell.vm.mob.0001",
                                     platform::store::LocalStore::openInMemory(),
                                     platform::store::CredentialStore::openInMemory()};
    FakeHttpClient http_;
    CallsMap calls_{http_};
    platform::native::FakeSocialLogin social_;
    services::account::UserModel user_{dispatcher_, storage_, calls_, &social_,
                                       [] { return std::int64_t{1'700'000'000'000}; }};
    std::unique_ptr<LoadController> controller_;
    std::vector<json> handed_;
    int loaded_ = 0;
    int initFinish_ = 0;
    int crossPromotions_ = 0;
    int unavailable_ = 0;
};

TEST_F(LoadControllerTest, ThePackagedConfigurationIsAppliedAndItsRevisionStoredOnlyOnce) {
    controller().initLoadingChain();
    EXPECT_EQ(SetupMap::API_PATH, std::optional<std::string>("https://api.example.test"));
    EXPECT_EQ(SetupMap::CONTACT_US_MAIL, std::optional<std::string>("a@b.test"));
    EXPECT_EQ(storage_.soDataRev(), std::optional<std::string>("1|v1.9.41"));
    EXPECT_EQ(initFinish_, 1) << "the login choice is offered once the configuration is read";

    writeConfig(R"({"apiPath": "https://api.example.test", "dataRev": 2})");
    controller_.reset();
    controller().initLoadingChain();
    EXPECT_EQ(storage_.soDataRev(), std::optional<std::string>("1|v1.9.41"));
}

TEST_F(LoadControllerTest, TheRunCommandsAddressOverridesThePackagedOne) {
    LoadControllerSetup setup;
    setup.configPath = dir_ / "config.json";
    setup.apiPathOverride = [] { return std::optional<std::string>("http://127.0.0.1:4567/api"); };
    setup.user = &user_;
    setup.storage = &storage_;
    LoadController controller(setup);
    controller.initLoadingChain();
    EXPECT_EQ(SetupMap::API_PATH, std::optional<std::string>("http://127.0.0.1:4567/api"));
}

TEST_F(LoadControllerTest, TheInitReplyBecomesTheLaunchParametersAndTheAccountsSettings) {
    storage_.setActiveUser("10001");
    controller().initLoadingChain();
    controller().loadInitEndpoint();
    ASSERT_EQ(http_.last()->request.url, "https://api.example.test/initMobi");
    EXPECT_EQ(lastFields()["userId"], "10001");
    http_.replyOk(http_.last()->id, REPLY);

    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0]["servicesHash"], "pw-1");
    ASSERT_NE(controller().launchParams(), nullptr);
    EXPECT_FALSE(controller().launchParams()->firstRun);
    EXPECT_TRUE(controller().launchParams()->isBuyer);
    EXPECT_EQ(controller().launchParams()->fbid, "10001");
    EXPECT_EQ(LoadController::ASSET_PATH, "https://cdn.example.test/assets/");
    EXPECT_EQ(LoadController::ASSET_DATA_REV, "7");
    EXPECT_EQ(user_.password(), std::optional<std::string>("pw-1"));
    EXPECT_EQ(user_.locale(), "de_DE");
    EXPECT_EQ(storage_.soGateways(), (std::optional<std::vector<std::string>>{{"127.0.0.1:9933"}}));
    EXPECT_EQ(CallsMap::STATS_ENDPOINT, "https://stats.example.test/s");
    EXPECT_EQ(core::utils::LogUtil::REMOTE_LOGGING_ENDPOINT, "") << "plain http off loopback";
    EXPECT_EQ(SetupMap::CONNECTION_CHECK_PING, 10) << "0 keeps the setting";
    EXPECT_EQ(SetupMap::CONNECTION_CHECK_TIMEOUT, 9);
    EXPECT_EQ(loaded_, 1);

    advance(1999);
    EXPECT_EQ(crossPromotions_, 0);
    advance(1);
    EXPECT_EQ(crossPromotions_, 1);
}

TEST_F(LoadControllerTest, AGuestReplyMakesItsIdTheActiveUserAndARegisteredGuest) {
    controller().initLoadingChain();
    controller().loadInitEndpointGuest();
    EXPECT_TRUE(LoadController::ENTER_AS_GUEST);
    EXPECT_EQ(lastFields()["userId"], "") << "a first run has no id to send";
    json reply = json::parse(REPLY);
    reply["userId"] = "900000001";
    http_.replyOk(http_.last()->id, reply.dump());

    EXPECT_EQ(user_.userId(), "900000001");
    EXPECT_EQ(storage_.activeUser(), "900000001");
    EXPECT_TRUE(storage_.isRegisteredGuest());
    EXPECT_EQ(loaded_, 1);
}

TEST_F(LoadControllerTest, AGuestReplyWithoutAUsableIdIsAFailure) {
    controller().initLoadingChain();
    for (const char* id : {"", "../../etc", "a very long id with spaces"}) {
        controller().loadInitEndpointGuest();
        json reply = json::parse(REPLY);
        reply["userId"] = id;
        http_.replyOk(http_.last()->id, reply.dump());
        EXPECT_FALSE(storage_.isRegisteredGuest()) << id;
    }
    EXPECT_EQ(unavailable_, 3);
    EXPECT_EQ(loaded_, 0);
}

TEST_F(LoadControllerTest, AFailedInitFallsBackToTheStoredPasswordAndLocale) {
    struct Case {
        const char* name;
        std::function<void(FakeHttpClient&)> answer;
    };
    std::vector<Case> cases{
        {"HTTP 500", [](FakeHttpClient& h) { h.replyOk(h.last()->id, "{}", 500); }},
        {"not JSON", [](FakeHttpClient& h) { h.replyOk(h.last()->id, "<html>busy</html>"); }},
        {"time-out",
         [](FakeHttpClient& h) { h.fail(h.last()->id, platform::http::HttpError::Timeout); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage_.setActiveUser("10001");
        storage_.setUserCredential(storage::StorageManager::PASSWORD, "stored-pw");
        storage_.userData()["locale"] = "it_IT";
        unavailable_ = 0;
        loaded_ = 0;
        controller_.reset();
        controller().initLoadingChain();
        controller().loadInitEndpoint();
        c.answer(http_);
        EXPECT_EQ(user_.password(), std::optional<std::string>("stored-pw"));
        EXPECT_EQ(user_.locale(), "it_IT");
        EXPECT_EQ(unavailable_, 1) << "the player is not told that start-up cannot go on";
        EXPECT_EQ(loaded_, 0) << "online play would start without any game server";

        controller().retryInit();
        EXPECT_EQ(http_.last()->request.url, "https://api.example.test/initMobi");
        http_.replyOk(http_.last()->id, REPLY);
        EXPECT_EQ(loaded_, 1) << "a retry that succeeds announces the user";
    }
}

TEST_F(LoadControllerTest, AFailureAfterAnAppliedReplyAnnouncesTheUserWithTheDefaultLocale) {
    controller().initLoadingChain();
    controller().loadInitEndpoint();
    http_.replyOk(http_.last()->id, REPLY);
    storage_.setActiveUser("20002");
    controller().loadInitEndpoint();
    http_.fail(http_.last()->id, platform::http::HttpError::Network);
    EXPECT_EQ(loaded_, 2);
    EXPECT_EQ(user_.locale(), "en");
    EXPECT_EQ(unavailable_, 0);
}

TEST_F(LoadControllerTest, AStillAuthenticatedPlayerIsLoggedIn1500MsAfterTheChoice) {
    social_.accessToken = platform::native::AccessToken{"tok-a", "10001", 1'800'000'000'000};
    controller().initLoadingChain();
    advance(1499);
    EXPECT_TRUE(http_.sent().empty());
    advance(1);
    ASSERT_EQ(http_.sent().size(), 1u) << "no automatic login";
    EXPECT_EQ(http_.last()->request.url, "https://api.example.test/initMobi");
    EXPECT_EQ(lastFields()["token"], "tok-a");
}

TEST_F(LoadControllerTest, SocialDataIsFetchedOnlyForAConnectedPlayerAndMarkedWhenItArrives) {
    controller().initLoadingChain();
    controller().loadFBData();
    EXPECT_TRUE(http_.sent().empty());

    user_.setFacebookId("10001");
    user_.setToken("tok-a");
    controller().loadFBData();
    ASSERT_EQ(http_.last()->request.url, "https://api.example.test/getFBData");
    http_.replyOk(http_.last()->id, "not json");
    EXPECT_FALSE(controller().FBDataLoaded());
    controller().loadFBData();
    http_.replyOk(http_.last()->id, R"({"userQuery": {}})");
    EXPECT_TRUE(controller().FBDataLoaded());
    controller().clearFBData();
    EXPECT_FALSE(controller().FBDataLoaded());
}

}  // namespace
}  // namespace frame::loading
