// The base of the local HTTP services against clients that stall or send too
// much: deadlines for a request and its body, bodies refused where they pass
// the limit, the limit per address, that stalled clients never hold the
// others, and that a port in use is not shared.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/debug/Log.h"
#include "server/common/HttpService.h"
#include "server_http/RawSocket.h"

namespace {

using server::common::HttpLimits;
using server::common::HttpService;
using test_support::BlockingSocket;
using namespace std::chrono_literals;

// The smallest service: GET /ping answers "pong".
class PingService : public HttpService {
public:
    explicit PingService(HttpLimits limits) : HttpService("ping", limits) {}
    // Stops here and not in the base destructor, because by then the mutex and condition variable
    // used by the /block handlers would be gone and the override of onStop out of reach. After an
    // explicit stop() in a test, this is a second call.
    ~PingService() override { stop(); }

    // Requests to /block are held in their handler until released.
    void waitForBlocked(int count) {
        // Gives up silently after 20 seconds, so a caller that needs the count must check
        // blocked() afterwards.
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 20s, [&] { return blocked_ >= count; });
    }
    // The flag is not cleared again: a request to /block that comes later is answered at once. All
    // waiters are woken because handlers and waitForBlocked share one condition variable.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Counts the requests that have entered the /block handler; it does not fall when they are
    // released.
    int blocked() {
        std::lock_guard lock(mutex_);
        return blocked_;
    }

private:
    // Lets held handlers finish when the service stops; otherwise each could keep its thread for
    // the rest of its 20 seconds.
    void onStop() override { release(); }

    void routes(httplib::Server& http) override {
        http.Get("/block", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // The count is raised under the lock and announced before the handler waits. The wait
            // gives the mutex up, so further handlers can enter and release() can get in.
            ++blocked_;
            changed_.notify_all();
            // The bound keeps a test that fails early from holding the thread for good. The reply
            // is the same whether release() or the time-out ended the wait.
            changed_.wait_for(lock, 20s, [this] { return released_; });
            response.set_content("released", "text/plain");
        });
        http.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("pong", "text/plain");
        });
        http.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "text/plain");
        });
    }

    // Guards blocked_ and released_, which handler threads and the test thread both touch.
    std::mutex mutex_;
    std::condition_variable changed_;
    int blocked_ = 0;
    bool released_ = false;
};

// Two complete lines but no blank line after them, so the head is not finished and there is no
// request to answer yet.
constexpr const char* HALF_HEAD = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// A fresh request from the given loopback address is served.
bool pingsFrom(std::uint16_t port, const char* from) {
    // Uses a raw socket to choose the source address, which is what the limit per address counts
    // by. "Connection: close" makes the server end the connection after its reply; a kept-alive
    // one would leave readUntilClosed waiting.
    std::optional<BlockingSocket> socket = BlockingSocket::connect(port, from);
    if (!socket ||
        !socket->send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")) {
        return false;
    }
    std::string received;
    // rfind with position 0 matches only at the very start, so the status line must be the first
    // thing received.
    return socket->readUntilClosed(&received) && received.rfind("HTTP/1.1 200", 0) == 0 &&
           received.find("pong") != std::string::npos;
}

bool pings(std::uint16_t port) {
    httplib::Client client("127.0.0.1", port);
    // Bounded waits turn a service that does not answer into a false result instead of a hanging
    // test.
    client.set_connection_timeout(10);
    client.set_read_timeout(10);
    httplib::Result result = client.Get("/ping");
    return result && result->status == 200 && result->body == "pong";
}

TEST(HttpService, StalledClientsNeverHoldTheOthersAndStopEndsThem) {
    HttpLimits limits;
    // Long enough that the stalls last for the whole test.
    limits.requestDeadline = 60s;
    PingService service(limits);
    // Port 0 asks the system for a free port, and start returns the one it got, so tests running
    // side by side do not collide.
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());

    // The sockets are kept in a vector because a BlockingSocket closes when destroyed, which would
    // end the stall.
    std::vector<BlockingSocket> stalled;
    for (int i = 0; i < 50; ++i) {
        std::optional<BlockingSocket> socket = BlockingSocket::connect(*port);
        ASSERT_TRUE(socket.has_value());
        ASSERT_TRUE(socket->send(HALF_HEAD));
        stalled.push_back(std::move(*socket));
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(pings(*port)) << "request " << i << " not served while 50 clients stall";
    }

    // The stalled sockets wait at most 20 seconds for a close and the request deadline is 60, so a
    // close seen below comes from the stop and not from the deadline.
    service.stop();
    for (BlockingSocket& socket : stalled) {
        EXPECT_TRUE(socket.readUntilClosed()) << "a stalled connection outlived the stop";
    }
}

