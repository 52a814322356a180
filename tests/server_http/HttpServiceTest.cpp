// The base of the local HTTP services against clients that stall: deadlines
// for a request and its body, the limit per address, and that stalled clients
// never hold the others.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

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
    ~PingService() override { stop(); }

private:
    void routes(httplib::Server& http) override {
        http.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("pong", "text/plain");
        });
        http.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "text/plain");
        });
    }
};

constexpr const char* HALF_HEAD = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n";

bool pings(std::uint16_t port) {
    httplib::Client client("127.0.0.1", port);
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
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());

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
        EXPECT_TRUE(socket->readUntilClosed(&received)) << testCase.what << ": never closed";
        EXPECT_EQ(received.find("200 OK"), std::string::npos) << testCase.what << ": served";
    }
    EXPECT_TRUE(pings(*port));
}

TEST(HttpService, OneAddressGetsOnlyItsShareOfConnections) {
    HttpLimits limits;
    limits.connectionsPerAddress = 3;
    limits.keepAliveTimeout = 60s;
    PingService service(limits);
    std::optional<std::uint16_t> port = service.start(0);
    ASSERT_TRUE(port.has_value());

    // Kept-alive connections that have each been served, so each is counted.
    std::vector<BlockingSocket> held;
    for (int i = 0; i < 3; ++i) {
        std::optional<BlockingSocket> socket = BlockingSocket::connect(*port, "127.0.0.2");
        ASSERT_TRUE(socket.has_value());
        ASSERT_TRUE(socket->send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        std::optional<std::string> status = socket->readLine();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->rfind("HTTP/1.1 200", 0), 0u) << *status;
        held.push_back(std::move(*socket));
    }
    std::optional<BlockingSocket> extra = BlockingSocket::connect(*port, "127.0.0.2");
    ASSERT_TRUE(extra.has_value());
    std::string received;
    ASSERT_TRUE(extra->readUntilClosed(&received));
    EXPECT_EQ(received.rfind("HTTP/1.1 503", 0), 0u) << received;

    EXPECT_TRUE(pings(*port)) << "another address was refused too";
    held.pop_back();
    // The freed place is taken again once the server has seen the close.
    bool servedAgain = false;
    for (int attempt = 0; attempt < 1000 && !servedAgain; ++attempt) {
        std::optional<BlockingSocket> again = BlockingSocket::connect(*port, "127.0.0.2");
        ASSERT_TRUE(again.has_value());
        again->send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        std::optional<std::string> status = again->readLine();
        servedAgain = status && status->rfind("HTTP/1.1 200", 0) == 0;
    }
    EXPECT_TRUE(servedAgain);
}

}  // namespace
