// A real game-server client on the harness's loop that records every event
// it raises, for the loopback tests of the game server.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "support/GameServerHarness.h"

namespace test_support {

// Subscribes to the client's events and keeps a copy of each in arrival order, while the harness's
// loop polls the client along with the server. The wait methods turn that loop until the record
// holds enough matching events, and connect and loginAs build on them to bring a client into the
// lobby.
struct RecordingClient {
    using Event = platform::net::GameClientEvent;

    explicit RecordingClient(GameServerHarness& harness) : harness(harness) {
        for (const char* type :
             {Event::CONNECTION, Event::CONNECTION_LOST, Event::LOGIN, Event::ROOM_LIST_UPDATE,
              Event::JOIN_ROOM, Event::JOIN_ROOM_ERROR, Event::USER_LEAVE_ROOM,
              Event::USER_COUNT_CHANGE, Event::PRIVATE_MESSAGE, Event::EXTENSION_RESPONSE,
              Event::OBJECT_MESSAGE, Event::ADMIN_MESSAGE}) {
            // The cast is unchecked, so the list may hold only types raised as GameClientEvent.
            client.addEventListener(type, [this](platform::mvc::Event& event) {
                events.push_back(static_cast<Event&>(event));
            });
        }
        // The harness keeps a callback to this object, so the client must stay at its address
        // while the harness is polled.
        harness.alsoPoll([this] { client.poll(); });
    }

    std::vector<Event> of(const std::string& type) const {
        std::vector<Event> found;
        for (const auto& event : events) {
            if (event.type() == type) {
                found.push_back(event);
            }
        }
        return found;
    }
    // The extension messages of one command name.
    std::vector<nlohmann::json> messages(const std::string& command) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : of(Event::EXTENSION_RESPONSE)) {
            // A message without a command counts as "", which matches no real name.
            if (event.message.value("command", "") == command) {
                found.push_back(event.message);
            }
        }
        return found;
    }
    // count is the total since construction. To wait for a further event, pass the present number
    // plus one.
    bool waitFor(const std::string& type, std::size_t count = 1) {
        return harness.pollUntil([&] { return of(type).size() >= count; });
    }
    bool waitForMessage(const std::string& command, std::size_t count = 1) {
        return harness.pollUntil([&] { return messages(command).size() >= count; });
    }

    void connect() {
        client.connect("127.0.0.1", harness.port);
        ASSERT_TRUE(waitFor(Event::CONNECTION)) << "no connection result";
        ASSERT_TRUE(of(Event::CONNECTION).back().success) << "connection failed";
    }
    void loginAs(const std::string& userId) {
        connect();
        client.login("dunmore2", userId, passwordFor(userId));
        ASSERT_TRUE(waitFor(Event::ROOM_LIST_UPDATE)) << "no room list after login";
        // Joining waits for the room list, which arrives after login.
        client.autoJoin();
        ASSERT_TRUE(waitFor(Event::JOIN_ROOM)) << "did not join the lobby";
    }

    GameServerHarness& harness;
    platform::net::GameClient client;
    std::vector<Event> events;
};

}  // namespace test_support
