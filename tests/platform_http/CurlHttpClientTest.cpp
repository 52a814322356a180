/*
 * Runs CurlHttpClient against a real HTTP server on the loopback address and checks replies,
 * failures and cancelling. The client is driven by polling: send queues a request, and the
 * callback runs from later calls to poll on the test's own thread. In each test with a server it
 * is declared before the client, so the client is destroyed first. One server route blocks until
 * shutdown, which gives the timeout test a reply that cannot arrive early.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <thread>

#include "platform/http/CurlHttpClient.h"

using namespace platform::http;

namespace {

// A loopback server on a free port, run on its own thread for the test.
class LocalServer {
public:
    LocalServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("got " + req.get_param_value("data"), "text/plain");
        });
        server_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("a"), "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // The flag is read under the lock and in a predicate, so neither a spurious wake-up
            // nor a notice sent before the wait begins can go wrong.
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known and url() is usable as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the listener runs would be lost, so wait for it.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LocalServer() {
        {
            // A handler may still be blocked in /hang. It has to be released before the join
            // below, or the server thread would wait for it forever.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

HttpRequest make(Method method, std::string url, FormFields form = {}) {
    HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    r.form = std::move(form);
    return r;
}

// Polls until the response arrives; waits on the sockets, never sleeps.
HttpResponse roundTrip(CurlHttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    // The callback writes to a local by reference, which works because this function polls until
    // the reply is in.
    client.send(std::move(request), [&](const HttpResponse& r) { result = r; });
    // The round limit turns a lost reply into a failed check instead of a test that never ends.
    for (int i = 0; i < 2000 && !result; ++i) {
        client.poll();
        // Checked again because poll may just have delivered the reply; waiting then would only
        // lose time.
        if (!result) {
            client.wait(50);
        }
    }
    EXPECT_TRUE(result.has_value()) << "no reply";
    return result.value_or(HttpResponse{});
}

}  // namespace

TEST(CurlHttpClient, PostsFormAndGetsQuery) {
    LocalServer server;
    CurlHttpClient client;
    HttpResponse post =
        roundTrip(client, make(Method::Post, server.url("/echo"), {{"data", "x&y=z"}}));
    EXPECT_TRUE(post.ok());
    EXPECT_EQ(post.body, "got x&y=z");
    HttpResponse get = roundTrip(client, make(Method::Get, server.url("/query"), {{"a", "1 2"}}));
    EXPECT_EQ(get.body, "1 2");
}

TEST(CurlHttpClient, ErrorStatusKeepsBodyAndIsNotOk) {
    LocalServer server;
    CurlHttpClient client;
    HttpResponse r = roundTrip(client, make(Method::Get, server.url("/fail")));
    // A 500 reply is a finished exchange, so its status and body are kept and ok() alone reports
    // the failure.
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "broken");
    EXPECT_FALSE(r.ok());
}

TEST(CurlHttpClient, OversizedReplyFails) {
    LocalServer server;
    CurlHttpClient client;
    HttpRequest request = make(Method::Get, server.url("/big"));
    // The server sends 64 x 1024 = 65536 bytes, far beyond this limit.
    request.maxResponseBytes = 1024;
    EXPECT_EQ(roundTrip(client, request).error, HttpError::TooLarge);
}

TEST(CurlHttpClient, HungRequestEndsInTimeout) {
    LocalServer server;
    CurlHttpClient client;
    HttpRequest request = make(Method::Get, server.url("/hang"));
    // The route answers only once the server shuts down, after this check, so the timeout is the
    // one way the request can end in time.
    request.timeoutMs = 200;
    EXPECT_EQ(roundTrip(client, request).error, HttpError::Timeout);
}

TEST(CurlHttpClient, RefusesDisallowedAddressWithoutSending) {
    CurlHttpClient client;
    // The refusal still arrives through the callback, so callers handle it like other failures; no
    // server is needed.
    HttpResponse r = roundTrip(client, make(Method::Get, "file:///etc/passwd"));
    EXPECT_EQ(r.error, HttpError::InvalidUrl);
}

TEST(CurlHttpClient, CancelledRequestNeverCallsBack) {
    LocalServer server;
    CurlHttpClient client;
    bool called = false;
    RequestId id = client.send(make(Method::Get, server.url("/query")),
                               [&](const HttpResponse&) { called = true; });
    // Cancelled before the first poll, while the request is still pending. The polls that follow
    // give a wrongly kept request the chance to finish and call back.
    client.cancel(id);
    for (int i = 0; i < 5; ++i) {
        client.poll();
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(client.pendingCount(), 0u);
}
