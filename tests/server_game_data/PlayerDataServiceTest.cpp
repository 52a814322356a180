// The data handlers installed on the local game server: each request acts on
// the caller's own record, charges are saved before the answer, and nothing
// is answered to a connection that has not logged in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/data/PlayerDataStore.h"
#include "support/GameServerHarness.h"

namespace {

using nlohmann::json;
using platform::net::GameClient;
using platform::net::GameClientEvent;
using test_support::GameServerHarness;
using test_support::passwordFor;

struct Player {
    explicit Player(GameServerHarness& harness) : harness(harness) {
        client.addEventListener(GameClientEvent::EXTENSION_RESPONSE,
                                [this](platform::mvc::Event& event) {
                                    replies.push_back(static_cast<GameClientEvent&>(event).message);
                                });
        client.addEventListener(GameClientEvent::ROOM_LIST_UPDATE,
                                [this](platform::mvc::Event&) { ++roomLists; });
        harness.alsoPoll([this] { client.poll(); });
    }
    void loginAs(const std::string& userId) {
        client.connect("127.0.0.1", harness.port);
        ASSERT_TRUE(harness.pollUntil([&] { return client.isConnected(); }));
        client.login("dunmore2", userId, passwordFor(userId));
        ASSERT_TRUE(harness.pollUntil([&] { return roomLists > 0; })) << "login failed";
    }
    // Sends a lobby request and waits for the answer of its name.
    json request(const std::string& command, const json& params = json::object()) {
        const std::size_t before = replies.size();
        client.sendExtensionRequest("dunmoreLobbyNew", command, params);
        const bool answered = harness.pollUntil([&] {
            for (std::size_t i = before; i < replies.size(); ++i) {
                if (replies[i].value("command", "") == command) {
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(answered) << command << " was not answered";
        for (std::size_t i = before; i < replies.size(); ++i) {
            if (replies[i].value("command", "") == command) {
                return replies[i];
            }
        }
        return json();
    }
    json record(const json& reply) const { return reply.value("data", json::object()); }

    GameServerHarness& harness;
    GameClient client;
    std::vector<json> replies;
    int roomLists = 0;
};

class PlayerDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(harness.port, 0);
        data = server::game::data::PlayerDataService::create();
        ASSERT_TRUE(data);
        data->install(*harness.game);
    }
    GameServerHarness harness;
    std::unique_ptr<server::game::data::PlayerDataService> data;
};

TEST_F(PlayerDataServiceTest, NewPlayerGetsTheStartingRecordAndTheConfiguration) {
    Player player(harness);
    player.loginAs("5551");
    const json config = player.request("getConfig");
    EXPECT_EQ(config["code"], "ok");
    EXPECT_EQ(config["data"], data->configXml());
    const json reply = player.request("getUserDBInfo", {{"userId", "someone-else"}});
    ASSERT_EQ(reply["code"], "ok");
    const json record = player.record(reply);
    EXPECT_EQ(record["coins"], 500);
    EXPECT_EQ(record["cash"], 10);
    EXPECT_EQ(record["level"], 1);
    EXPECT_EQ(record["saloons"], "[\"s1\"]");
    EXPECT_EQ(record["userName"], "5551") << "a userId parameter never reaches another player";
}

TEST_F(PlayerDataServiceTest, ChargesArePersistedAndTooFewFundsAreErrors) {
    Player player(harness);
    player.loginAs("5552");
    ASSERT_EQ(player.request("joinSaloon", {{"saloonId", "s1"}})["data"], "s1");
    EXPECT_EQ(player.request("joinSaloon", {{"saloonId", "s4"}})["code"], "error");

    EXPECT_EQ(player.record(player.request("purchaseUndo"))["coins"], 475);
    EXPECT_EQ(player.record(player.request("purchaseJoker"))["cash"], 8);
    EXPECT_EQ(player.record(
                  player.request("resetCooldown", {{"gameType", "pvp"}, {"quantity", 0}}))["cash"],
              6);
    EXPECT_EQ(player.record(player.request("resetCooldown",
                                           {{"gameType", "tournament"}, {"quantity", 4}}))["cash"],
              3);
    EXPECT_EQ(player.record(player.request("purchaseJoker", {{"time", true}}))["cash"], 1);

    const json refused = player.request("purchaseJoker");
    EXPECT_EQ(refused["code"], "error");
    EXPECT_EQ(refused["data"], "Not enough tickets.");
    EXPECT_EQ(player.request("storeUserData")["code"], "ok");
    EXPECT_EQ(player.request("persistData")["code"], "ok");

    auto store = server::game::data::PlayerDataStore::attach(harness.game->players()->handle());
    auto saved = store->find("5552");
    ASSERT_TRUE(saved.has_value()) << "the record was not saved";
    EXPECT_EQ(saved->cash, 1);
    EXPECT_EQ(saved->coins, 475);
    EXPECT_EQ(saved->currentSaloon, "s1");
}

TEST_F(PlayerDataServiceTest, TwoPlayersKeepTheirOwnRecords) {
    Player first(harness);
    first.loginAs("5553");
    Player second(harness);
    second.loginAs("5554");
    first.request("purchaseUndo");
    EXPECT_EQ(first.record(first.request("getUserDBInfo"))["coins"], 475);
    EXPECT_EQ(second.record(second.request("getUserDBInfo"))["coins"], 500);
}

}  // namespace
