// The local servers as the run command starts them (game server with the
// player data, web API, sandbox social network, sandbox store and relays, on
// the development settings and data files), tried from the outside: which
// receipts bring coins, and which callers reach another user's data.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/codec/Md5.h"
#include "platform/mvc/Event.h"
#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "server/common/Digest.h"
#include "server/game/GameServer.h"
#include "server/store/SandboxStore.h"
#include "server/store/StoreKeys.h"
#include "server/web/WebApiServer.h"
#include "support/LocalServers.h"

namespace {

using nlohmann::json;
using platform::codec::Md5;
using test_support::LocalServers;

// The store sells under this full id, while the web API's packageId is only its last part, "1005".
const std::string COINS_1005 = "com.tarnwell.zivavozuraz.1005";
// Values of transactionStatus in the web API's answer, not HTTP statuses.
constexpr int VERIFIED = 800;
constexpr int NOT_VERIFIED = 801;
// What a new player's record holds. After one credited sale of 1005 the record must show 500 +
// 1000 = 1500.
constexpr int START_COINS = 500;
constexpr int COINS_OF_1005 = 1000;

test_support::LocalServerOptions allServers() {
    test_support::LocalServerOptions options;
    options.socialNetwork = true;
    options.relay = true;
    options.store = true;
    return options;
}

// Throws if the key is missing or its value is not text, so a wrong name stops the test instead of
// yielding an empty setting.
std::string setting(const char* key) {
    return test_support::developmentSettings().at(key).get<std::string>();
}

// A form post to one of the servers; the reply's status and body.
struct Answer {
    // Stays 0 when a server gives no answer, which matches none of the expected statuses.
    int status = 0;
    json body;
};

// Sends one form and blocks until the reply or the read timeout of 10 seconds. A request without
// an answer is recorded as a failure here and yields status 0 with a null body.
Answer post(std::uint16_t port, const std::string& path, const httplib::Params& form) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    httplib::Result result = client.Post(path, form);
    if (!result) {
        ADD_FAILURE() << path << " was not answered";
        return {};
    }
    // The last argument turns parse exceptions off, so a body that is not JSON becomes a discarded
    // value. Callers that check only the status can thus take any reply.
    return {result->status, json::parse(result->body, nullptr, false)};
}

// Starts all the local servers and plays the client against them: it buys from the store, hands
// the receipt to the web API, and logs in to the game server to see what arrived in the player's
// record.
class MoneyAndIdentityTest : public testing::Test {
protected:
    MoneyAndIdentityTest() : servers(allServers()) {}

    void SetUp() override {
        ASSERT_NE(servers.gamePort, 0);
        ASSERT_NE(servers.webPort, 0);
        ASSERT_NE(servers.store, nullptr);
        // A mismatch stops the test here, before its cases could fail with misleading verdicts on
        // receipts.
        ASSERT_EQ(servers.store->publicKeyBase64(), setting("ANDROID_PUBLIC_KEY"))
            << "the store's data file and the settings hold halves of different keys";
    }

    std::uint16_t storePort() const { return servers.store->port(); }
    std::uint16_t relayPort() const { return servers.relayPort; }

    // The sandbox store's account of the development settings.
    httplib::Params account() const {
        return {{"account", setting("sandboxStoreAccount")},
                {"password", setting("sandboxStorePassword")}};
    }
    // A sale of the sandbox store to the development account.
    json buy(const std::string& productId) {
        httplib::Params form = account();
        // The form is a multimap, so emplace adds an entry and never replaces one. It relies on
        // account() not holding these keys already.
        form.emplace("productId", productId);
        form.emplace("quantity", "1");
        Answer sale = post(storePort(), "/sandbox/store/purchase", form);
        EXPECT_EQ(sale.status, 200);
        EXPECT_EQ(sale.body.value("status", ""), "purchased");
        return sale.body;
    }

