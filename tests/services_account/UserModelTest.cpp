/*
 * Tests the account on its own, with in-memory stores and fakes for the HTTP client and the social
 * extension. A test starts a login, then plays the extension's or the web API's answer by hand,
 * and checks the order of the events, the calls to the hooks and what was stored. Since the
 * answers come from the test, it can also look at the state between two steps, such as a merge
 * that has been sent but not answered. Time stands still at NOW_MS, so a token's expiry is exact
 * to the millisecond.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/context/SetupMap.h"
#include "frame/storage/StorageManager.h"
#include "platform/debug/Log.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/native/FakeSocialLogin.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/LocalStore.h"
#include "services/account/UserEvent.h"
#include "services/account/UserModel.h"
#include "services/web/CallsMap.h"

namespace services::account {
namespace {

using frame::context::SetupMap;
using frame::storage::StorageManager;
using platform::http::FakeHttpClient;
using platform::native::AccessToken;
using platform::native::FakeSocialLogin;
using platform::native::Profile;

// The account's clock always returns this value; expiry times in the tests are set relative to it.
constexpr std::int64_t NOW_MS = 1'700'000'000'000;

// An account on an in-memory store with a fake extension and a fake web
// API; it records the account's events and the init calls it asks for.
class UserModelTest : public testing::Test {
protected:
    // Puts the static settings into a known state and connects the parts. The order of the events
    // is kept, because several tests depend on which comes first.
    UserModelTest() {
        SetupMap::resetDefaults();
        SetupMap::SECRET_KEY = "0123456789abcdef0123456789abcdef";
        SetupMap::API_PATH = "https://api.example.test";
        for (const char* type :
             {UserEvent::USER_DO_LOGIN, UserEvent::USER_LOGIN, UserEvent::USER_LOGIN_FAILED,
              UserEvent::USER_LOGOUT, UserEvent::LOCALE_CHANGE}) {
            dispatcher_.addEventListener(
                type, [this](platform::mvc::Event& e) { events_.push_back(e.type()); });
        }
        web::CallsMapEnvironment environment;
        // user_ is still empty here. That works because the callbacks look it up when they are
        // called, by which time the account exists.
        environment.userId = [this] { return user_->userId(); };
        environment.token = [this] { return user_->token(); };
        calls_.setEnvironment(environment);
        user_ = std::make_unique<UserModel>(dispatcher_, storage_, calls_, &social_,
                                            [] { return NOW_MS; });
        // Counters and a list replace the loader, so a test sees that an init was asked for
        // without one being run.
        UserModelHooks hooks;
        hooks.loadInitEndpoint = [this] { ++initCalls_; };
        hooks.clearFBData = [this] { ++clearFBData_; };
        hooks.mobileMerge = [this](const std::string& guest) { mergeRecords_.push_back(guest); };
        user_->setHooks(hooks);
    }
    // The settings are static, so they are put back for whatever test runs next in this process.
    ~UserModelTest() override { SetupMap::resetDefaults(); }

    // Sets up the state of a registered guest, an active id plus the guest flag, without a web
    // call.
    void becomeGuest(const std::string& guestId) {
        user_->setFacebookId(guestId);
        storage_.setIsRegisteredGuest(true);
    }
    // Expires 3,600,000 ms, one hour, after the fixed time and so counts as valid throughout a
    // test.
    AccessToken token(const std::string& userId, const std::string& text) {
        return AccessToken{text, userId, NOW_MS + 3'600'000};
    }
    // Copies the latest request's form into a map for lookup by name; a field that was not sent
    // reads as an empty string.
    std::map<std::string, std::string> lastFields() {
        EXPECT_NE(http_.last(), nullptr);
        return {http_.last()->request.form.begin(), http_.last()->request.form.end()};
    }
    using Events = std::vector<std::string>;

    platform::mvc::EventDispatcher dispatcher_;
    // Kept here as well as in storage_, so a test can read the credentials directly. It is
    // declared before storage_, whose initializer uses it.
    std::shared_ptr<platform::store::CredentialStore> credentials_ =
        platform::store::CredentialStore::openInMemory();
    StorageManager storage_{"com.tarnwell.vm.mob.0001", platform::store::LocalStore::openInMemory(),
                            credentials_};
    FakeHttpClient http_;
    web::CallsMap calls_{http_};
    FakeSocialLogin social_;
    std::unique_ptr<UserModel> user_;
    Events events_;
    int initCalls_ = 0;
    int clearFBData_ = 0;
    std::vector<std::string> mergeRecords_;
};

// With no guest to merge, the granted login leads straight to USER_LOGIN and one init.
TEST_F(UserModelTest, APlayerWhoWasNeverAGuestLogsInWithoutAMerge) {
    user_->startFacebookAPI();
    user_->loginUser();
    ASSERT_EQ(social_.loginPermissions.size(), 1u);
    EXPECT_EQ(social_.loginPermissions[0],
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));

    social_.grantLogin(token("10001", "tok-a"));
    EXPECT_EQ(events_, (Events{"userDoLogin", "userLogin"}));
    EXPECT_EQ(initCalls_, 1);
    EXPECT_TRUE(http_.sent().empty()) << "no merge call for a player who was never a guest";
    EXPECT_EQ(user_->userId(), "10001");
    EXPECT_EQ(storage_.activeUser(), "10001");
    // loginUser marks the login as explicit, and its success takes the mark away again.
    EXPECT_FALSE(user_->isExplicit());
}

// The merge stands between the granted login and USER_LOGIN: until its answer is in, neither the
// login event nor the init may happen.
TEST_F(UserModelTest, ARegisteredGuestIsMergedIntoTheSocialAccount) {
    becomeGuest("900000001");
    user_->startFacebookAPI();
    user_->loginUser();
    social_.grantLogin(token("10001", "tok-a"));

    // The merge is sent but unanswered at this point, so only the first event has been raised.
    EXPECT_EQ(events_, (Events{"userDoLogin"}));
    ASSERT_EQ(http_.sent().size(), 1u);
    EXPECT_EQ(http_.last()->request.url, "https://api.example.test/mergeGuestToFb");
    auto fields = lastFields();
    EXPECT_EQ(fields["userId"], "10001");
    EXPECT_EQ(fields["guestId"], "900000001");
    // The hook is given the guest's id before the answer is known.
    EXPECT_EQ(mergeRecords_, (std::vector<std::string>{"900000001"}));

    // 700 is the answer that completes the merge; it clears the guest flag and lets login and init
    // go ahead.
    http_.replyOk(http_.last()->id, "{\"mergeStatus\":700}");
    EXPECT_EQ(events_, (Events{"userDoLogin", "userLogin"}));
    EXPECT_EQ(initCalls_, 1);
    EXPECT_FALSE(storage_.isRegisteredGuest());
    EXPECT_EQ(user_->userId(), "10001");
}

// A refusal, an unreadable body and a network error must all end alike, with the guest restored as
// the active user and no init.
TEST_F(UserModelTest, AFailedMergeKeepsTheGuest) {
    struct Case {
        const char* name;
        std::function<void(FakeHttpClient&)> answer;
    };
    std::vector<Case> cases{
        {"refused", [](FakeHttpClient& h) { h.replyOk(h.last()->id, "{\"mergeStatus\":701}"); }},
        {"not JSON", [](FakeHttpClient& h) { h.replyOk(h.last()->id, "<html>"); }},
        {"network",
         [](FakeHttpClient& h) { h.fail(h.last()->id, platform::http::HttpError::Timeout); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one fixture, so events, init count, token and guest are set back each
        // time; otherwise a round would be judged by what the one before it left.
        events_.clear();
        initCalls_ = 0;
        social_.accessToken.reset();
        becomeGuest("900000001");
        // A value in the guest's own record; reading it back below shows that the record is still
        // there and is again the active one.
        storage_.userData()["locale"] = "de_DE";
        user_->startFacebookAPI();
        user_->loginUser();
        social_.grantLogin(token("10001", "tok-a"));
        c.answer(http_);

        EXPECT_EQ(events_, (Events{"userDoLogin", "userLoginFailed", "userLogout"}));
        EXPECT_TRUE(storage_.isRegisteredGuest());
        EXPECT_EQ(user_->userId(), "900000001") << "the guest's id was lost";
        EXPECT_EQ(storage_.activeUser(), "900000001");
        EXPECT_EQ(storage_.userData().value("locale", ""), "de_DE")
            << "the guest's record was lost";
        EXPECT_FALSE(user_->token().has_value());
        EXPECT_EQ(initCalls_, 0);
    }
}

// The same kind of failure has two outcomes. After loginUser the player asked for it, so a logout
// follows and no init; without it only the failure is announced and the init runs, so that the
// game can go on.
TEST_F(UserModelTest, ACancelledExplicitLoginLogsOutAndAFailedAutoLoginOnlyFails) {
    user_->startFacebookAPI();
    user_->loginUser();
    social_.cancelLogin();
    EXPECT_EQ(events_, (Events{"userLoginFailed", "userLogout"}));
    EXPECT_EQ(initCalls_, 0);

    events_.clear();
    // No loginUser comes before this one, and the cancelled login has already used up the explicit
    // mark, so it counts as an automatic login.
    social_.failLogin("network");
    EXPECT_EQ(events_, (Events{"userLoginFailed"}));
    EXPECT_EQ(initCalls_, 1) << "a silent failure runs the init call again";
    // Only the events were cleared in between, so this counts one call for each of the two
    // failures.
    EXPECT_EQ(clearFBData_, 2);
}

// An authentication token comes without an access token to name the user, so the id is taken from
// the notice's profile or, when there is none, from the stored active user.
TEST_F(UserModelTest, AnAuthenticationTokenLogsInTheNoticesProfileOrTheStoredUser) {
    user_->startFacebookAPI();
    social_.authenticationToken = "auth-1";
    EXPECT_TRUE(user_->isFacebookAuthenticated());
    user_->onFBLoggedIn(Profile{std::string("30003"), "Tess"});
    EXPECT_EQ(user_->userId(), "30003");
    EXPECT_EQ(user_->token(), std::optional<std::string>("auth-1"));

    storage_.setActiveUser("40004");
    user_->onFBLoggedIn();
    EXPECT_EQ(user_->userId(), "40004");
}

// Tries both sides of the limit: one millisecond before the fixed time is expired, one after it is
// valid. Without a supported extension even the valid token does not count.
TEST_F(UserModelTest, AnExpiredAccessTokenIsNotAnAuthentication) {
    social_.accessToken = AccessToken{"old", "10001", NOW_MS - 1};
    EXPECT_FALSE(user_->isFacebookAuthenticated());
    social_.accessToken->expiresMs = NOW_MS + 1;
    EXPECT_TRUE(user_->isFacebookAuthenticated());
    social_.supported = false;
    EXPECT_FALSE(user_->isFacebookAuthenticated());
}

// The account must not hold on to the token it saw at the start: the extension's token changes
// without any notice, and the next read has to return the new one.
TEST_F(UserModelTest, TheTokenFollowsTheExtensionsRenewals) {
    social_.accessToken = token("10001", "tok-a");
    user_->startFacebookAPI();
    EXPECT_EQ(user_->token(), std::optional<std::string>("tok-a"));
    social_.accessToken->token = "tok-b";
    EXPECT_EQ(user_->token(), std::optional<std::string>("tok-b"));
}

TEST_F(UserModelTest, ExplicitLogoutRaisesLogoutAndAProfileDroppedByTheExtensionRunsInitAgain) {
    social_.accessToken = token("10001", "tok-a");
    user_->setFacebookId("10001");
    user_->startFacebookAPI();
    user_->logoutUser();
    EXPECT_EQ(social_.logoutCount, 1);
    // The dropped profile is the expected result of the logout above. Both steps together give one
    // USER_LOGOUT, not two.
    social_.dropProfile();
    EXPECT_EQ(events_, (Events{"userLogout"}));
    EXPECT_EQ(user_->userId(), "10001") << "the id stays after a logout";
    EXPECT_FALSE(user_->token().has_value());

    // Now a session is set up again and the profile vanishes without logoutUser. That is no logout
    // by the player: no event is raised and the init runs.
    events_.clear();
    user_->setToken("tok-c");
    social_.accessToken = token("10001", "tok-c");
    social_.dropProfile();
    EXPECT_TRUE(events_.empty());
    // The count was not reset, so it also shows that the explicit logout ran no init.
    EXPECT_EQ(initCalls_, 1);
}

TEST_F(UserModelTest, LocaleChangesAreStoredAndAnnouncedOnce) {
    std::vector<std::string> applied;
    // Replaces the fixture's hooks, leaving the others unset; a locale change has to work without
    // them.
    UserModelHooks hooks;
    hooks.applyLocale = [&](const std::string& locale) { applied.push_back(locale); };
    user_->setHooks(hooks);
    user_->setLocale("fr_FR");
    // Setting the same locale again is no change, so neither the event nor the hook may come a
    // second time.
    user_->setLocale("fr_FR");
    EXPECT_EQ(events_, (Events{"localeChange"}));
    EXPECT_EQ(applied, (std::vector<std::string>{"fr_FR"}));
    EXPECT_EQ(storage_.userData().value("locale", ""), "fr_FR");
}

// The empty id takes effect for the running account only; the store keeps 10001 as the last known
// user.
TEST_F(UserModelTest, AnEmptyIdDoesNotChangeTheStoredActiveUser) {
    user_->setFacebookId("10001");
    user_->setFacebookId("");
    EXPECT_EQ(user_->userId(), "");
    EXPECT_EQ(storage_.activeUser(), "10001");
}

// The credentials used here all start with "secret-", so one search for that prefix finds any of
// them in the record or the log.
TEST_F(UserModelTest, TokenAndPasswordGoToTheCredentialStoreAndNeverToTheLog) {
    platform::debug::LogCapture log;
    user_->setFacebookId("10001");
    user_->setToken("secret-token-1");
    user_->setPassword("secret-password-1");
    // Writes out what is pending before the stores are examined.
    storage_.flushData();
    EXPECT_EQ(credentials_->get("10001", StorageManager::TOKEN),
              std::optional<std::string>("secret-token-1"));
    EXPECT_EQ(credentials_->get("10001", StorageManager::PASSWORD),
              std::optional<std::string>("secret-password-1"));
    std::string plain = storage_.data().dump();
    EXPECT_EQ(plain.find("secret-"), std::string::npos) << "a credential in the plain record";

    user_->startFacebookAPI();
    becomeGuest("900000001");
    social_.grantLogin(token("10001", "secret-token-2"));
    // A merge status other than 700 takes the failure path, so the log is checked after a failed
    // login too.
    http_.replyOk(http_.last()->id, "{\"mergeStatus\":9}");
    EXPECT_FALSE(log.contains("secret-")) << "a credential reached the log";
}

// A guest who asks for the social login on a device without the extension
// stays a guest: no failure sends them back to the login choice.
TEST_F(UserModelTest, WithoutASupportedExtensionAnExplicitLoginOnlyMarksItExplicit) {
    social_.supported = false;
    user_->startFacebookAPI();
    user_->loginUser();
    EXPECT_TRUE(social_.loginPermissions.empty());
    EXPECT_EQ(social_.initializeCount, 0);
    // No answer will come from the extension, so nothing clears the mark; the logout below leaves
    // it in place too.
    EXPECT_TRUE(user_->isExplicit());
    // The message is evaluated only if the check fails, that is, when there is a first event to
    // show.
    EXPECT_TRUE(events_.empty()) << "a notice followed: " << events_.front();
    user_->logoutUser();
    EXPECT_TRUE(user_->isExplicit());
    EXPECT_TRUE(events_.empty()) << "a notice followed the logout: " << events_.front();
}

}  // namespace
}  // namespace services::account
