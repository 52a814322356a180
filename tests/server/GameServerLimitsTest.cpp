// What one client can cost the game server: unread replies, silence, a
// session left by a dead connection, replies over the line limit, and that a
// reply never goes out before the write it confirms is safe.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/debug/Log.h"
#include "platform/net/Protocol.h"
#include "server/game/AdminChannel.h"
#include "support/GameServerHarness.h"

namespace {

using server::game::ExtensionRequest;
using server::game::GameServer;
using server::game::GameServerConfig;
using server::game::Reply;
using test_support::GameServerHarness;
using test_support::passwordFor;
using SteadyClock = std::chrono::steady_clock;

// JSON escapes a line break inside a string as \n, so the newline added here is the single one in
// the result and marks the end of the message.
std::string line(const nlohmann::json& message) {
    return message.dump() + "\n";
}

// Takes the password from passwordFor for the same name, so a refusal of this line comes from the
// session state or the hooks and not from a wrong digest.
std::string loginLine(const std::string& name) {
    return line(
        {{"kind", "login"}, {"zone", "dunmore2"}, {"name", name}, {"password", passwordFor(name)}});
}

std::string requestLine(const std::string& command) {
    return line({{"kind", "extension"}, {"extension", "dunmoreLobbyNew"}, {"command", command}});
}

// A client socket polled along with the server; it reads only when told to.
struct LineClient {
    // Opens the socket by hand because a receive buffer size has to be set before connecting to
    // shape the TCP window; 0 keeps the system's default. The connect blocks but needs no help
    // from the server's loop, as the kernel completes the handshake for a listening port. After it
    // the socket is non-blocking: the server advances through the harness's polling, and a
    // blocking read would stop that.
    LineClient(GameServerHarness& harness, std::uint16_t port, int receiveBuffer = 0)
        : harness(harness), socket(io) {
        socket.open(asio::ip::tcp::v4());
        if (receiveBuffer > 0) {
            socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        }
        socket.connect({asio::ip::address_v4::loopback(), port});
        socket.non_blocking(true);
    }
    // Sends in as many pieces as the socket takes, polling the server between them so that it can
    // drain its side. A full buffer (would_block) means another round, other errors end the loop.
    // False means that some bytes were not handed over, which is a normal result when the server
    // closes midway.
    bool write(const std::string& bytes) {
        std::size_t written = 0;
        asio::error_code error;
        harness.pollUntil([&] {
            written += socket.write_some(
                asio::buffer(bytes.data() + written, bytes.size() - written), error);
            return written == bytes.size() || (error && error != asio::error::would_block);
        });
        return written == bytes.size();
    }
    // The next line, or nothing when the server closed first.
    std::optional<nlohmann::json> next() {
        // The buffer is looked at before the socket, so lines that arrived ahead of a close are
        // still handed out afterwards. If one read brings "A\nB\n", this call returns A and the
        // next returns B without reading again. A poll that gives up also ends in nullopt, because
        // the search below decides the result.
        harness.pollUntil([&] {
            if (received.find('\n') != std::string::npos || closed) {
                return true;
            }
            fill();
            return false;
        });
        const std::size_t end = received.find('\n');
        if (end == std::string::npos) {
            return std::nullopt;
        }
        nlohmann::json message = nlohmann::json::parse(received.substr(0, end));
        received.erase(0, end + 1);
        return message;
    }
    // The next extension message of this command, skipping pushes.
    std::optional<nlohmann::json> reply(const std::string& command) {
        // The bound keeps a stream of pushes from holding the test forever. Skipped messages are
        // consumed, so replies must be asked for in the order in which they arrive.
        for (int i = 0; i < 100; ++i) {
            std::optional<nlohmann::json> message = next();
            if (!message) {
                return std::nullopt;
            }
            if ((*message)["kind"] == "extension" && (*message)["message"]["command"] == command) {
                return (*message)["message"];
            }
        }
        return std::nullopt;
    }
    // Succeeds on two messages: the login result, which must be the first line, and the "login"
    // extension message after it. Waiting for both leaves them out of the way of later reads. A
    // refusal fails at the first check and does not wait for the second message.
    bool login(const std::string& name) {
        write(loginLine(name));
        std::optional<nlohmann::json> result = next();
        return result && (*result)["kind"] == "login" && (*result)["success"] == true &&
               reply("login").has_value();
    }
    bool waitUntilClosed() {
        // Has to keep reading, since the end of the stream shows only after the bytes in front of
        // it are taken. Those bytes stay in the buffer for next().
        return harness.pollUntil([&] {
            fill();
            return closed;
        });
    }
    // One read of at most 64 KiB. With nothing to read, would_block adds zero bytes and leaves the
    // state alone; end of stream or a reset sets closed, which then stays set.
    void fill() {
        char buffer[65536];
        asio::error_code error;
        std::size_t bytes = socket.read_some(asio::buffer(buffer), error);
        received.append(buffer, bytes);
        closed = closed || (error && error != asio::error::would_block);
    }

