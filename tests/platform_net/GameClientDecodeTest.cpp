// The client's decoding of server lines, fed directly without a socket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug/Log.h"
#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"

namespace {

using platform::net::GameClient;
using platform::net::GameClientEvent;

// Copies each event it receives, because the tests read them after the dispatch has ended. The
// listeners hold this pointer, so a Recorder must stay where it was built and live for as long as
// the client may raise events. JOIN_ROOM_ERROR and the connection events are not subscribed, so
// they do not show up in events.
struct Recorder {
    explicit Recorder(GameClient& client) {
        for (const char* type :
             {GameClientEvent::LOGIN, GameClientEvent::ROOM_LIST_UPDATE, GameClientEvent::JOIN_ROOM,
              GameClientEvent::PRIVATE_MESSAGE, GameClientEvent::EXTENSION_RESPONSE,
              GameClientEvent::OBJECT_MESSAGE, GameClientEvent::ADMIN_MESSAGE,
              GameClientEvent::USER_LEAVE_ROOM, GameClientEvent::USER_COUNT_CHANGE}) {
            client.addEventListener(type, [this](platform::mvc::Event& event) {
                events.push_back(static_cast<GameClientEvent&>(event));
            });
        }
    }
    std::vector<GameClientEvent> events;
};

TEST(GameClientDecode, WellFormedLinesRaiseTheirEvents) {
    GameClient client;
    Recorder recorder(client);
    client.handleLine(R"({"kind":"login","success":false,"error":"wrong password"})");
    client.handleLine(
        R"({"kind":"roomList","rooms":[{"id":1,"name":"Lobby","maxUsers":9,"userCount":0}]})");
    // The number is 2^53 + 1, which a double cannot hold. It would come back as 9007199254740992,
    // so the check below catches a decoder that goes through floating point.
    client.handleLine(
        R"({"kind":"extension","message":{"command":"getCurrentTime","code":"ok","data":9007199254740993}})");
    client.handleLine(
        R"({"kind":"privateMessage","text":"hi","roomId":1,"sender":{"id":7,"name":"7"}})");
    client.handleLine(R"({"kind":"adminMessage","text":"Restarting..."})");
    // Stops here if a line was dropped, since the checks below index events by the order in which
    // the lines were fed.
    ASSERT_EQ(recorder.events.size(), 5u);
    EXPECT_FALSE(recorder.events[0].success);
    EXPECT_EQ(recorder.events[0].text, "wrong password");
    EXPECT_EQ(recorder.events[1].rooms.at(0).name, "Lobby");
    EXPECT_EQ(client.roomList().count(1), 1u);
    EXPECT_EQ(recorder.events[2].message["data"].get<std::int64_t>(), 9007199254740993LL)
        << "server times and ids must survive as 64-bit integers";
    EXPECT_EQ(recorder.events[3].sender.name, "7");
    EXPECT_EQ(recorder.events[4].text, "Restarting...");
}

TEST(GameClientDecode, BadLinesAreLoggedAndDroppedWithoutAnEvent) {
    // The rows go from text that is not a JSON object, through objects without a known kind, to
    // known kinds with a field missing or wrong. The id -4 has the right type and is refused for
    // its sign.
    const std::vector<std::string> bad{
        "not json",
        "[]",
        R"({"no":"kind"})",
        R"({"kind":"teleport"})",
        R"({"kind":"login"})",
        R"({"kind":"login","success":"yes"})",
        R"({"kind":"roomList","rooms":{}})",
        R"({"kind":"roomList","rooms":[{"id":"1","name":"Lobby","maxUsers":9,"userCount":0}]})",
        R"({"kind":"roomList","rooms":[{"id":-4,"name":"Lobby","maxUsers":9,"userCount":0}]})",
        R"({"kind":"joinRoom","room":7})",
        R"({"kind":"extension","message":"text"})",
        R"({"kind":"extension","message":{"code":"ok"}})",
        R"({"kind":"extension","message":{"command":"x","code":1}})",
        R"({"kind":"privateMessage","text":5,"roomId":1})",
        R"({"kind":"privateMessage","text":"hi","roomId":1,"sender":{"id":"x","name":"n"}})",
        R"({"kind":"object","data":"text"})",
        R"({"kind":"adminMessage"})",
        R"({"kind":"userLeaveRoom","roomId":1})",
    };
    GameClient client;
    Recorder recorder(client);
    for (const std::string& line : bad) {
        // A new capture for each line keeps the message logged for one line from satisfying the
        // check for the next.
        platform::debug::LogCapture log;
        client.handleLine(line);
        EXPECT_TRUE(log.contains("dropped")) << "no log line for: " << line;
    }
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(client.roomList().empty()) << "a bad room list must not replace the rooms";
}

TEST(GameClientDecode, JoiningARoomNotInTheListIsRefusedLocally) {
    GameClient client;
    std::vector<std::string> errors;
    client.addEventListener(GameClientEvent::JOIN_ROOM_ERROR, [&](platform::mvc::Event& event) {
        errors.push_back(static_cast<GameClientEvent&>(event).text);
    });
    // No room list has been fed, so room 3 is unknown. The errors are read after one poll, so the
    // test leaves open whether joinRoom or poll raises the event.
    client.joinRoom(3);
    client.poll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "room 3 is not in the room list");
}

}  // namespace
