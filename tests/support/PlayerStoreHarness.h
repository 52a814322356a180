// A game server on a free loopback port with the player data installed and
// its store open beside it, and a client that logs in and sends lobby
// requests: for the loopback tests of the services that read and write the
// players' records.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/mvc/OwnerToken.h"
#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/data/PlayerDataStore.h"
#include "support/GameServerHarness.h"

namespace test_support {

class PlayerStoreHarness : public GameServerHarness {
public:
    explicit PlayerStoreHarness(std::function<void(server::game::GameServerConfig&)> adjust = {},
                                server::game::data::PlayerDataService::Options options = {})
        : GameServerHarness(std::move(adjust)) {
        data = server::game::data::PlayerDataService::create(std::move(options));
        if (data) {
            data->install(*game);
        }
        store = server::game::data::PlayerDataStore::attach(game->players()->handle());
    }

    // Null when the service's configuration was no valid document.
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<server::game::data::PlayerDataStore> store;
};

// A raw game-server client in the lobby: it logs in with the test salt and
// waits for the answer of each lobby request it sends.
struct LobbyClient {
    explicit LobbyClient(GameServerHarness& harness) : harness(harness) {
        using platform::net::GameClientEvent;
        client.addEventListener(GameClientEvent::EXTENSION_RESPONSE,
                                [this](platform::mvc::Event& event) {
                                    replies.push_back(static_cast<GameClientEvent&>(event).message);
                                });
        client.addEventListener(GameClientEvent::ROOM_LIST_UPDATE,
                                [this](platform::mvc::Event&) { ++roomLists; });
        // A client that goes before the harness is polled no more.
        harness.alsoPoll([this, watch = life_.watch()] {
            if (watch) {
                client.poll();
            }
        });
    }
    void loginAs(const std::string& userId) {
        client.connect("127.0.0.1", harness.port);
        ASSERT_TRUE(harness.pollUntil([&] { return client.isConnected(); }));
        client.login("dunmore2", userId, passwordFor(userId));
        ASSERT_TRUE(harness.pollUntil([&] { return roomLists > 0; })) << "login failed";
    }
    // Sends a lobby request and waits for the answer of its name.
    nlohmann::json request(const std::string& command,
                           const nlohmann::json& params = nlohmann::json::object()) {
        const std::size_t before = replies.size();
        client.sendExtensionRequest("dunmoreLobbyNew", command, params);
        const auto answer = [&]() -> const nlohmann::json* {
            for (std::size_t i = before; i < replies.size(); ++i) {
                if (replies[i].value("command", "") == command) {
                    return &replies[i];
                }
            }
            return nullptr;
        };
        const bool answered = harness.pollUntil([&] { return answer() != nullptr; });
        EXPECT_TRUE(answered) << command << " was not answered";
        return answered ? *answer() : nlohmann::json();
    }
    // The record a reply carries.
    nlohmann::json record(const nlohmann::json& reply) const {
        return reply.value("data", nlohmann::json::object());
    }

    GameServerHarness& harness;
    platform::net::GameClient client;
    std::vector<nlohmann::json> replies;
    int roomLists = 0;

private:
    platform::mvc::OwnerToken life_;
};

}  // namespace test_support
