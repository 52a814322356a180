// The line listener out of file descriptors: it backs off and logs the run
// of failures once instead of retrying in a tight loop.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/debug/Log.h"
#include "server/common/LineServer.h"

namespace {

using server::common::LineServer;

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
    io.poll();

    // Every descriptor below a low limit taken, but one for the client.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // Standard input may be closed under the test runner.
    const int base = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(base, 0);
    std::vector<int> filler{base};
    for (int fd = ::dup(base); fd >= 0; fd = ::dup(base)) {
        filler.push_back(fd);
    }
    ASSERT_FALSE(filler.empty());
    ::close(filler.back());
    filler.pop_back();
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(*port);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&target), sizeof(target)), 0);

    platform::debug::LogCapture log;
    for (int i = 0; i < 1000 && lines.acceptFailures() < 5; ++i) {
        io.run_one_for(std::chrono::milliseconds(100));
    }
    EXPECT_GE(lines.acceptFailures(), 5u);
    EXPECT_EQ(mentions(log, "accept failed"), 1u) << "every failed accept was logged";

    ::close(filler.back());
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

}  // namespace
