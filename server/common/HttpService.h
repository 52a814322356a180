// The base of the local servers' HTTP services (the web API with the sandbox
// social network and the assets, the relays, the sandbox store): it binds
// 127.0.0.1 (refusing a port another process listens on), serves on threads of
// its own and stops. It bounds what one client can cost: a request's head and
// body must arrive within a deadline and its reply must be taken within
// another, a body is refused as soon as it passes the limit however it is
// framed, one address may hold only so many connections, and threads are
// started as connections need them, up to a ceiling, and end when idle.
// A connection that waits for its client's bytes (a stall, or an idle
// kept-alive one) makes room for a new one when its address is at the limit
// or every thread is taken, so a client that is not stalled is served.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server::common {

struct HttpLimits {
    // Connections served at once; further ones wait for a thread, or take
    // the place of the connection that has waited longest for its client.
    int threads = 128;
    // A thread with nothing to do for this long ends.
    std::chrono::milliseconds threadIdleTimeout{2000};
    // Open connections from one address; a further one takes the place of
    // the one that has waited longest for its client, or, when none is
    // waiting, gets 503 and is closed.
    int connectionsPerAddress = 64;
    // Only a connection that has waited at least this long for its client's
    // bytes gives its place up, so a client between its connect and its
    // request keeps it.
    std::chrono::milliseconds stalledAfter{50};
    // The request line, the headers and the body must all arrive within this.
    std::chrono::milliseconds requestDeadline{5000};
    // A reply must be taken by the client within this.
    std::chrono::milliseconds replyDeadline{5000};
    // An idle kept-alive connection is closed after this.
    std::chrono::milliseconds keepAliveTimeout{5000};
    int keepAliveRequests = 100;
    std::size_t maxBodyBytes = 64 * 1024;
    // The request line and headers together.
    std::size_t maxHeadBytes = 16 * 1024;
};

class HttpService {
public:
    HttpService(std::string module, HttpLimits limits);
    virtual ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Listens on 127.0.0.1 (0 picks a free port) and returns once it serves;
    // the port, or nullopt (logged).
    std::optional<std::uint16_t> start(std::uint16_t port);
    // Ends every connection and joins the threads. A subclass calls it first
    // in its destructor, while its handlers' state is still there.
    void stop();
    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;

protected:
    // Whether the service can start (its settings are complete), logged when not.
    virtual bool readyToStart() { return true; }
    virtual void routes(httplib::Server& http) = 0;
    // Called first by stop(), so handlers that wait for something give up.
    virtual void onStop() {}

    const std::string& module() const { return module_; }

private:
    class Listener;

    std::string module_;
    HttpLimits limits_;
    std::unique_ptr<Listener> http_;
    std::thread thread_;
    std::uint16_t port_ = 0;
};

}  // namespace server::common
