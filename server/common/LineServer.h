// A TCP listener on loopback for the line protocol of docs/protocol.md. It
// frames and parses every line and hands whole JSON objects to its owner; a
// line that is too long, not JSON or has no "kind" gets an error line and the
// connection is closed. Runs on the io_context its owner polls or runs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <asio.hpp>
#include <nlohmann/json.hpp>

namespace server::common {

using ConnectionId = std::uint64_t;

class LineServer {
  public:
    struct Handlers {
        std::function<void(ConnectionId)> onOpen;
        std::function<void(ConnectionId, const nlohmann::json&)> onMessage;
        std::function<void(ConnectionId)> onClose;
    };

    LineServer(asio::io_context& io, std::string name, Handlers handlers);
    ~LineServer();
    LineServer(const LineServer&) = delete;
    LineServer& operator=(const LineServer&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one. The bound port, or nullopt.
    std::optional<std::uint16_t> listen(std::uint16_t port);
    std::uint16_t port() const { return port_; }

    void send(ConnectionId id, const nlohmann::json& message);
    // Sends {"kind":"error","error":...}, then closes once it is written.
    void refuse(ConnectionId id, const std::string& error);
    // Closes at once; onClose follows.
    void close(ConnectionId id);
    void stop();
    std::size_t connectionCount() const { return connections_.size(); }

  private:
    struct Connection;

    void accept();
    void read(const std::shared_ptr<Connection>& connection);
    void writeNext(const std::shared_ptr<Connection>& connection);
    void finish(std::shared_ptr<Connection> connection);
    void onLine(const std::shared_ptr<Connection>& connection, std::string_view line);

    asio::io_context& io_;
    std::string name_;
    Handlers handlers_;
    asio::ip::tcp::acceptor acceptor_;
    std::uint16_t port_ = 0;
    ConnectionId nextId_ = 1;
    std::map<ConnectionId, std::shared_ptr<Connection>> connections_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace server::common