TEST(HttpService, ARequestThatDoesNotArriveByItsDeadlineIsClosed) {
    struct Case {
        const char* what;
        const char* bytes;
    };
    // One client stalls within the head, the other within the body: 10 of the 100 declared bytes
    // arrive.
    const std::vector<Case> cases{
        {"half a head", HALF_HEAD},
        {"a short body",
         "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nonly ten.."},
    };
    HttpLimits limits;
    limits.requestDeadline = 200ms;
    PingService service(limits);
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());
    for (const Case& testCase : cases) {
        std::optional<BlockingSocket> socket = BlockingSocket::connect(*port);
        ASSERT_TRUE(socket.has_value());
        ASSERT_TRUE(socket->send(testCase.bytes));
        std::string received;
        // The socket's own time-out of 20 seconds is a hundred times the deadline, which leaves
        // slack for a slow machine.
        EXPECT_TRUE(socket->readUntilClosed(&received)) << testCase.what << ": never closed";
        // Some reply before the close is allowed, as long as it is not a success.
        EXPECT_EQ(received.find("200 OK"), std::string::npos) << testCase.what << ": served";
    }
    EXPECT_TRUE(pings(*port));
}

TEST(HttpService, AnAddressAtItsLimitMakesRoomByClosingItsLongestWaitingConnection) {
    HttpLimits limits;
    limits.connectionsPerAddress = 3;
    // Long enough that an idle connection does not end by itself during the test; a close must
    // then come from making room.
    limits.keepAliveTimeout = 60s;
    // With no grace period a connection can give up its place as soon as it waits, so the test
    // needs no sleep.
    limits.stalledAfter = 0ms;
    PingService service(limits);
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());

    // Kept-alive connections that have each been served and now wait.
    std::vector<BlockingSocket> held;
    for (int i = 0; i < 3; ++i) {
        std::optional<BlockingSocket> socket = BlockingSocket::connect(*port, "127.0.0.2");
        ASSERT_TRUE(socket.has_value());
        ASSERT_TRUE(socket->send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        // Having the status line shows that the request was served before the next connection
        // opens, so held is ordered by waiting time, longest first. The rest of the reply stays
        // unread.
        std::optional<std::string> status = socket->readLine();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->rfind("HTTP/1.1 200", 0), 0u) << *status;
        held.push_back(std::move(*socket));
    }
    EXPECT_TRUE(pingsFrom(*port, "127.0.0.2")) << "a fresh request was refused for the waiting";
    // It took the place of the one that had waited longest; the others serve on.
    EXPECT_TRUE(held.front().readUntilClosed()) << "the longest waiting connection was kept";
    // Starts at 1 because the first connection is the one that was closed.
    for (std::size_t i = 1; i < held.size(); ++i) {
        ASSERT_TRUE(held[i].send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        // The body of the first reply has no line end: the next status line follows it.
        bool served = false;
        // Skips the remaining headers of the first reply. Its body "pong" runs straight into the
        // next status line, giving "pongHTTP/1.1 200". The bound of 20 lines ends the search if
        // that text does not come.
        for (int line = 0; line < 20 && !served; ++line) {
            std::optional<std::string> text = held[i].readLine();
            ASSERT_TRUE(text.has_value()) << "connection " << i << " was closed too";
            served = text->find("pongHTTP/1.1 200") != std::string::npos;
        }
        EXPECT_TRUE(served) << "connection " << i;
    }
    EXPECT_TRUE(pings(*port));
}

TEST(HttpService, AnAddressWhoseConnectionsAreAllBusyIsRefusedAndOthersAreNot) {
    HttpLimits limits;
    limits.connectionsPerAddress = 3;
    // Even with no grace period, a connection whose request is being handled must not be taken for
    // a waiting one.
    limits.stalledAfter = 0ms;
    PingService service(limits);
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());
    std::vector<BlockingSocket> busy;
    for (int i = 0; i < 3; ++i) {
        std::optional<BlockingSocket> socket = BlockingSocket::connect(*port, "127.0.0.2");
        ASSERT_TRUE(socket.has_value());
        ASSERT_TRUE(socket->send("GET /block HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        busy.push_back(std::move(*socket));
    }
    // The fourth connection may come only once all three requests are in their handlers; before
    // that they could still count as waiting and be closed to make room.
    service.waitForBlocked(3);
    ASSERT_EQ(service.blocked(), 3);
    // Connecting succeeds even for a refused client. The 503 then arrives without a request having
    // been sent, followed by the close.
    std::optional<BlockingSocket> extra = BlockingSocket::connect(*port, "127.0.0.2");
    ASSERT_TRUE(extra.has_value());
    std::string received;
    ASSERT_TRUE(extra->readUntilClosed(&received));
    EXPECT_EQ(received.rfind("HTTP/1.1 503", 0), 0u) << received;
    EXPECT_TRUE(pings(*port)) << "another address was refused too";
    service.release();
    // Each held request must still get its full answer, so the refusal did not cost a busy
    // connection its place.
    for (BlockingSocket& socket : busy) {
        std::optional<std::string> status = socket.readLine();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->rfind("HTTP/1.1 200", 0), 0u) << "a busy request was cut: " << *status;
    }
}

