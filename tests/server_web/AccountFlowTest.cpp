/*
 * Drives a complete client against a local web API server through guest starts, social logins,
 * merges and failed inits. A test typically presses the guest button or calls loginUser, pumps the
 * HTTP client until the expected account event has been counted, then compares the client's state
 * with the server's records and journal. Event counts add up over a client's life, so a second
 * load is awaited as a count of 2. Starting another client destroys the previous one but keeps its
 * folder, which is how a stored guest survives a restart.
 */
#include <algorithm>

#include "platform/debug/Log.h"
#include "server/common/Digest.h"
#include "server_web/WebFixture.h"

namespace server_web_test {
namespace {

using server::web::WebFault;
using services::account::UserEvent;

// The first init goes out with an empty userId and the server mints the id; the second sends the
// stored id back, so firstRun turns false.
TEST_F(WebFixture, AGuestStartMintsAnIdAndTheNextStartReusesIt) {
    Client& first = startClient();
    first.guestButton();
    ASSERT_TRUE(first.pumpUntil([&] { return first.count(UserEvent::USER_LOADED) == 1; }))
        << "the guest init never announced the user";
    // This has to be a copy, because the next startClient destroys the client that first refers
    // to.
    std::string guest = first.user.userId();
    EXPECT_NE(guest, "unidentified");
    EXPECT_TRUE(server_->isActiveGuest(guest));
    EXPECT_TRUE(first.storage.isRegisteredGuest());
    ASSERT_NE(first.loader->launchParams(), nullptr);
    EXPECT_EQ(first.loader->launchParams()->gameServers,
              (std::vector<std::string>{"127.0.0.1:9933"}));
    EXPECT_TRUE(first.loader->launchParams()->firstRun);
    EXPECT_EQ(first.user.password(), server_->servicesHashFor(guest));
    // The fixture resets the endpoints before each test, so this value shows that the init reply's
    // endpoints were applied.
    EXPECT_EQ(services::web::CallsMap::STATS_ENDPOINT, "http://127.0.0.1:9/stats");

    Client& second = startClient();
    EXPECT_EQ(second.user.userId(), guest) << "the stored guest is not the next start's user";
    second.guestButton();
    ASSERT_TRUE(second.pumpUntil([&] { return second.count(UserEvent::USER_LOADED) == 1; }));
    EXPECT_EQ(second.user.userId(), guest);
    EXPECT_FALSE(second.loader->launchParams()->firstRun);

    auto inits = journalOf("/initMobiGuest");
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0].fields["userId"], "");
    EXPECT_EQ(inits[1].fields["userId"], guest);
    for (const auto& entry : inits) {
        // hashValid is an optional, so this fails for a wrong hash and also for an entry that
        // carries no verdict.
        EXPECT_EQ(entry.hashValid, std::optional<bool>(true));
    }
}

// A guest is loaded first so that loginUser has something to merge. The merge answer leads to
// USER_LOGIN and then to an init as 10001, whose USER_LOADED is the second one.
TEST_F(WebFixture, AMergeAnswered700IsFollowedByAnInitAsTheSocialUser) {
    // Capturing starts before the client exists, so lines logged during its construction are
    // searched too.
    platform::debug::LogCapture log;
    Client& client = startClient();
    client.guestButton();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 1; }));
    std::string guest = client.user.userId();

    client.user.loginUser();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 2; }))
        << "no init followed the merge";
    EXPECT_EQ(client.count(UserEvent::USER_LOGIN), 1);
    EXPECT_EQ(client.user.userId(), "10001");
    EXPECT_FALSE(client.storage.isRegisteredGuest());
    EXPECT_EQ(client.user.password(), server_->servicesHashFor("10001"));
    EXPECT_FALSE(server_->isActiveGuest(guest)) << "the guest was not merged away";

    auto merges = journalOf("/mergeGuestToFb");
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].fields["userId"], "10001");
    EXPECT_EQ(merges[0].fields["guestId"], guest);
    // journalOf compares whole paths, so the guest's earlier /initMobiGuest call is not counted
    // here.
    auto inits = journalOf("/initMobi");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].fields["userId"], "10001");
    EXPECT_EQ(inits[0].status, 200);
    for (const auto& entry : server_->journal()) {
        EXPECT_EQ(entry.hashValid, std::optional<bool>(true)) << entry.path;
    }

    std::optional<std::string> token = client.user.token();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(client.storage.getUserCredential("10001", frame::storage::StorageManager::TOKEN),
              token);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find(*token), std::string::npos) << "the access token was logged";
        EXPECT_EQ(line.message.find(ADA_PASSWORD), std::string::npos) << "a password was logged";
    }
}

