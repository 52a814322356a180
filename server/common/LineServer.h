// A TCP listener on loopback for the line protocol of docs/protocol.md. It
// frames and parses every line and hands whole JSON objects to its owner; a
// line that is too long, not JSON or has no "kind" gets an error line and the
// connection is closed. It bounds what one client can cost: the replies
// waiting for a client that does not read, the time a connection may stay
// silent, and the rate of accept retries when the process is out of
// descriptors. It bounds what all clients together can cost too: the replies
// waiting for every connection of every line server of the process share one
// budget. Runs on the io_context its owner polls or runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "server/common/RepeatLog.h"

namespace server::common {

using ConnectionId = std::uint64_t;

class LineServer {
public:
    using Clock = std::chrono::steady_clock;

    struct Handlers {
        std::function<void(ConnectionId)> onOpen;
        std::function<void(ConnectionId, const nlohmann::json&)> onMessage;
        std::function<void(ConnectionId)> onClose;
    };

    struct Options {
        // Bytes of lines queued for one connection; a client that falls
        // further behind is disconnected. Above the line limit, so one
        // largest reply always fits.
        std::size_t maxQueuedBytes = 4 * 1024 * 1024;
        // Bytes of lines queued for every connection of the process. Past it,
        // a connection that is at least slowReaderBytes behind is closed
        // rather than given more; one that keeps up still gets its lines.
        std::size_t processQueuedBytes = 64 * 1024 * 1024;
        std::size_t slowReaderBytes = 64 * 1024;
        // A connection that sends nothing for this long is closed; zero keeps
        // silent connections open.
        std::chrono::milliseconds idleTimeout{0};
        // TCP keep-alive probes on every connection, so a peer that vanished
        // without closing is found by the kernel.
        bool tcpKeepAlive = true;
        // How often silent connections are looked for (when idleTimeout is set).
        std::chrono::milliseconds sweepInterval{1000};
        // The first and the longest wait before accepting again after a failure.
        std::chrono::milliseconds acceptRetryFirst{50};
        std::chrono::milliseconds acceptRetryLongest{2000};
        // The steady clock; tests give a manual one.
        std::function<Clock::time_point()> now;
    };

    LineServer(asio::io_context& io, std::string name, Handlers handlers);
    LineServer(asio::io_context& io, std::string name, Handlers handlers, Options options);
    ~LineServer();
    LineServer(const LineServer&) = delete;
    LineServer& operator=(const LineServer&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one. The bound port, or nullopt.
    std::optional<std::uint16_t> listen(std::uint16_t port);
    std::uint16_t port() const { return port_; }

    // Queues one message; false when it was not queued (no such connection,
    // closing, over the line limit or over the queue limit, each logged).
    bool send(ConnectionId id, const nlohmann::json& message);
    // The same for a line encoded once for many connections (no line feed).
    bool sendEncoded(ConnectionId id, const std::string& line);
    // Logs the reason, sends {"kind":"error","error":...}, then closes once it
    // is written.
    void refuse(ConnectionId id, const std::string& error);
    // Closes at once; onClose follows.
    void close(ConnectionId id);
    void stop();
    std::size_t connectionCount() const { return connections_.size(); }

    // While output is held, lines are queued but not written: the owner holds
    // them until the writes they confirm are safe.
    void holdOutput();
    void releaseOutput();
    // Closes every connection with held lines instead of sending them.
    void dropHeldOutput(const std::string& why);

    // Bytes of lines (with what keeping each costs) queued for every
    // connection of every line server of the process.
    static std::size_t processQueuedBytes();

    // Failed accepts since the last one that worked.
    std::uint64_t acceptFailures() const { return acceptFailures_; }

    // How long the connection has sent nothing; nullopt when it is not open.
    std::optional<Clock::duration> silentFor(ConnectionId id) const;
    // Closes every connection silent for the idle time-out (logged); the
    // sweep timer calls it, tests call it after moving their clock.
    void closeIdle();

private:
    struct Connection;

    Clock::time_point now() const;
    void accept();
    void adopt(const std::shared_ptr<Connection>& connection);
    void retryAccept(const asio::error_code& error);
    void sweepLater();
    void read(const std::shared_ptr<Connection>& connection);
    void writeNext(const std::shared_ptr<Connection>& connection);
    void finish(std::shared_ptr<Connection> connection);
    void finishLater(const std::shared_ptr<Connection>& connection);
    void onLine(const std::shared_ptr<Connection>& connection, std::string_view line);
    bool queue(const std::shared_ptr<Connection>& connection, std::string line);
    bool overProcessBudget(const std::shared_ptr<Connection>& connection, std::size_t cost);
    void forget(Connection& connection);
    void connectionsFell();
    void queuesFell();
    void trimSoon();

    asio::io_context& io_;
    std::string name_;
    Handlers handlers_;
    Options options_;
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer acceptRetry_;
    asio::steady_timer sweep_;
    asio::steady_timer trim_;
    bool trimPending_ = false;
    std::chrono::milliseconds acceptDelay_{0};
    std::uint64_t acceptFailures_ = 0;
    std::uint16_t port_ = 0;
    ConnectionId nextId_ = 1;
    std::map<ConnectionId, std::shared_ptr<Connection>> connections_;
    bool holding_ = false;
    std::set<ConnectionId> withHeldLines_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // The most connections open, and the most bytes queued in the process,
    // since memory was last handed back.
    std::size_t peakConnections_ = 0;
    std::size_t peakQueued_ = 0;
    RepeatLog refusals_;
    RepeatLog overQueue_;
    RepeatLog idleCloses_;
};

}  // namespace server::common