TEST(HttpService, FreshRequestsAreServedBesideMoreStallsThanThreadsAndAFullAddress) {
    HttpLimits limits;
    // Four addresses with four stalls each make 16 stalled connections, twice the number of
    // threads, and put each address at its limit.
    limits.threads = 8;
    limits.connectionsPerAddress = 4;
    limits.requestDeadline = 60s;
    limits.stalledAfter = 0ms;
    PingService service(limits);
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());
    std::vector<BlockingSocket> stalled;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.1"}) {
        for (int i = 0; i < 4; ++i) {
            std::optional<BlockingSocket> socket = BlockingSocket::connect(*port, from);
            ASSERT_TRUE(socket.has_value());
            ASSERT_TRUE(socket->send(HALF_HEAD));
            stalled.push_back(std::move(*socket));
        }
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(pingsFrom(*port, "127.0.0.1")) << "fresh request " << i << " not served";
    }
}

TEST(HttpService, ABodyIsRefusedWhereItPassesTheLimitHoweverItIsFramed) {
    constexpr std::size_t LIMIT = 4096;
    // 400 in hex is 1024, so four chunks fill the limit of 4096 exactly and the fifth makes 5120.
    const std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
    std::string overByChunks;
    for (int i = 0; i < 5; ++i) {
        overByChunks += chunk;
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* status;
    };
    // None of the bodies over the limit ends: the refusal must not wait for it.
    const std::vector<Case> cases{
        {"chunks adding up past the limit",
         "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
             overByChunks,
         "HTTP/1.1 413"},
        {"one chunk declared past the limit",
         "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
         "A00000\r\nxxxx",
         "HTTP/1.1 413"},
        {"a body without length past the limit",
         "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + std::string(LIMIT + 1, 'x'),
         "HTTP/1.1 413"},
        {"a declared length past the limit",
         "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10485760\r\n\r\nxxxx",
         "HTTP/1.1 413"},
        {"a head past its limit",
         "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + std::string(20'000, 'y'),
         "HTTP/1.1 431"},
        {"a chunked body within the limit",
         "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk +
             chunk + "0\r\n\r\n",
         "HTTP/1.1 200"},
    };
    HttpLimits limits;
    limits.maxBodyBytes = LIMIT;
    // The refusals come long before this, or the test fails on its socket time-out.
    limits.requestDeadline = 60s;
    PingService service(limits);
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());
    for (const Case& testCase : cases) {
        // Each case gets its own connection, so a refusal cannot affect the next one.
        std::optional<BlockingSocket> socket = BlockingSocket::connect(*port);
        ASSERT_TRUE(socket.has_value());
        ASSERT_TRUE(socket->send(testCase.bytes)) << testCase.what;
        std::optional<std::string> status = socket->readLine();
        ASSERT_TRUE(status.has_value()) << testCase.what << ": no reply";
        // Compares just the start of the line, so the reason phrase after the status code is free.
        EXPECT_EQ(status->rfind(testCase.status, 0), 0u) << testCase.what << ": " << *status;
    }
    EXPECT_TRUE(pings(*port));
}

TEST(HttpService, APortInUseStopsTheStartNamingIt) {
    PingService first(HttpLimits{});
    std::optional<std::uint16_t> port = first.start(0);
    ASSERT_TRUE(port.has_value());
    // Must exist before the second start, whose log message it is there to catch.
    platform::debug::LogCapture log;
    PingService second(HttpLimits{});
    EXPECT_FALSE(second.start(*port).has_value()) << "two services share port " << *port;
    EXPECT_TRUE(log.contains("cannot listen on 127.0.0.1 port " + std::to_string(*port)));
    // The failed start must leave the first service listening and answering.
    EXPECT_TRUE(pings(*port));
}

}  // namespace