    // The web API's answer to a purchase verification as the client signs it.
    int verify(const std::string& userId, const std::string& packageId, const std::string& orderId,
               const std::string& receipt, const std::string& signature) {
        // Both posted and hashed, and the two must agree.
        const std::string platform = "Android";
        // The hash is built from the same values as the form, in a fixed order: for user 20001 it
        // covers "20001", the secret key, "Android", the order id and "1005". It is right in every
        // case, so a refusal comes from the receipt and not from a badly signed request.
        Answer answer = post(
            servers.webPort, "/api/verifyAndroidPayments",
            {{"userId", userId},
             {"packageId", packageId},
             {"orderId", orderId},
             {"receipt", receipt},
             {"signature", signature},
             {"platform", platform},
             {"currency", "$"},
             {"isGuest", "false"},
             {"sandbox", "true"},
             {"hash", Md5::hex(userId + setting("SECRET_KEY") + platform + orderId + packageId)}});
        // A refused receipt is also answered with 200. The verdict is in the body.
        EXPECT_EQ(answer.status, 200);
        // A missing status reads as 0, which is neither VERIFIED nor NOT_VERIFIED, so it fails
        // every case.
        return answer.body.value("transactionStatus", 0);
    }

    // The coins of the player's record at its first game session.
    int coinsAtLogin(const std::string& userId) {
        // Goes through a whole session: connect, log in, wait for the room list, ask for the
        // record, disconnect. Each step waits for the one before it. Gives -1 if no record came or
        // it has no coins, a value that no test expects.
        platform::net::GameClient client;
        std::optional<json> record;
        // The arrival of a room list is taken as the sign that the login went through.
        int roomLists = 0;
        client.addEventListener(platform::net::GameClientEvent::ROOM_LIST_UPDATE,
                                [&](platform::mvc::Event&) { ++roomLists; });
        client.addEventListener(
            platform::net::GameClientEvent::EXTENSION_RESPONSE, [&](platform::mvc::Event& event) {
                // The dispatcher passes the base type. The cast relies on events of this kind
                // being GameClientEvent objects.
                const json& message = static_cast<platform::net::GameClientEvent&>(event).message;
                // Responses to other commands arrive at the same listener and must not be taken
                // for the record.
                if (message.value("command", "") == "getUserDBInfo") {
                    record = message.value("data", json::object());
                }
            });
        // Server and client share this thread, so each is polled in turn. The limit is a number of
        // rounds, not a time. Asking done() once more at the end counts a condition that was met
        // in the very last round.
        const auto pollUntil = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 200'000 && !done(); ++i) {
                servers.poll();
                client.poll();
            }
            return done();
        };
        client.connect("127.0.0.1", servers.gamePort);
        EXPECT_TRUE(pollUntil([&] { return client.isConnected(); })) << "no connection";
        // The password is the user id, an ampersand, and the MD5 of the id followed by the salt.
        // For 20001 that is "20001&" and the digest of "20001" plus the salt.
        client.login(
            "dunmore2", userId,
            userId + "&" + server::common::Digest::md5Hex(userId + setting("gameServerSalt")));
        EXPECT_TRUE(pollUntil([&] { return roomLists > 0; })) << userId << " did not log in";
        client.sendExtensionRequest("dunmoreLobbyNew", "getUserDBInfo", json::object());
        EXPECT_TRUE(pollUntil([&] { return record.has_value(); })) << "no record";
        client.disconnect();
        return record ? record->value("coins", -1) : -1;
    }

    // A sandbox social user's access token, and the web API's init with it.
    std::string logInSocially(const std::string& userId, const std::string& password) {
        // Two steps: the social network trades the password for a token, then the web API is given
        // that token in an init. The relay and merge requests later present the same token.
        Answer grant = post(servers.webPort, "/sandbox/social/token",
                            {{"user", userId}, {"password", password}});
        EXPECT_EQ(grant.status, 200) << "the sandbox social network refused " << userId;
        const std::string token = grant.body.value("access_token", "");
        // The hash covers the user id, the token and the secret key in this order. The relays use
        // another order and no secret.
        Answer init = post(servers.webPort, "/api/initMobi",
                           {{"userId", userId},
                            {"token", token},
                            {"platform", "android"},
                            {"ver", "v1.9.41"},
                            {"hash", Md5::hex(userId + token + setting("SECRET_KEY"))}});
        EXPECT_EQ(init.status, 200) << "the web API refused the init of " << userId;
        return token;
    }
    // A new guest of the web API: its id and its services password.
    std::pair<std::string, std::string> newGuest() {
        // A guest has neither an id nor a token yet, so the hash covers the secret key alone.
        Answer init = post(servers.webPort, "/api/initMobiGuest",
                           {{"userId", ""},
                            {"platform", "android"},
                            {"ver", "v1.9.41"},
                            {"mac", ""},
                            {"hash", Md5::hex(setting("SECRET_KEY"))}});
        EXPECT_EQ(init.status, 200);
        // The second value is what the merge later takes as guestPassword, the proof that the
        // guest belongs to the caller.
        return {init.body.value("userId", ""), init.body.value("servicesHash", "")};
    }

    LocalServers servers;
};