// The game server names a player after the name the web API records for a
// user whose token it checked; a guest, and an init that brings no token,
// record none.
TEST_F(WebFixture, OnlyAVerifiedSocialLoginRecordsTheSocialName) {
    // The web API server works on the same store, so each read takes the store's lock first.
    const auto nameOf = [this](const std::string& id) {
        auto lock = players_->lock();
        return players_->nameOf(id);
    };
    Client& client = startClient();
    client.guestButton();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 1; }));
    EXPECT_FALSE(nameOf(client.user.userId()).has_value()) << "a guest has no social name";

    // A social id known from an earlier run, its player on the guest button.
    {
        // The inner scope gives the lock back before the request below. The server uses this store
        // as well, and a lock still held could keep its answer waiting.
        auto lock = players_->lock();
        ASSERT_TRUE(players_->recordLogin("10002", false, 0));
    }
    // The hash covers the id, the token text and the key, in that order: "10002" + "null" + KEY.
    // It has to be right, since a refused request would also record no name and the check below
    // would prove nothing.
    EXPECT_EQ(postForm("/initMobi", {{"userId", "10002"},
                                     {"token", "null"},
                                     {"hash", server::common::Digest::md5Hex("10002null" + KEY)}}),
              200);
    EXPECT_FALSE(nameOf("10002").has_value()) << "no token, so no name of the social network";

    client.user.loginUser();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 2; }));
    ASSERT_EQ(client.user.userId(), "10001");
    EXPECT_EQ(nameOf("10001"), std::optional<std::string>("Ada"));
}

TEST_F(WebFixture, ARefusedMergeKeepsTheGuestIntact) {
    server_->refuseMerges(true);
    Client& client = startClient();
    client.guestButton();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 1; }));
    std::string guest = client.user.userId();

    client.user.loginUser();
    // After a failed merge USER_LOGOUT comes behind USER_LOGIN_FAILED, so once it is counted the
    // failure has been counted too.
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOGOUT) == 1; }));
    EXPECT_EQ(client.count(UserEvent::USER_LOGIN_FAILED), 1);
    EXPECT_EQ(client.user.userId(), guest);
    EXPECT_TRUE(client.storage.isRegisteredGuest());
    EXPECT_TRUE(server_->isActiveGuest(guest));

    // The guest flag is still set, so the button takes the guest init and sends the kept id.
    client.guestButton();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 2; }));
    EXPECT_EQ(client.user.userId(), guest) << "the guest button made a new guest";
}

TEST_F(WebFixture, AFailedInitTakesTheStoredFallbackAndCanBeRetried) {
    {
        Client& earlier = startClient();
        earlier.guestButton();
        ASSERT_TRUE(earlier.pumpUntil([&] { return earlier.count(UserEvent::USER_LOADED) == 1; }));
    }
    // The name earlier is out of scope, but its client lives on in client_ until the next
    // startClient.
    std::string guest = client_->user.userId();
    std::string password = server_->servicesHashFor(guest);

    for (WebFault fault : {WebFault::ServerError, WebFault::NotJson, WebFault::Hang}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // The short time-out keeps the Hang round brief, as there the client's own limit has to
        // end the wait.
        Client& client = startClient(400);
        // What an earlier run stored: the reply's password and a chosen locale.
        client.storage.userData()["locale"] = "it_IT";
        // The retry below succeeds without the fault being taken back, so one injection spoils a
        // single request.
        server_->injectFault("/initMobiGuest", fault);
        client.guestButton();
        ASSERT_TRUE(client.pumpUntil([&] { return client.unavailable == 1; }))
            << "a failed init left the player waiting";
        EXPECT_EQ(client.count(UserEvent::USER_LOADED), 0);
        EXPECT_EQ(client.user.password(), password);
        EXPECT_EQ(client.user.locale(), "it_IT");
        // Lets go of a request the server still holds before the retry is sent; the rounds without
        // a hang pass through here as well.
        server_->releaseHung();

        client.loader->retryInit();
        ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 1; }));
        EXPECT_EQ(client.user.userId(), guest);
    }
}

TEST_F(WebFixture, AWrongHashIsRefusedAndJournalled) {
    EXPECT_EQ(
        postForm("/initMobiGuest", {{"userId", ""}, {"hash", "0123456789abcdef0123456789abcdef"}}),
        403);
    auto entries = journalOf("/initMobiGuest");
    ASSERT_EQ(entries.size(), 1u);
    // A refused request is journalled like an accepted one, with its verdict and status but with
    // the hash itself blanked out.
    EXPECT_EQ(entries[0].hashValid, std::optional<bool>(false));
    EXPECT_EQ(entries[0].fields["hash"], "<redacted>");
    EXPECT_EQ(entries[0].status, 403);
}

TEST_F(WebFixture, AWrongSandboxPasswordIsACancelledLogin) {
    Client& client = startClient();
    // The id set here differs from the configured login on purpose: the id the login returns must
    // replace it.
    client.user.setFacebookId("10002");
    client.user.loginUser();  // the device is configured as 10001 with Ada's password
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOGIN) == 1; }));
    EXPECT_EQ(client.user.userId(), "10001");

    // This second login shares the client's HTTP client, so client.pumpUntil drives its transfer
    // too. It reports to its own listener, and the account's events are not involved.
    platform::native::SandboxSocialLogin stranger(
        client.http, {server_->socialPath(), "10002", "not-bo's-password", 2000});
    bool cancelled = false;
    platform::native::SocialLoginListener listener;
    listener.loginCancelled = [&] { cancelled = true; };
    stranger.setListener(listener);
    stranger.logIn({"public_profile"});
    ASSERT_TRUE(client.pumpUntil([&] { return cancelled; }));
    EXPECT_FALSE(stranger.currentAccessToken().has_value());
}

}  // namespace
}  // namespace server_web_test
