// The client against a scripted peer on loopback that sends what a sound
// server never would.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <asio.hpp>

#include "platform/debug/Log.h"
#include "platform/net/GameClient.h"
#include "platform/net/GameClientEvent.h"
#include "platform/net/Protocol.h"

namespace {

using platform::net::GameClient;
using platform::net::GameClientEvent;

// Counts polling rounds, not time. It turns an event that never comes into a failed assertion
// rather than an endless loop.
constexpr int POLL_LIMIT = 200'000;

// Runs on the test's own thread: no handler runs until someone polls io. Port 0 lets the system
// pick a free port, which port() reads back. The handlers hold this pointer, so a peer must not be
// moved. io is declared before the acceptor and the socket because they are built on it and must
// be destroyed before it.
struct ScriptedPeer {
    ScriptedPeer() : acceptor(io, {asio::ip::address_v4::loopback(), 0}), socket(io) {
        acceptor.async_accept(socket, [this](const asio::error_code& error) { accepted = !error; });
    }
    std::uint16_t port() const { return acceptor.local_endpoint().port(); }
    // Queues the bytes; they go out while the fixture polls.
    void send(const std::string& bytes) {
        outgoing.push_back(bytes);
        // A size of one means that no write was under way, so this call has to start the chain.
        // Otherwise the completion handler picks up the new bytes, because overlapping async_write
        // calls on one socket could mix their data.
        if (outgoing.size() == 1) {
            writeNext();
        }
    }
    void writeNext() {
        // asio::buffer does not copy, so the string must stay at the front of the queue until the
        // write has finished. Appending to a deque leaves references to its elements valid, so
        // send may run in the meantime.
        asio::async_write(socket, asio::buffer(outgoing.front()),
                          [this](const asio::error_code& error, std::size_t) {
                              outgoing.pop_front();
                              if (!error && !outgoing.empty()) {
                                  writeNext();
                              }
                          });
    }
    std::deque<std::string> outgoing;

    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    asio::ip::tcp::socket socket;
    bool accepted = false;
};

struct Fixture {
    Fixture() {
        for (const char* type : {GameClientEvent::CONNECTION, GameClientEvent::CONNECTION_LOST,
                                 GameClientEvent::ADMIN_MESSAGE}) {
            client.addEventListener(type, [this](platform::mvc::Event& event) {
                events.push_back(static_cast<GameClientEvent&>(event));
            });
        }
    }
    bool pollUntil(const std::function<bool()>& done) {
        for (int i = 0; i < POLL_LIMIT && !done(); ++i) {
            peer.io.poll();
            // Once poll has run out of work the io_context counts as stopped, and later polls
            // would return at once without running handlers.
            peer.io.restart();
            client.poll();
        }
        return done();
    }
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& event : events) {
            if (event.type() == type) {
                ++n;
            }
        }
        return n;
    }
    // Waits for both sides, because the system can complete the client's connection before the
    // peer's accept handler has run, and the peer needs an accepted socket to send. Meant for a
    // fresh fixture, as it expects exactly one CONNECTION; front() is read only once that event
    // exists.
    bool connect() {
        client.connect("127.0.0.1", peer.port());
        return pollUntil(
                   [&] { return peer.accepted && count(GameClientEvent::CONNECTION) == 1; }) &&
               events.front().success;
    }

    ScriptedPeer peer;
    GameClient client;
    std::vector<GameClientEvent> events;
};

TEST(GameClientLoopback, MalformedAndOversizedLinesAreDroppedAndTheConnectionGoesOn) {
    Fixture fixture;
    ASSERT_TRUE(fixture.connect());
    platform::debug::LogCapture log;
    fixture.peer.send("garbage\n");
    fixture.peer.send(std::string(platform::net::protocol::MAX_LINE_BYTES + 10, 'x') + "\n");
    fixture.peer.send("{\"kind\":\"mystery\"}\n");
    fixture.peer.send("{\"kind\":\"adminMessage\",\"text\":\"still here\"}\n");
    // TCP keeps the order, so once the admin message is here the three bad lines before it have
    // been handled and their log entries can be checked.
    ASSERT_TRUE(fixture.pollUntil([&] {
        return fixture.count(GameClientEvent::ADMIN_MESSAGE) == 1;
    })) << "the message after the bad lines never arrived";
    EXPECT_EQ(fixture.events.back().text, "still here");
    EXPECT_TRUE(fixture.client.isConnected());
    EXPECT_TRUE(log.contains("not valid JSON"));
    EXPECT_TRUE(log.contains("longer than 1048576 bytes"));
    EXPECT_TRUE(log.contains("unknown kind"));
    EXPECT_EQ(fixture.count(GameClientEvent::CONNECTION_LOST), 0u);
}

TEST(GameClientLoopback, HostNamesAreResolvedWithoutBlockingThePoll) {
    Fixture fixture;
    // The name may resolve to an IPv6 address as well, while the peer listens on IPv4 loopback
    // alone, so success depends on the IPv4 address being tried.
    fixture.client.connect("localhost", fixture.peer.port());
    ASSERT_TRUE(fixture.pollUntil([&] { return fixture.count(GameClientEvent::CONNECTION) == 1; }));
    EXPECT_TRUE(fixture.events.front().success) << fixture.events.front().text;
}