// Every receipt but the store's own sale of the claimed package and order,
// once, is refused and brings nothing; the genuine one brings its coins once.
TEST_F(MoneyAndIdentityTest, OnlyTheStoresGenuineReceiptBringsCoinsAndOnlyOnce) {
    const std::string buyer = "20001";
    const std::string other = "20002";
    const json sale = buy(COINS_1005);
    const std::string orderId = sale.value("orderId", "");
    const std::string data = sale.value("purchaseData", "");
    const std::string signature = sale.value("signature", "");
    ASSERT_FALSE(orderId.empty());

    // Changes the product but is sent with the signature of the unedited text.
    json edited = json::parse(data);
    edited["productId"] = "com.tarnwell.zivavozuraz.1003";
    // The store's own key signing what the store never sold as purchased.
    std::optional<server::store::SandboxStoreData> storeData =
        server::store::SandboxStoreData::load(std::string(GAME_SOURCE_DIR) +
                                              "/config/sandbox_store.json");
    // Loaded for its private key, so that the cancelled purchase can carry a valid signature. Its
    // refusal then shows that a good signature alone is not enough.
    ASSERT_TRUE(storeData.has_value());
    // Signed and sent through separate dump() calls, which give the same text for the same object,
    // so the signature fits what is posted.
    json cancelled = json::parse(data);
    cancelled["orderId"] = "SBX.cancelled";
    cancelled["purchaseState"] = 1;
    std::optional<server::store::StoreSigningKey> strangerKey =
        server::store::StoreSigningKey::generate();
    ASSERT_TRUE(strangerKey.has_value());
    // Keeps the state of a real sale and differs only in its order id. It is signed with the
    // stranger's key, and its claimed package and order match its content.
    json unsold = json::parse(data);
    unsold["orderId"] = "SBX.unsold";

    struct Case {
        const char* what;
        std::string userId;
        std::string packageId;
        std::string orderId;
        std::string receipt;
        std::string signature;
        int status;
    };
    // The order matters. Eight receipts are refused before the genuine one, which must still be
    // accepted although its order id was used in several of them. The last two present it again,
    // for the same user and for another, when it has already been spent.
    const std::vector<Case> cases = {
        {"a plain-text receipt", buyer, "1005", "GPA.1", "forged", "forged", NOT_VERIFIED},
        {"the sale without a signature", buyer, "1005", orderId, data, "", NOT_VERIFIED},
        {"the sale with a garbage signature", buyer, "1005", orderId, data, "bm90IGEgc2lnbmF0dXJl",
         NOT_VERIFIED},
        {"a sale of 1005 claimed as 1003", buyer, "1003", orderId, data, signature, NOT_VERIFIED},
        {"purchase data edited to 1003 under the old signature", buyer, "1003", orderId,
         edited.dump(), signature, NOT_VERIFIED},
        {"the sale again under a new order id", buyer, "1005", "SBX.1", data, signature,
         NOT_VERIFIED},
        {"a cancelled purchase", buyer, "1005", "SBX.cancelled", cancelled.dump(),
         storeData->signingKey.sign(cancelled.dump()), NOT_VERIFIED},
        {"a receipt signed with a key that is not the store's", buyer, "1005", "SBX.unsold",
         unsold.dump(), strangerKey->sign(unsold.dump()), NOT_VERIFIED},
        {"the genuine sale", buyer, "1005", orderId, data, signature, VERIFIED},
        {"the genuine sale a second time", buyer, "1005", orderId, data, signature, NOT_VERIFIED},
        {"the genuine sale for another user", other, "1005", orderId, data, signature,
         NOT_VERIFIED},
    };
    for (const Case& c : cases) {
        // EXPECT lets the later cases run after a failure, and the label tells which one it was.
        EXPECT_EQ(verify(c.userId, c.packageId, c.orderId, c.receipt, c.signature), c.status)
            << c.what;
    }
    // One purchase is recorded from the ten attempts of the buyer, and none for the other user.
    EXPECT_EQ(servers.web->purchaseCount(buyer), 1);
    EXPECT_EQ(servers.web->purchaseCount(other), 0);
    // The record is read through the game server, which shows that the credit made by the web API
    // reaches the player and not just its own count.
    EXPECT_EQ(coinsAtLogin(buyer), START_COINS + COINS_OF_1005);
    EXPECT_EQ(coinsAtLogin(other), START_COINS) << "a refused receipt brought coins";
}