    // Must outlive the client, so tests declare the harness first.
    GameServerHarness& harness;
    // Declared before the socket, which is constructed from it and must be destroyed before it.
    asio::io_context io;
    asio::ip::tcp::socket socket;
    // Bytes read but not yet returned by next(); the tail may be an incomplete line.
    std::string received;
    bool closed = false;
};

TEST(GameServerLimits, AClientThatNeverReadsIsDisconnectedAndOthersAreServed) {
    GameServerHarness harness([](GameServerConfig& config) { config.maxQueuedBytes = 256 * 1024; });
    // 300 replies of 64 KiB come to 19,660,800 bytes, against a queue limit of 262,144, so the
    // unread replies far exceed what the server may hold.
    const std::string bulk(64 * 1024, 'x');
    harness.game->addLobbyHandler("bulk", [&bulk](GameServer&, const ExtensionRequest&) {
        return std::optional<Reply>(Reply{"ok", bulk, std::nullopt});
    });
    LineClient bystander(harness, harness.port);
    ASSERT_TRUE(bystander.login("1"));
    // The small receive buffer makes the kernel take little on the client's behalf, so replies
    // pile up in the server's queue sooner. After its login nothing reads from this socket.
    LineClient reader(harness, harness.port, 4096);
    ASSERT_TRUE(reader.login("2"));

    platform::debug::LogCapture log;
    // More replies than the kernel's socket buffers and the queue limit hold.
    std::string requests;
    for (int i = 0; i < 300; ++i) {
        requests += requestLine("bulk");
    }
    // The result is ignored on purpose: the server may close the connection before it has taken
    // all 300 requests.
    reader.write(requests);
    // Two clients are logged in, so a count of 1 says that one is gone. The bystander's reply
    // further down shows which one stayed.
    ASSERT_TRUE(harness.pollUntil([&] { return harness.game->connectionCount() == 1; }))
        << "the client that does not read was not disconnected";
    EXPECT_TRUE(log.contains("bytes of replies not read, over the limit of 262144; closing"));

    bystander.write(requestLine("checkConnection"));
    EXPECT_TRUE(bystander.reply("checkConnection").has_value())
        << "the others are no longer served";
}

// The server's steady clock, moved by the test.
struct ManualSteadyClock {
    // Starts at the real time but then moves only through advance(), so time spent polling does
    // not count as silence.
    SteadyClock::time_point now = SteadyClock::now();
    void advance(std::chrono::milliseconds by) { now += by; }
};

TEST(GameServerLimits, SilentConnectionsCloseAfterTheIdleTimeOut) {
    // Declared before the harness because the server's steadyNow refers to it and must not outlive
    // it.
    ManualSteadyClock clock;
    GameServerHarness harness([&clock](GameServerConfig& config) {
        config.idleTimeout = std::chrono::milliseconds(60'000);
        config.steadyNow = [&clock] { return clock.now; };
    });
    LineClient quiet(harness, harness.port);
    LineClient talking(harness, harness.port);
    ASSERT_TRUE(quiet.login("1"));
    ASSERT_TRUE(talking.login("2"));

    clock.advance(std::chrono::milliseconds(40'000));
    talking.write(requestLine("checkConnection"));
    // The reply proves that the server handled the request while the clock stood at 40 s. Without
    // this wait it might be read after the next advance and count as activity at 60 s.
    ASSERT_TRUE(talking.reply("checkConnection").has_value());
    clock.advance(std::chrono::milliseconds(20'000));
    platform::debug::LogCapture log;
    // At this point quiet has been silent for 60 s and talking for 20 s. With a limit of 60,000 ms
    // this also checks the boundary: silence equal to the limit is enough to close.
    harness.game->closeIdleConnections();

    EXPECT_TRUE(quiet.waitUntilClosed()) << "a connection silent for the time-out stayed open";
    EXPECT_TRUE(log.contains("silent for 60000 ms; closing"));
    talking.write(requestLine("checkConnection"));
    EXPECT_TRUE(talking.reply("checkConnection").has_value()) << "a talking connection was closed";
}

TEST(GameServerLimits, ANewLoginReplacesASilentSessionButNotALiveOne) {
    ManualSteadyClock clock;
    GameServerHarness harness([&clock](GameServerConfig& config) {
        config.silentAfter = std::chrono::milliseconds(15'000);
        config.steadyNow = [&clock] { return clock.now; };
    });
    LineClient first(harness, harness.port);
    ASSERT_TRUE(first.login("7"));

    // The first session has been silent for 5 s, below the 15 s of silentAfter, so it still holds
    // the name.
    clock.advance(std::chrono::milliseconds(5'000));
    LineClient early(harness, harness.port);
    early.write(loginLine("7"));
    // Reads the raw line instead of using login(), which would reduce the refusal to false and
    // lose its error text.
    std::optional<nlohmann::json> refused = early.next();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ((*refused)["error"], "already logged in elsewhere");

    // 5 s and 15 s add up to 20 s since the first login, past the limit of 15 s, so the same name
    // is now accepted.
    clock.advance(std::chrono::milliseconds(15'000));
    LineClient again(harness, harness.port);
    ASSERT_TRUE(again.login("7")) << "a session silent for 20 s still blocks its user";
    EXPECT_TRUE(first.waitUntilClosed()) << "the replaced session's connection stays open";
    again.write(requestLine("checkConnection"));
    EXPECT_TRUE(again.reply("checkConnection").has_value());
}

TEST(GameServerLimits, AReplyOverTheLineLimitIsAnsweredWithAnError) {
    GameServerHarness harness;
    // The text alone fills the limit, so the JSON around it puts the line over whatever the length
    // of the wrapper.
    const std::string huge(platform::net::protocol::MAX_LINE_BYTES, 'x');
    harness.game->addLobbyHandler("huge", [&huge](GameServer&, const ExtensionRequest&) {
        return std::optional<Reply>(Reply{"ok", huge, std::nullopt});
    });
    LineClient client(harness, harness.port);
    ASSERT_TRUE(client.login("1"));
    client.write(requestLine("huge"));
    // The error still carries the command name, otherwise this search would not find it and the
    // requester could not match it to its request.
    std::optional<nlohmann::json> reply = client.reply("huge");
    ASSERT_TRUE(reply.has_value()) << "the request was never answered";
    EXPECT_EQ((*reply)["code"], "error");
    EXPECT_EQ((*reply)["error"], "reply over the line limit");
}

TEST(GameServerLimits, TheJournalOverTheLineLimitAnswersWithItsNewestEntries) {
    GameServerHarness harness;
    // Shares the harness's io_context, so the same polling drives the game and the admin channel.
    // Being declared later, it is destroyed before the game it refers to.
    server::game::AdminChannel admin(harness.io, *harness.game);
    // Port 0 lets the system choose a free port, which start() returns.
    std::optional<std::uint16_t> adminPort = admin.start(0);
    ASSERT_TRUE(adminPort.has_value());
    LineClient player(harness, harness.port);
    ASSERT_TRUE(player.login("1"));
    // About 300 bytes an entry: the full journal is over a megabyte.
    const std::string padding(200, 'p');
    std::string requests;
    for (std::size_t i = 0; i < server::game::Journal::CAPACITY; ++i) {
        requests += line({{"kind", "extension"},
                          {"extension", "dunmoreLobbyNew"},
                          {"command", "checkConnection"},
                          {"params", {{"n", i}, {"pad", padding}}}});
    }
    player.write(requests);
    // Requests are numbered from 0, so n = 9999 in the newest entry means that the last one has
    // been journaled. An entry without "n" reads as 0 and keeps the wait going.
    ASSERT_TRUE(harness.pollUntil(
        [&] { return harness.game->journal().entries().back().params.value("n", 0) == 9999; }));

    LineClient journal(harness, *adminPort);
    journal.write(line({{"kind", "journal"}}));
    std::optional<nlohmann::json> reply = journal.next();
    ASSERT_TRUE(reply.has_value()) << "the journal request was never answered";
    EXPECT_EQ((*reply)["kind"], "ok");
    const nlohmann::json& entries = (*reply)["entries"];
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back()["params"]["n"], 9999) << "the newest entry is missing";
    // Something must have been left out, and the sum below accounts for the rest: entries sent
    // plus entries omitted equal the journal's size.
    EXPECT_GT((*reply)["omitted"].get<std::size_t>(), 0u);
    EXPECT_EQ((*reply)["omitted"].get<std::size_t>() + entries.size(),
              harness.game->journal().entries().size());
}

TEST(GameServerLimits, EveryRefusalIsLoggedOnceWithoutThePassword) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"unknown kind", line({{"kind", "teleport"}}), "unknown kind"},
        {"login without texts", line({{"kind", "login"}, {"zone", 1}, {"password", "secret&1"}}),
         "login needs zone, name and password texts"},
        {"not JSON", "nonsense\n", "malformed line: not valid JSON"},
    };
    GameServerHarness harness;
    for (const Case& testCase : cases) {
        // A new capture and a new connection per case: the refusal closes the connection, and the
        // count must cover this case's lines alone.
        platform::debug::LogCapture log;
        LineClient client(harness, harness.port);
        client.write(testCase.bytes);
        ASSERT_TRUE(client.waitUntilClosed()) << testCase.what;
        std::size_t mentions = 0;
        for (const auto& logged : log.lines()) {
            if (logged.message.find(testCase.logged) != std::string::npos) {
                ++mentions;
            }
            EXPECT_EQ(logged.message.find("secret"), std::string::npos) << testCase.what;
        }
        EXPECT_EQ(mentions, 1u) << testCase.what << ": logged " << mentions << " times";
    }
}

TEST(GameServerLimits, AReplyArrivesOnlyOnceItsWriteIsCommitted) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's database.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("servers_commit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "players.sqlite").string();
    // Clears a database left by an earlier run with the same process id, whose rows would satisfy
    // the count below too early.
    std::filesystem::remove(path);
    GameServerHarness harness([&path](GameServerConfig& config) { config.databasePath = path; });
    harness.game->addLobbyHandler(
        "remember", [](GameServer& server, const ExtensionRequest& request) {
            server.players()->recordLogin("remembered" + request.params.value("n", std::string()),
                                          false, 1);
            return std::optional<Reply>(Reply{});
        });
    sqlite3* reader = nullptr;
    // Opened after the harness, because a read-only open does not create the file and fails if the
    // server has not made it yet.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);

    // Held by pointer because a client owns an io_context, which cannot be moved when the vector
    // grows.
    std::vector<std::unique_ptr<LineClient>> clients;
    for (int i = 0; i < 5; ++i) {
        clients.push_back(std::make_unique<LineClient>(harness, harness.port));
        ASSERT_TRUE(clients.back()->login(std::to_string(i + 1)));
        clients.back()->write(line({{"kind", "extension"},
                                    {"extension", "dunmoreLobbyNew"},
                                    {"command", "remember"},
                                    {"params", {{"n", std::to_string(i)}}}}));
    }
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(clients[static_cast<std::size_t>(i)]->reply("remember").has_value());
        // Another connection sees only what is committed.
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT count(*) FROM players WHERE user_id = ?1", -1,
                                     &select, nullptr),
                  SQLITE_OK);
        const std::string id = "remembered" + std::to_string(i);
        sqlite3_bind_text(select, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        // A count yields one row even when nothing matches, so the step succeeds either way and
        // the value tells 0 (not committed) from 1.
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(select, 0), 1) << id << " was answered before it was safe";
        // Ends this statement's read, so the next round's query sees newer commits; an unfinished
        // statement would also make sqlite3_close refuse.
        sqlite3_finalize(select);
    }
    sqlite3_close(reader);
    // Destroys the server before its folder is deleted, so it is not left working on a removed
    // database. Nothing may use harness.game after this.
    harness.game.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
