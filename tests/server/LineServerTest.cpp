// The line listener under clients that cost it: out of file descriptors it
// backs off and logs the run of failures once instead of retrying in a tight
// loop; replies nobody reads are bounded per connection and for the process;
// a flood of bad lines is logged at a bounded rate.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "platform/debug/Log.h"
#include "server/common/LineServer.h"
#include "server_http/RawSocket.h"

namespace {

using server::common::LineServer;

// Drives a real LineServer over loopback on an io_context that the tests step by hand, so the
// server makes progress only inside a poll or run_one_for call. Each test sets tight limits in the
// options, brings on the overload, then reads the result from connection counts and from the
// captured log. The Lines fixture adds a manual clock and a set of open connection ids, kept
// current by the server's own callbacks. Replies are queued between holdOutput and releaseOutput,
// which keeps byte counts exact whatever the socket buffers would take.
std::size_t mentions(const platform::debug::LogCapture& log, const std::string& fragment) {
    std::size_t count = 0;
    for (const auto& line : log.lines()) {
        if (line.message.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

TEST(LineServer, AcceptingOutOfDescriptorsBacksOffAndLogsTheRunOnce) {
    asio::io_context io;
    LineServer::Options options;
    options.acceptRetryFirst = std::chrono::milliseconds(1);
    options.acceptRetryLongest = std::chrono::milliseconds(4);
    LineServer lines(io, "lines", {}, options);
    std::optional<std::uint16_t> port = lines.listen(0);
    ASSERT_TRUE(port.has_value());
    // Runs whatever listen() made ready while descriptors are still to be had.
    io.poll();

    // Every descriptor below a low limit taken, but one for the client.
    rlimit saved{};
    // The limit belongs to the whole process, so the old value is kept and put back at the end for
    // the tests that follow.
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // Standard input may be closed under the test runner.
    const int base = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(base, 0);
    std::vector<int> filler{base};
    // dup takes the lowest free descriptor and fails once the limit is reached, so the loop ends
    // with none left below 256.
    for (int fd = ::dup(base); fd >= 0; fd = ::dup(base)) {
        filler.push_back(fd);
    }
    ASSERT_FALSE(filler.empty());
    ::close(filler.back());
    // A closed descriptor leaves the vector at once. Its number is reused by the next socket, and
    // the closing loop at the end would otherwise close somebody else's.
    filler.pop_back();
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(*port);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This succeeds although the server has no descriptor left: the kernel completes the handshake
    // and leaves the connection in the listen backlog. It is the accept on the server's side that
    // then fails.
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&target), sizeof(target)), 0);

    platform::debug::LogCapture log;
    // Five failures are enough to tell one log line per run from one per attempt. With retries 1
    // to 4 ms apart they come quickly, and the bound on i ends the test if they don't.
    for (int i = 0; i < 1000 && lines.acceptFailures() < 5; ++i) {
        io.run_one_for(std::chrono::milliseconds(100));
    }
    EXPECT_GE(lines.acceptFailures(), 5u);
    EXPECT_EQ(mentions(log, "accept failed"), 1u) << "every failed accept was logged";

    ::close(filler.back());
    // One free descriptor is all the waiting connection needs, so the next retry accepts it and
    // ends the run of failures.
    filler.pop_back();
    for (int i = 0; i < 1000 && lines.connectionCount() == 0; ++i) {
        io.run_one_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(lines.connectionCount(), 1u) << "the listener never accepted again";
    EXPECT_EQ(mentions(log, "accepting again after"), 1u);

    for (int fd : filler) {
        ::close(fd);
    }
    ::close(client);
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

// A line server on a manual clock with clients that connect and never read.
struct Lines {
    // The callbacks and the clock capture this. That holds because io_context can be neither
    // copied nor moved, which pins Lines in place too.
    explicit Lines(LineServer::Options options) {
        options.now = [this] { return now; };
        server = std::make_unique<LineServer>(
            io, "lines",
            LineServer::Handlers{[this](server::common::ConnectionId id) { open.insert(id); },
                                 {},
                                 [this](server::common::ConnectionId id) { open.erase(id); }},
            options);
        // Port 0 asks the system for a free port. A failed listen also leaves 0 here, and then
        // connect() brings no clients.
        port = server->listen(0).value_or(0);
    }

    // Connects n clients and waits until the server has them all.
    std::vector<test_support::BlockingSocket> connect(std::size_t n) {
        std::vector<test_support::BlockingSocket> clients;
        // Counted from the present size, so connect() can be called again on the same server.
        const std::size_t before = open.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A client that fails to connect is left out, and the wait below then runs to its
            // bound. Callers therefore check open.size() before they index the returned vector.
            if (auto client = test_support::BlockingSocket::connect(port)) {
                clients.push_back(std::move(*client));
            }
        }
        for (int i = 0; i < 1000 && open.size() < before + n; ++i) {
            io.run_one_for(std::chrono::milliseconds(20));
        }
        return clients;
    }

    asio::io_context io;
    LineServer::Clock::time_point now{};
    std::set<server::common::ConnectionId> open;
    // Declared after io and open, so it is destroyed before them and its callbacks still find both
    // alive.
    std::unique_ptr<LineServer> server;
    std::uint16_t port = 0;
};

// The figure before " bytes of replies not read" in the first line saying so.
std::size_t unreadFigure(const platform::debug::LogCapture& log) {
    for (const auto& line : log.lines()) {
        const std::size_t end = line.message.find(" bytes of replies not read,");
        if (end != std::string::npos) {
            // For "... 11000 bytes of replies not read," end is the space after the figure, and
            // the search backwards from end - 1 finds the space before it, giving "11000". With no
            // space before it, npos + 1 wraps to 0 and the figure starts the line.
            const std::size_t start = line.message.rfind(' ', end - 1) + 1;
            return std::stoul(line.message.substr(start, end - start));
        }
    }
    return 0;
}

TEST(LineServer, AConnectionOverItsLimitIsClosedAndTheLogGivesTheFigureThatCrossedIt) {
    LineServer::Options options;
    options.maxQueuedBytes = 10'000;
    Lines lines(options);
    std::vector<test_support::BlockingSocket> clients = lines.connect(1);
    ASSERT_EQ(lines.open.size(), 1u);
    const server::common::ConnectionId id = *lines.open.begin();
    platform::debug::LogCapture log;
    // Held, so the lines stay queued whatever the kernel would take.
    lines.server->holdOutput();
    const std::string line(999, 'x');
    int queued = 0;
    // Each line counts 1000 bytes, its 999 characters and the line end. The tenth brings the queue
    // to exactly 10000, which is still allowed, and the eleventh is refused.
    while (queued < 100 && lines.server->sendEncoded(id, line)) {
        ++queued;
    }
    EXPECT_EQ(queued, 10) << "ten lines of 1000 bytes fit in 10000";
    // The figure includes the refused line: 11 times 1000, not the 10000 that were queued.
    EXPECT_EQ(unreadFigure(log), 11'000u);
    EXPECT_NE(mentions(log, "over the limit of 10000"), 0u);
    lines.server->releaseOutput();
    // The refused send does not take the id out of open by itself; the close callback does, once
    // the loop runs.
    for (int i = 0; i < 100 && !lines.open.empty(); ++i) {
        lines.io.run_one_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(lines.open.empty()) << "the connection over its limit stayed open";
}

TEST(LineServer, PastTheProcessBudgetTheSlowestReadersAreClosedAndItIsLoggedOnce) {
    LineServer::Options options;
    options.processQueuedBytes = 100'000;
    options.slowReaderBytes = 20'000;
    Lines lines(options);
    std::vector<test_support::BlockingSocket> clients = lines.connect(4);
    ASSERT_EQ(lines.open.size(), 4u);
    const std::vector<server::common::ConnectionId> ids(lines.open.begin(), lines.open.end());
    // Ids come out of the set in ascending order: the first three are flooded and the last is sent
    // nothing until the end.
    const std::vector<server::common::ConnectionId> slow(ids.begin(), ids.begin() + 3);
    const server::common::ConnectionId keepingUp = ids.back();
    // The count is static, shared by all line servers of the process, so the test measures the
    // growth from here.
    const std::size_t before = LineServer::processQueuedBytes();

    platform::debug::LogCapture log;
    lines.server->holdOutput();
    const std::string line(999, 'x');
    std::set<server::common::ConnectionId> refused;
    // Three lines a round add 3000 bytes, so the budget of 100000 is reached in round 34. By then
    // each slow connection holds about 33000 bytes, well over the 20000 that mark a slow reader.
    for (int round = 0; round < 100 && refused.size() < slow.size(); ++round) {
        for (server::common::ConnectionId id : slow) {
            if (!lines.server->sendEncoded(id, line)) {
                refused.insert(id);
            }
            // The slack is a little more than one line of 1000 bytes, so the total may pass the
            // budget by one line but not by two.
            EXPECT_LE(LineServer::processQueuedBytes() - before, 100'000u + 1'100u);
        }
    }
    EXPECT_EQ(refused.size(), slow.size()) << "no slow reader was closed for the budget";
    EXPECT_TRUE(lines.server->sendEncoded(keepingUp, line))
        << "a connection with nothing waiting was refused for the others";
    EXPECT_EQ(mentions(log, "over the process budget of 100000"), 1u);

    lines.server->releaseOutput();
    for (int i = 0; i < 200 && lines.open.size() > 1; ++i) {
        lines.io.run_one_for(std::chrono::milliseconds(20));
    }
    // Compares the ids and not just the number, so closing the wrong connection fails too.
    EXPECT_EQ(lines.open, std::set<server::common::ConnectionId>{keepingUp});
    EXPECT_EQ(mentions(log, "3 connections closed while over it"), 1u);
}

TEST(LineServer, AFloodOfBadLinesIsLoggedOnceASecondWithACountAndOtherKindsApart) {
    Lines lines(LineServer::Options{});
    std::vector<test_support::BlockingSocket> clients = lines.connect(30);
    ASSERT_EQ(lines.open.size(), 30u);
    platform::debug::LogCapture log;
    // Waits until at most left connections remain. The manual clock stands still meanwhile, so
    // however long this takes, the lines fall in the same second for the server.
    const auto runUntilOpen = [&lines](std::size_t left) {
        for (int i = 0; i < 1000 && lines.open.size() > left; ++i) {
            lines.io.run_one_for(std::chrono::milliseconds(20));
        }
    };
    for (std::size_t i = 0; i < 28; ++i) {
        clients[i].send("not json\n");
    }
    runUntilOpen(2);
    ASSERT_EQ(lines.open.size(), 2u) << "a bad line did not close its connection";
    // 28 lines refused, one logged; the other 27 are only counted.
    EXPECT_EQ(mentions(log, "not valid JSON"), 1u);
    // This parses as JSON but has no "kind", so it is refused for another reason, within the same
    // second as the flood.
    clients[28].send("{}\n");
    runUntilOpen(1);
    EXPECT_EQ(mentions(log, "no \"kind\" text; closing"), 1u)
        << "another kind of refusal was hidden by the flood";

    lines.now += std::chrono::seconds(1);
    clients[29].send("not json either\n");
    runUntilOpen(0);
    // The count of 27 comes out with the next line of the same kind, once the second has passed,
    // and leaves out the "{}" refusal.
    EXPECT_EQ(mentions(log, "not valid JSON; closing (27 more like it not logged)"), 1u);
}

}  // namespace