TEST(GameClientLoopback, PeerClosingIsReportedOnceAsConnectionLost) {
    Fixture fixture;
    ASSERT_TRUE(fixture.connect());
    fixture.peer.socket.close();
    ASSERT_TRUE(
        fixture.pollUntil([&] { return fixture.count(GameClientEvent::CONNECTION_LOST) == 1; }));
    EXPECT_FALSE(fixture.client.isConnected());
    // Gives a second report the chance to appear before the count is checked again.
    for (int i = 0; i < 100; ++i) {
        fixture.client.poll();
    }
    EXPECT_EQ(fixture.count(GameClientEvent::CONNECTION_LOST), 1u);
}

TEST(GameClientLoopback, LocalDisconnectIsAlsoReportedAsConnectionLost) {
    Fixture fixture;
    ASSERT_TRUE(fixture.connect());
    fixture.client.disconnect();
    EXPECT_EQ(fixture.count(GameClientEvent::CONNECTION_LOST), 0u)
        << "must come from poll, not inside disconnect";
    ASSERT_TRUE(
        fixture.pollUntil([&] { return fixture.count(GameClientEvent::CONNECTION_LOST) == 1; }));
}

TEST(GameClientLoopback, RefusedConnectionIsAFailedConnectionEvent) {
    std::uint16_t closedPort;
    {
        // Takes a free port and gives it up at the end of the block, so that nothing should be
        // listening there when the client connects.
        asio::io_context io;
        asio::ip::tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
        closedPort = probe.local_endpoint().port();
    }
    GameClient client;
    std::vector<bool> results;
    client.addEventListener(GameClientEvent::CONNECTION, [&](platform::mvc::Event& event) {
        results.push_back(static_cast<GameClientEvent&>(event).success);
    });
    client.connect("127.0.0.1", closedPort);
    for (int i = 0; i < POLL_LIMIT && results.empty(); ++i) {
        client.poll();
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    // Cut to 16 bits, 70000 would become 4464, a valid port. The same client is used again, so a
    // failed attempt must not block the next one.
    client.connect("127.0.0.1", 70000);
    for (int i = 0; i < 10 && results.size() < 2; ++i) {
        client.poll();
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1]) << "an out-of-range port must fail, not wrap";
}

TEST(GameClientLoopback, ReconnectingReusesTheClient) {
    Fixture fixture;
    ASSERT_TRUE(fixture.connect());
    fixture.client.disconnect();
    ASSERT_TRUE(
        fixture.pollUntil([&] { return fixture.count(GameClientEvent::CONNECTION_LOST) == 1; }));
    // asio refuses to accept into a socket that is still open, so the old one is closed before the
    // second accept starts.
    fixture.peer.socket.close();
    fixture.peer.accepted = false;
    fixture.peer.acceptor.async_accept(fixture.peer.socket, [&](const asio::error_code& error) {
        fixture.peer.accepted = !error;
    });
    fixture.client.connect("127.0.0.1", fixture.peer.port());
    ASSERT_TRUE(fixture.pollUntil([&] { return fixture.count(GameClientEvent::CONNECTION) == 2; }));
    EXPECT_TRUE(fixture.events.back().success);
    fixture.peer.send("{\"kind\":\"adminMessage\",\"text\":\"again\"}\n");
    EXPECT_TRUE(
        fixture.pollUntil([&] { return fixture.count(GameClientEvent::ADMIN_MESSAGE) == 1; }));
}

TEST(GameClientLoopback, AReconnectionFromALineHandlerStartsFromACleanStream) {
    Fixture fixture;
    ASSERT_TRUE(fixture.connect());
    ScriptedPeer second;
    bool reconnected = false;
    fixture.client.addEventListener(GameClientEvent::ADMIN_MESSAGE, [&](platform::mvc::Event&) {
        // The new server's line is an admin message too, and without the flag it would make the
        // client connect again.
        if (!reconnected) {
            reconnected = true;
            fixture.client.connect("127.0.0.1", second.port());
        }
    });
    platform::debug::LogCapture log;
    // One chunk: a whole line that makes the client reconnect, then the start
    // of a line that belongs to the old connection.
    fixture.peer.send(
        "{\"kind\":\"adminMessage\",\"text\":\"move\"}\n{\"kind\":\"adminMessage\",\"te");
    // Fixture::pollUntil drives just the first peer. The second has its own io_context, whose
    // handlers would not run without this loop.
    auto pollBoth = [&](const std::function<bool()>& done) {
        for (int i = 0; i < POLL_LIMIT && !done(); ++i) {
            fixture.peer.io.poll();
            fixture.peer.io.restart();
            second.io.poll();
            second.io.restart();
            fixture.client.poll();
        }
        return done();
    };
    ASSERT_TRUE(pollBoth(
        [&] { return second.accepted && fixture.count(GameClientEvent::CONNECTION) == 2; }));
    // Had the old tail been kept, this line would arrive glued behind {"kind":"adminMessage","te
    // and would not be valid JSON. It would be dropped and the count would stay at 1.
    second.send("{\"kind\":\"adminMessage\",\"text\":\"new server\"}\n");
    ASSERT_TRUE(pollBoth([&] { return fixture.count(GameClientEvent::ADMIN_MESSAGE) == 2; }))
        << "the new connection's first line was spoilt by the old chunk";
    EXPECT_EQ(fixture.events.back().text, "new server");
    EXPECT_FALSE(log.contains("not valid JSON"));
}

}  // namespace