// A purchase verified before the player's first game session is in the
// record that session shows, not only in the next one.
TEST_F(MoneyAndIdentityTest, APurchaseBeforeTheFirstSessionIsInItsFirstRecord) {
    const std::string newcomer = "20003";
    const json sale = buy(COINS_1005);
    // The verification comes before any login of this user, so the coins must wait for a player
    // the game server has not yet had in a session.
    ASSERT_EQ(verify(newcomer, "1005", sale.value("orderId", ""), sale.value("purchaseData", ""),
                     sale.value("signature", "")),
              VERIFIED);
    EXPECT_EQ(coinsAtLogin(newcomer), START_COINS + COINS_OF_1005);
    // The second login must show the same 1500 and not 2500.
    EXPECT_EQ(coinsAtLogin(newcomer), START_COINS + COINS_OF_1005) << "credited twice";
}

// The relays, the store and the merge each take a caller only with the
// credential of the user whose data it asks for.
TEST_F(MoneyAndIdentityTest, NoCallerReachesAnotherUsersDataWithItsOwnCredential) {
    const std::string ada = LocalServers::SOCIAL_USER;
    const std::string bo = LocalServers::SOCIAL_FRIEND;
    // Both users hold genuine tokens, so the cases below test whose token it is and not merely
    // whether it is a known one.
    const std::string adaToken = logInSocially(ada, setting("sandboxSocialPassword"));
    const std::string boToken = logInSocially(bo, "dev-bo-52d9");
    const auto [guest, guestPassword] = newGuest();
    const auto [otherGuest, otherGuestPassword] = newGuest();
    ASSERT_FALSE(guest.empty());
    // If the two were equal, the merge case with another guest's password would prove nothing.
    ASSERT_NE(guestPassword, otherGuestPassword);

    struct RelayCase {
        const char* what;
        std::string userId;
        std::string token;
        int status;
    };
    // A guest sends the text "null" as its token and is served, while the same text for a social
    // user is refused. A real token counts only for the user it was given to: bo's is refused for
    // ada.
    const std::vector<RelayCase> relayCases = {
        {"a user's own token", ada, adaToken, 200},
        {"a guest, who has no token", guest, "null", 200},
        {"another user's token, hashed for this one", ada, boToken, 403},
        {"a token nobody was given", ada, "0123456789abcdef0123456789abcdef", 403},
        {"no token for a social user", ada, "null", 403},
    };
    for (const RelayCase& c : relayCases) {
        for (const char* path : {"/relay/stats", "/relay/leaderboard"}) {
            // The hash is computed from the token and user of each case, so it is correct
            // throughout. The 403 answers therefore come from the token not belonging to the user.
            Answer answer = post(relayPort(), path,
                                 {{"userId", c.userId},
                                  {"token", c.token},
                                  {"hash", Md5::hex(c.token + c.userId)},
                                  {"data", "W10="}});
            EXPECT_EQ(answer.status, c.status) << c.what << " at " << path;
        }
    }

    // Gives the account something to consume, which the last store case needs for its 200.
    buy(COINS_1005);
    struct StoreCase {
        const char* what;
        std::string password;
        int status;
    };
    // The right password comes last because its request uses up the purchase. The refused cases
    // run while there is still one to take.
    const std::vector<StoreCase> storeCases = {
        {"no password", "", 401},
        {"a wrong password", "guess", 401},
        {"the account's own password", setting("sandboxStorePassword"), 200},
    };
    for (const StoreCase& c : storeCases) {
        const httplib::Params form{{"account", setting("sandboxStoreAccount")},
                                   {"password", c.password}};
        EXPECT_EQ(post(storePort(), "/sandbox/store/purchases", form).status, c.status) << c.what;
        // A copy of the form without a product, so both requests carry the same account and
        // password.
        httplib::Params consume = form;
        consume.emplace("productId", COINS_1005);
        EXPECT_EQ(post(storePort(), "/sandbox/store/consume", consume).status, c.status) << c.what;
    }

    struct MergeCase {
        const char* what;
        std::string guestId;
        std::string guestPassword;
        int status;
    };
    // The cases build on each other. The two failed proofs must leave the guest unmerged, or the
    // third could not succeed. The fourth repeats the third exactly and is told that the guest is
    // unknown, since a merge can be done only once.
    const std::vector<MergeCase> mergeCases = {
        {"no proof of the guest", guest, "", server::web::WebApiServer::MERGE_NOT_THE_GUESTS_OWNER},
        {"another guest's password", guest, otherGuestPassword,
         server::web::WebApiServer::MERGE_NOT_THE_GUESTS_OWNER},
        {"the guest's own password", guest, guestPassword, server::web::WebApiServer::MERGED},
        {"a guest merged before", guest, guestPassword,
         server::web::WebApiServer::MERGE_UNKNOWN_GUEST},
    };
    for (const MergeCase& c : mergeCases) {
        // The user, the token and the hash are bo's own and correct in every case, so only the
        // guest's id and password decide the outcome.
        Answer answer = post(servers.webPort, "/api/mergeGuestToFb",
                             {{"userId", bo},
                              {"guestId", c.guestId},
                              {"token", boToken},
                              {"hash", Md5::hex(bo + boToken + setting("SECRET_KEY"))},
                              {"platform", "android"},
                              {"guestPassword", c.guestPassword}});
        // As with the receipts, a refusal comes with status 200 and is told by mergeStatus in the
        // body.
        EXPECT_EQ(answer.status, 200) << c.what;
        EXPECT_EQ(answer.body.value("mergeStatus", 0), c.status) << c.what;
    }
    // The merged guest is no longer active. The other guest, whose password was tried on the wrong
    // account, is untouched.
    EXPECT_FALSE(servers.web->isActiveGuest(guest));
    EXPECT_TRUE(servers.web->isActiveGuest(otherGuest)) << "a guest nobody proved was merged";
}

}  // namespace
