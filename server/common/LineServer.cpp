#include "server/common/LineServer.h"

#include <array>

#include "platform/debug/Log.h"
#include "platform/net/JsonLine.h"
#include "platform/net/LineFramer.h"
#include "platform/net/Protocol.h"

namespace server::common {

using platform::debug::Log;
using platform::net::JsonLine;
using platform::net::LineFramer;

struct LineServer::Connection {
    Connection(asio::io_context& io, ConnectionId id) : socket(io), id(id) {}
    asio::ip::tcp::socket socket;
    ConnectionId id;
    LineFramer framer{LineFramer::Overflow::Fail};
    std::array<char, 64 * 1024> buffer{};
    std::deque<std::string> queue;
    bool writing = false;
    bool closeAfterWrite = false;
    bool closed = false;
};

LineServer::LineServer(asio::io_context& io, std::string name, Handlers handlers)
    : io_(io), name_(std::move(name)), handlers_(std::move(handlers)), acceptor_(io) {}

LineServer::~LineServer() {
    stop();
}

std::optional<std::uint16_t> LineServer::listen(std::uint16_t port) {
    asio::error_code error;
    asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    acceptor_.open(endpoint.protocol(), error);
    if (!error) {
        acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
    }
    if (!error) {
        acceptor_.bind(endpoint, error);
    }
    if (!error) {
        acceptor_.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        Log::error(name_, "cannot listen on port " + std::to_string(port) + ": " + error.message());
        asio::error_code ignored;
        acceptor_.close(ignored);
        return std::nullopt;
    }
    port_ = acceptor_.local_endpoint().port();
    accept();
    return port_;
}

void LineServer::accept() {
    std::weak_ptr<int> alive = alive_;
    auto connection = std::make_shared<Connection>(io_, nextId_++);
    acceptor_.async_accept(
        connection->socket, [this, alive, connection](const asio::error_code& error) {
            if (alive.expired()) {
                return;
            }
            if (error) {
                if (error != asio::error::operation_aborted) {
                    Log::warn(name_, "accept failed: " + error.message());
                    accept();
                }
                return;
            }
            asio::error_code ignored;
            connection->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            connections_[connection->id] = connection;
            if (handlers_.onOpen) {
                handlers_.onOpen(connection->id);
            }
            read(connection);
            accept();
        });
}

void LineServer::read(const std::shared_ptr<Connection>& connection) {
    std::weak_ptr<int> alive = alive_;
    connection->socket.async_read_some(
        asio::buffer(connection->buffer),
        [this, alive, connection](const asio::error_code& error, std::size_t bytes) {
            if (alive.expired() || connection->closed) {
                return;
            }
            if (error) {
                finish(connection);
                return;
            }
            connection->framer.feed(
                std::string_view(connection->buffer.data(), bytes),
                [this, connection](std::string_view line) {
                    if (!connection->closed && !connection->closeAfterWrite) {
                        onLine(connection, line);
                    }
                },
                [this, connection] {
                    Log::warn(name_, "connection " + std::to_string(connection->id) +
                                         ": line over the limit; closing");
                    refuse(connection->id,
                           "line longer than " +
                               std::to_string(platform::net::protocol::MAX_LINE_BYTES) + " bytes");
                });
            if (!connection->closed && !connection->closeAfterWrite) {
                read(connection);
            }
        });
}

void LineServer::onLine(const std::shared_ptr<Connection>& connection, std::string_view line) {
    std::string error;
    std::optional<nlohmann::json> message = JsonLine::parseObject(line, error);
    if (message && !(message->contains("kind") && (*message)["kind"].is_string())) {
        message.reset();
        error = "no \"kind\" text";
    }
    if (!message) {
        Log::warn(name_, "connection " + std::to_string(connection->id) + ": malformed line (" +
                             error + "); closing");
        refuse(connection->id, "malformed line: " + error);
        return;
    }
    if (handlers_.onMessage) {
        handlers_.onMessage(connection->id, *message);
    }
}

void LineServer::send(ConnectionId id, const nlohmann::json& message) {
    auto found = connections_.find(id);
    if (found == connections_.end() || found->second->closeAfterWrite) {
        return;
    }
    std::string line = JsonLine::encode(message);
    if (line.size() > platform::net::protocol::MAX_LINE_BYTES) {
        Log::error(name_,
                   "reply of " + std::to_string(line.size()) + " bytes over the limit; not sent");
        return;
    }
    line.push_back('\n');
    found->second->queue.push_back(std::move(line));
    writeNext(found->second);
}

void LineServer::refuse(ConnectionId id, const std::string& error) {
    auto found = connections_.find(id);
    if (found == connections_.end()) {
        return;
    }
    send(id, {{"kind", platform::net::protocol::ERROR}, {"error", error}});
    found->second->closeAfterWrite = true;
    if (!found->second->writing) {
        finish(found->second);
    }
}

void LineServer::writeNext(const std::shared_ptr<Connection>& connection) {
    if (connection->writing || connection->closed) {
        return;
    }
    if (connection->queue.empty()) {
        if (connection->closeAfterWrite) {
            finish(connection);
        }
        return;
    }
    connection->writing = true;
    std::weak_ptr<int> alive = alive_;
    asio::async_write(connection->socket, asio::buffer(connection->queue.front()),
                      [this, alive, connection](const asio::error_code& error, std::size_t) {
                          if (alive.expired() || connection->closed) {
                              return;
                          }
                          connection->writing = false;
                          if (error) {
                              finish(connection);
                              return;
                          }
                          connection->queue.pop_front();
                          writeNext(connection);
                      });
}

void LineServer::close(ConnectionId id) {
    auto found = connections_.find(id);
    if (found != connections_.end()) {
        finish(found->second);
    }
}

void LineServer::finish(std::shared_ptr<Connection> connection) {
    if (connection->closed) {
        return;
    }
    connection->closed = true;
    asio::error_code ignored;
    connection->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    connection->socket.close(ignored);
    connections_.erase(connection->id);
    if (handlers_.onClose) {
        handlers_.onClose(connection->id);
    }
}

void LineServer::stop() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    while (!connections_.empty()) {
        std::shared_ptr<Connection> connection = connections_.begin()->second;
        connection->closed = true;
        connection->socket.close(ignored);
        connections_.erase(connections_.begin());
    }
}

}  // namespace server::common
