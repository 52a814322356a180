/*
 * Checks the sandbox services around the account: generated profile pictures, the friends list and
 * the verification of purchases. The picture is tested twice, once straight from the generator and
 * once fetched over HTTP, with bigEndian reading the size out of the PNG header both times. The
 * fixture tests log in as 10001 first, then pump the client until each reply has arrived.
 */
#include "nlohmann/json.hpp"
#include "server/web/PngWriter.h"
#include "server/web/SandboxSocialNetwork.h"
#include "server_web/WebFixture.h"

namespace server_web_test {
namespace {

using nlohmann::json;
using services::account::UserEvent;

// Reads four bytes with the highest first, so 00 00 00 64 (hex) gives 100. Each char becomes a
// uint8_t before it is widened, because a signed char of 0x80 or more would otherwise fill the
// upper bits with ones. The caller makes sure that at + 3 is inside the string.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) |
           std::uint32_t(std::uint8_t(bytes[at + 3]));
}

TEST(PngWriterTest, WritesAPngOfTheGivenSize) {
    std::string png = server::web::SandboxSocialNetwork::picturePng("10001", 100, 60);
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, 33 bytes together. Stopping
    // here on a shorter string keeps the fixed offsets below in range.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The chunk's 4-byte length stands at 8 and its type at 12, so the width follows at 16 and the
    // height at 20.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(png, 16), 100u);
    EXPECT_EQ(bigEndian(png, 20), 60u);
    // IEND carries no data, so its type and its 4-byte checksum are the last 8 bytes.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    // The same user always gets the same picture; the size is clamped.
    EXPECT_EQ(png, server::web::SandboxSocialNetwork::picturePng("10001", 100, 60));
    // A width of 100000 comes down to 256 and a height of 0 goes up to 1.
    std::string huge = server::web::SandboxSocialNetwork::picturePng("10001", 100000, 0);
    EXPECT_EQ(bigEndian(huge, 16), 256u);
    EXPECT_EQ(bigEndian(huge, 20), 1u);
}

TEST_F(WebFixture, TheSocialUserGetsFriendsAndTheirPictures) {
    Client& client = startClient();
    client.user.loginUser();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 1; }));

    client.loader->loadFBData();
    ASSERT_TRUE(client.pumpUntil([&] { return client.loader->FBDataLoaded(); }));

    std::string friends;
    client.social.graphRequest(
        "/me/friends", "", [&](const std::string& body) { friends = body; }, nullptr);
    ASSERT_TRUE(client.pumpUntil([&] { return !friends.empty(); }));
    // Ada's configured list also names 10003, who has no entry of their own and so must not
    // appear.
    json data = json::parse(friends)["data"];
    ASSERT_EQ(data.size(), 1u) << "only configured test users are friends";
    EXPECT_EQ(data[0]["id"], "10002");

    std::string picture;
    // Zero doubles as the mark for "no answer yet" that the wait below tests.
    int status = 0;
    platform::http::HttpRequest request;
    request.url = server_->socialPath() + "/10002/picture?width=100&height=100";
    client.http.send(request, [&](const platform::http::HttpResponse& r) {
        status = r.status;
        picture = r.body;
    });
    ASSERT_TRUE(client.pumpUntil([&] { return status != 0; }));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    EXPECT_EQ(bigEndian(picture, 16), 100u);
}

TEST_F(WebFixture, APurchaseIsCreditedOncePerOrderId) {
    Client& client = startClient();
    client.user.loginUser();
    ASSERT_TRUE(client.pumpUntil([&] { return client.count(UserEvent::USER_LOADED) == 1; }));

    std::vector<int> statuses;
    // Sends one purchase and waits for its outcome, which adds exactly one number: the reply's
    // transactionStatus, 0 if the reply has none, or -1 if the call failed.
    auto verify = [&](const std::string& orderId, const std::string& platform) {
        // The text is kept in a variable because the signature must cover the very bytes that are
        // sent.
        const std::string receipt = json{
            {"orderId", orderId},
            {"productId", "com.tarnwell.zivavozuraz.1005"},
            {"purchaseState", 0}}.dump();
        client.calls.verifyPayment(
            {"1005", "EUR"}, {orderId, receipt, storeKey().sign(receipt)}, platform,
            [&](const std::string& reply) {
                statuses.push_back(json::parse(reply).value("transactionStatus", 0));
            },
            [&] { statuses.push_back(-1); });
        // The callbacks run while the client is pumped, so the list has not grown yet and this
        // order's result makes it one longer.
        std::size_t expected = statuses.size() + 1;
        ASSERT_TRUE(client.pumpUntil([&] { return statuses.size() == expected; }));
    };
    verify("GPA.1", "Android");
    verify("GPA.1", "Android");
    verify("apple-7", "iOS");
    // No store of the other platform runs here to check its receipts.
    EXPECT_EQ(statuses, (std::vector<int>{800, 801, 801}));
    EXPECT_EQ(server_->purchaseCount("10001"), 1) << "a repeated order was credited twice";

    // Only the account's id changes; the order id stays the same, so this shows that an order is
    // used up for all players and not just for its buyer.
    client.user.setFacebookId("10002");
    verify("GPA.1", "Android");
    EXPECT_EQ(statuses.back(), 801) << "another player's order was accepted";
    for (const auto& entry : journalOf("/verifyAndroidPayments")) {
        EXPECT_EQ(entry.hashValid, std::optional<bool>(true));
        EXPECT_EQ(entry.fields.at("sandbox"), "true");
        EXPECT_EQ(entry.fields.at("receipt"), "<redacted>");
    }
}

}  // namespace
}  // namespace server_web_test
