/*
 * Serves newline-framed JSON messages to many loopback TCP connections on an asio io_context. An
 * accepted socket enters connections_ and is read in a loop: bytes go through the framer, each
 * complete line is parsed and handed to the owner's onMessage, and replies join a per-connection
 * queue written one line at a time. Queued replies are counted per connection and in a counter
 * shared by the process, and a connection that falls too far behind either is closed. Output can
 * be held back and later released or dropped together with its connections. The members are used
 * without a lock, so calls must come from the thread that runs the io_context.
 */
#include "server/common/LineServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/debug/Log.h"
#include "platform/net/JsonLine.h"
#include "platform/net/LineFramer.h"
#include "platform/net/Protocol.h"
#include "server/common/Memory.h"

namespace server::common {

using platform::debug::Log;
using platform::net::JsonLine;
using platform::net::LineFramer;

namespace {

// A peer that vanished is probed after 30 s of quiet, then every 10 s; three
// unanswered probes close the socket.
constexpr int KEEP_ALIVE_IDLE_SECONDS = 30;
constexpr int KEEP_ALIVE_INTERVAL_SECONDS = 10;
// Together with the two values above, a silent peer is probed at about 30, 40 and 50 s and its
// socket fails at about 60 s.
constexpr int KEEP_ALIVE_PROBES = 3;
// Bounds the accept loop, so a steady stream of new clients cannot keep the io_context from
// handlers of connections already open.
constexpr int MAX_ACCEPTS_A_TURN = 256;
// What one queued line costs beyond its bytes: its string and its place in
// the queue, so many short lines weigh what they take.
constexpr std::size_t LINE_OVERHEAD = 64;

// Shared by every line server of the process.
std::atomic<std::size_t> queuedInProcess{0};
// Whether the process is over its budget: logged when it passes, and with the
// connections closed for it when it is back under half.
std::atomic<bool> overBudget{false};
std::atomic<std::uint64_t> closedForBudget{0};

// Failures are ignored on purpose: a connection without these options can still be served. The
// three TCP options replace the system-wide timings for this socket alone.
void enableKeepAlive(asio::ip::tcp::socket& socket) {
    asio::error_code ignored;
    socket.set_option(asio::socket_base::keep_alive(true), ignored);
    const int handle = socket.native_handle();
    ::setsockopt(handle, IPPROTO_TCP, TCP_KEEPIDLE, &KEEP_ALIVE_IDLE_SECONDS, sizeof(int));
    ::setsockopt(handle, IPPROTO_TCP, TCP_KEEPINTVL, &KEEP_ALIVE_INTERVAL_SECONDS, sizeof(int));
    ::setsockopt(handle, IPPROTO_TCP, TCP_KEEPCNT, &KEEP_ALIVE_PROBES, sizeof(int));
}

}  // namespace

// State of one client, shared by connections_ and by the handlers of its pending operations, so it
// outlives its removal from the map until the last of those has run. Its end goes through
// closeAfterWrite (the queue is still flushed), closing (a finish() is posted) or straight to
// closed.
struct LineServer::Connection {
    Connection(asio::io_context& io, ConnectionId id) : socket(io), id(id) {}
    asio::ip::tcp::socket socket;
    ConnectionId id;
    LineFramer framer{LineFramer::Overflow::Fail};
    // Lines span reads (the framer joins them), so the buffer only sets how
    // much one read takes; kept small, as every open connection holds one.
    std::array<char, 16 * 1024> buffer{};
    // The front line stays here while it is being written, since the write reads from its bytes.
    std::deque<std::string> queue;
    // Bytes of the lines in the queue with their newlines, including the one being written;
    // compared with the limit for one connection.
    std::size_t queuedBytes = 0;
    // queuedBytes with the overhead of each line, as counted in the process budget.
    std::size_t budgeted = 0;
    // The newest lines of the queue that wait for releaseOutput.
    std::size_t held = 0;
    // Moved on by received bytes alone, not by replies, so a client that just listens counts as
    // silent.
    Clock::time_point lastReceived;
    bool writing = false;
    // Set once a refusal is queued: no more lines are handled or replies accepted, and the
    // connection ends when its queue is empty.
    bool closeAfterWrite = false;
    // A finish() is posted but has not run: the connection is still in connections_, yet it takes
    // no lines and starts no writes.
    bool closing = false;
    bool closed = false;
};

LineServer::LineServer(asio::io_context& io, std::string name, Handlers handlers)
    : LineServer(io, std::move(name), std::move(handlers), Options{}) {}

LineServer::LineServer(asio::io_context& io, std::string name, Handlers handlers, Options options)
    : io_(io),
      name_(std::move(name)),
      handlers_(std::move(handlers)),
      options_(std::move(options)),
      acceptor_(io),
      acceptRetry_(io),
      sweep_(io),
      trim_(io) {}

LineServer::~LineServer() {
    stop();
}

// The clock in the options replaces the real one for silence and log spacing; the asio timers
// still run on real time.
LineServer::Clock::time_point LineServer::now() const {
    return options_.now ? options_.now() : Clock::now();
}

// Each step runs only if the ones before it succeeded, so the error logged is that of the first
// failure, after which the acceptor is closed again.
std::optional<std::uint16_t> LineServer::listen(std::uint16_t port) {
    asio::error_code error;
    asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    acceptor_.open(endpoint.protocol(), error);
    if (!error) {
        // Lets a restarted server bind its port while old connections on it are still in
        // TIME_WAIT.
        acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
    }
    if (!error) {
        acceptor_.bind(endpoint, error);
    }
    if (!error) {
        acceptor_.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        Log::error(name_, "cannot listen on 127.0.0.1 port " + std::to_string(port) + ": " +
                              error.message());
        asio::error_code ignored;
        acceptor_.close(ignored);
        return std::nullopt;
    }
    // Read back from the socket, because with port 0 the system has chosen the number.
    port_ = acceptor_.local_endpoint().port();
    // The burst loop in accept() calls the synchronous accept; without this it would block the
    // whole io_context once no client is waiting.
    acceptor_.non_blocking(true, error);
    accept();
    sweepLater();
    return port_;
}

// Keeps one asynchronous accept pending. Each path through its handler ends in a new accept(), in
// a retry timer, or in neither when the acceptor was closed.
void LineServer::accept() {
    // Handlers may still sit in the io_context after the server is destroyed. They hold this weak
    // token and check it before touching any member.
    std::weak_ptr<int> alive = alive_;
    auto connection = std::make_shared<Connection>(io_, nextId_++);
    acceptor_.async_accept(
        connection->socket, [this, alive, connection](const asio::error_code& error) {
            if (alive.expired()) {
                return;
            }
            if (error) {
                if (error != asio::error::operation_aborted) {
                    retryAccept(error);
                }
                return;
            }
            if (acceptFailures_ > 0) {
                Log::info(name_, "accepting again after " + std::to_string(acceptFailures_) +
                                     " failed accepts");
                acceptFailures_ = 0;
                acceptDelay_ = std::chrono::milliseconds(0);
            }
            adopt(connection);
            // A burst of connections is taken in one turn, so their first
            // requests are handled (and their writes committed) together
            // rather than one accept at a time.
            for (int more = 0; more < MAX_ACCEPTS_A_TURN; ++more) {
                // The id is used up only when the accept succeeds. If nextId_ is 2 and one client
                // waits, it gets 2; the next attempt would block, so 3 goes to the accept() after
                // the loop.
                auto next = std::make_shared<Connection>(io_, nextId_);
                asio::error_code failed;
                acceptor_.accept(next->socket, failed);
                if (failed) {
                    if (failed != asio::error::would_block && failed != asio::error::try_again) {
                        retryAccept(failed);
                        // The retry timer will call accept(), so falling through to the one below
                        // would leave two accepts pending.
                        return;
                    }
                    break;
                }
                ++nextId_;
                adopt(next);
            }
            accept();
        });
}

// The connection is in the map before onOpen, so the handler can already send to it, and reading
// starts after, so onOpen comes before the first onMessage.
void LineServer::adopt(const std::shared_ptr<Connection>& connection) {
    asio::error_code ignored;
    // Replies are often short lines; Nagle's algorithm would delay them while earlier data is
    // unacknowledged.
    connection->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    if (options_.tcpKeepAlive) {
        enableKeepAlive(connection->socket);
    }
    connection->lastReceived = now();
    connections_[connection->id] = connection;
    peakConnections_ = std::max(peakConnections_, connections_.size());
    if (handlers_.onOpen) {
        handlers_.onOpen(connection->id);
    }
    read(connection);
}

// Out of descriptors (or another accept failure), accepting at once would fail
// at once again: the listener waits, longer after each failure in a row, and
// logs only the first failure of a run and the recovery.
void LineServer::retryAccept(const asio::error_code& error) {
    if (acceptFailures_++ == 0) {
        Log::warn(name_, "accept failed: " + error.message() + "; retrying with back-off");
        acceptDelay_ = options_.acceptRetryFirst;
    } else {
        // With a first delay of 100 ms and a longest of 1000 ms, failures in a row wait 100, 200,
        // 400, 800, then 1000 ms.
        acceptDelay_ = std::min(acceptDelay_ * 2, options_.acceptRetryLongest);
    }
    std::weak_ptr<int> alive = alive_;
    acceptRetry_.expires_after(acceptDelay_);
    acceptRetry_.async_wait([this, alive](const asio::error_code& waited) {
        if (!alive.expired() && !waited && acceptor_.is_open()) {
            accept();
        }
    });
}

// A timeout of zero or less turns idle closing off. Otherwise the timer sets itself again after
// each sweep until the acceptor closes, so a silent client may stay up to about one sweepInterval
// past its timeout.
void LineServer::sweepLater() {
    if (options_.idleTimeout.count() <= 0) {
        return;
    }
    std::weak_ptr<int> alive = alive_;
    sweep_.expires_after(options_.sweepInterval);
    sweep_.async_wait([this, alive](const asio::error_code& error) {
        if (alive.expired() || error || !acceptor_.is_open()) {
            return;
        }
        closeIdle();
        sweepLater();
    });
}

void LineServer::closeIdle() {
    if (options_.idleTimeout.count() <= 0) {
        return;
    }
    const Clock::time_point limit = now() - options_.idleTimeout;
    // Collected first, as finish() erases from connections_ and runs onClose, either of which
    // could upset a walk over the map.
    std::vector<std::shared_ptr<Connection>> idle;
    for (const auto& [id, connection] : connections_) {
        // The limit itself counts as idle: at 100 s with a timeout of 30 s, a client last heard at
        // 70 s is closed.
        if (connection->lastReceived <= limit) {
            idle.push_back(connection);
        }
    }
    for (const auto& connection : idle) {
        // Limits the log lines alone; the connection is closed whether or not one is written.
        if (auto leftOut = idleCloses_.due(now())) {
            Log::info(name_, "connection " + std::to_string(connection->id) + ": silent for " +
                                 std::to_string(options_.idleTimeout.count()) + " ms; closing" +
                                 RepeatLog::suffix(*leftOut));
        }
        finish(connection);
    }
}

// Gives nullopt for an id that is unknown or already closed.
std::optional<LineServer::Clock::duration> LineServer::silentFor(ConnectionId id) const {
    auto found = connections_.find(id);
    if (found == connections_.end()) {
        return std::nullopt;
    }
    return now() - found->second->lastReceived;
}

// One read is pending per connection, and the next starts after the framer has taken the bytes, so
// the buffer is not overwritten while lines are cut from it.
void LineServer::read(const std::shared_ptr<Connection>& connection) {
    std::weak_ptr<int> alive = alive_;
    connection->socket.async_read_some(
        asio::buffer(connection->buffer),
        [this, alive, connection](const asio::error_code& error, std::size_t bytes) {
            if (alive.expired() || connection->closed || connection->closing) {
                return;
            }
            if (error) {
                finish(connection);
                return;
            }
            connection->lastReceived = now();
            connection->framer.feed(
                std::string_view(connection->buffer.data(), bytes),
                [this, connection](std::string_view line) {
                    // One read can carry several lines, and handling an earlier one may have
                    // closed or refused the connection; the rest are then dropped.
                    if (!connection->closed && !connection->closing &&
                        !connection->closeAfterWrite) {
                        onLine(connection, line);
                    }
                },
                [this, connection] {
                    refuse(connection->id,
                           "line longer than " +
                               std::to_string(platform::net::protocol::MAX_LINE_BYTES) + " bytes");
                });
            if (!connection->closed && !connection->closing && !connection->closeAfterWrite) {
                read(connection);
            }
        });
}

// A usable line is a JSON object whose "kind" is a string. {"kind":5} parses but is refused like
// broken JSON, and a refusal ends the connection.
void LineServer::onLine(const std::shared_ptr<Connection>& connection, std::string_view line) {
    std::string error;
    std::optional<nlohmann::json> message = JsonLine::parseObject(line, error);
    if (message && !(message->contains("kind") && (*message)["kind"].is_string())) {
        message.reset();
        error = "no \"kind\" text";
    }
    if (!message) {
        refuse(connection->id, "malformed line: " + error);
        return;
    }
    if (handlers_.onMessage) {
        handlers_.onMessage(connection->id, *message);
    }
}

bool LineServer::send(ConnectionId id, const nlohmann::json& message) {
    return sendEncoded(id, JsonLine::encode(message));
}

// Takes a line without its newline, so one encoding can be sent to many connections. True means
// queued, not delivered; an oversized line returns false but leaves the connection open.
bool LineServer::sendEncoded(ConnectionId id, const std::string& line) {
    auto found = connections_.find(id);
    if (found == connections_.end() || found->second->closeAfterWrite || found->second->closing) {
        return false;
    }
    if (line.size() > platform::net::protocol::MAX_LINE_BYTES) {
        Log::error(name_, "connection " + std::to_string(id) + ": reply of " +
                              std::to_string(line.size()) + " bytes over the line limit; not sent");
        return false;
    }
    std::string framed;
    framed.reserve(line.size() + 1);
    framed.append(line).push_back('\n');
    return queue(found->second, std::move(framed));
}

std::size_t LineServer::processQueuedBytes() {
    return queuedInProcess.load();
}

bool LineServer::queue(const std::shared_ptr<Connection>& connection, std::string line) {
    // Reaching the limit is allowed: with 900 bytes queued and a limit of 1000, a framed line of
    // 100 is taken and one of 101 closes the connection.
    const std::size_t wouldQueue = connection->queuedBytes + line.size();
    if (wouldQueue > options_.maxQueuedBytes) {
        // Closed after the current handler: the caller may be walking a list
        // of connections that the close would change.
        if (auto leftOut = overQueue_.due(now())) {
            Log::warn(name_, "connection " + std::to_string(connection->id) + ": " +
                                 std::to_string(wouldQueue) +
                                 " bytes of replies not read, over the limit of " +
                                 std::to_string(options_.maxQueuedBytes) + "; closing" +
                                 RepeatLog::suffix(*leftOut));
        }
        finishLater(connection);
        return false;
    }
    // A framed line of 10 bytes costs 74 in the process budget but 10 in the connection's own
    // limit.
    const std::size_t cost = line.size() + LINE_OVERHEAD;
    if (overProcessBudget(connection, cost)) {
        finishLater(connection);
        return false;
    }
    connection->queuedBytes += line.size();
    connection->budgeted += cost;
    peakQueued_ = std::max(peakQueued_, queuedInProcess += cost);
    connection->queue.push_back(std::move(line));
    // Held lines are counted at the back of the queue, so lines queued before the hold go on being
    // written and the order is kept.
    if (holding_) {
        ++connection->held;
        withHeldLines_.insert(connection->id);
        return true;
    }
    writeNext(connection);
    return true;
}

// Past the budget the connections furthest behind are closed, one as each
// would get more; one that keeps up is served still, so the process stays
// within the budget and what the fast connections can queue.
bool LineServer::overProcessBudget(const std::shared_ptr<Connection>& connection,
                                   std::size_t cost) {
    const std::size_t total = queuedInProcess.load() + cost;
    if (total <= options_.processQueuedBytes) {
        return false;
    }
    // Tested on what is already queued, without the new line, so a connection that has read
    // everything is not closed for one large reply.
    if (connection->queuedBytes < options_.slowReaderBytes) {
        return false;
    }
    // The exchange lets one server of the process log the warning for each spell over the budget.
    if (!overBudget.exchange(true)) {
        Log::warn(name_, std::to_string(total) +
                             " bytes of replies not read by all connections, over the process "
                             "budget of " +
                             std::to_string(options_.processQueuedBytes) +
                             "; closing the connections furthest behind");
    }
    ++closedForBudget;
    return true;
}

// Tells the client why before closing: the error line goes behind the replies already queued, and
// the connection ends once they are written.
void LineServer::refuse(ConnectionId id, const std::string& error) {
    auto found = connections_.find(id);
    if (found == connections_.end() || found->second->closeAfterWrite || found->second->closing) {
        return;
    }
    if (auto leftOut = refusals_.due(error, now())) {
        Log::warn(name_, "connection " + std::to_string(id) + ": " + error + "; closing" +
                             RepeatLog::suffix(*leftOut));
    }
    std::shared_ptr<Connection> connection = found->second;
    // Must come before closeAfterWrite is set, as sendEncoded() turns down a connection with that
    // flag.
    send(id, {{"kind", platform::net::protocol::ERROR}, {"error", error}});
    connection->closeAfterWrite = true;
    // Usually a write is already running and this does nothing; if the error line was not queued
    // and the queue is empty, it closes the connection now.
    writeNext(connection);
}

// Starts the next write unless one is running; its handler calls back here, so the queue drains
// one line after another.
void LineServer::writeNext(const std::shared_ptr<Connection>& connection) {
    if (connection->writing || connection->closed || connection->closing) {
        return;
    }
    // Equal sizes mean that only held lines are left. With 5 lines of which 2 are held, three are
    // written and the writing stops at 2.
    if (connection->queue.size() == connection->held) {
        if (connection->queue.empty() && connection->closeAfterWrite) {
            finish(connection);
        }
        return;
    }
    connection->writing = true;
    std::weak_ptr<int> alive = alive_;
    // The buffer points into the front string. Appending to a deque does not move its elements, so
    // replies may be queued during the write.
    asio::async_write(connection->socket, asio::buffer(connection->queue.front()),
                      [this, alive, connection](const asio::error_code& error, std::size_t) {
                          // Checked before the queue is touched, because closing has emptied it
                          // and there may be no front line to take off.
                          if (alive.expired() || connection->closed) {
                              return;
                          }
                          connection->writing = false;
                          if (error) {
                              finish(connection);
                              return;
                          }
                          const std::size_t size = connection->queue.front().size();
                          connection->queuedBytes -= size;
                          connection->budgeted -= size + LINE_OVERHEAD;
                          queuedInProcess -= size + LINE_OVERHEAD;
                          connection->queue.pop_front();
                          // Nothing to keep once the queue is empty: a burst
                          // of replies does not stay allocated.
                          if (connection->queue.empty()) {
                              // clear() may keep the deque's blocks; swapping with a fresh one
                              // lets them go.
                              std::deque<std::string>().swap(connection->queue);
                              queuesFell();
                          }
                          writeNext(connection);
                      });
}

// From here on new replies wait in their queues until releaseOutput() sends them or
// dropHeldOutput() closes their connections. Held lines still count toward both limits.
void LineServer::holdOutput() {
    holding_ = true;
}

void LineServer::releaseOutput() {
    holding_ = false;
    std::set<ConnectionId> released;
    released.swap(withHeldLines_);
    for (ConnectionId id : released) {
        auto found = connections_.find(id);
        if (found != connections_.end()) {
            // With no lines counted as held, writeNext() sees the whole queue as ready.
            found->second->held = 0;
            writeNext(found->second);
        }
    }
}

// A connection with a held line is closed outright, since it would otherwise miss a reply; its
// earlier unsent lines go too.
void LineServer::dropHeldOutput(const std::string& why) {
    holding_ = false;
    std::set<ConnectionId> dropped;
    // Taken out whole, because finish() erases from withHeldLines_ and would otherwise change the
    // set being walked.
    dropped.swap(withHeldLines_);
    for (ConnectionId id : dropped) {
        auto found = connections_.find(id);
        if (found != connections_.end()) {
            Log::warn(name_, "connection " + std::to_string(id) + ": " + why + "; closing");
            finish(found->second);
        }
    }
}

// Closes at once, discarding unsent replies, and onClose runs before this returns.
void LineServer::close(ConnectionId id) {
    auto found = connections_.find(id);
    if (found != connections_.end()) {
        finish(found->second);
    }
}

// Leaves connections_ unchanged until the posted call runs, while the flag already stops sends,
// reads and new writes and keeps a second call from posting again.
void LineServer::finishLater(const std::shared_ptr<Connection>& connection) {
    if (connection->closing || connection->closed) {
        return;
    }
    connection->closing = true;
    std::weak_ptr<int> alive = alive_;
    asio::post(io_, [this, alive, connection] {
        if (!alive.expired()) {
            finish(connection);
        }
    });
}

// Taken by value, since callers pass the pointer stored in connections_ and the erase below would
// destroy it while it is in use.
void LineServer::finish(std::shared_ptr<Connection> connection) {
    if (connection->closed) {
        return;
    }
    // Set first, so handlers of the cancelled read and write, or a second finish(), return without
    // doing anything.
    connection->closed = true;
    asio::error_code ignored;
    connection->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    connection->socket.close(ignored);
    forget(*connection);
    connections_.erase(connection->id);
    withHeldLines_.erase(connection->id);
    if (handlers_.onClose) {
        // Runs after the erase, so a send to this id from the handler returns false.
        handlers_.onClose(connection->id);
    }
    connectionsFell();
    queuesFell();
}

void LineServer::forget(Connection& connection) {
    // Gives back the connection's whole share at once, including a line whose write has not
    // finished; its handler then subtracts nothing.
    queuedInProcess -= connection.budgeted;
    connection.budgeted = 0;
    connection.queue.clear();
    connection.queuedBytes = 0;
    // Half the budget, not the budget itself, so a total hovering near the limit does not log on
    // and off. With a budget of 100 MB the spell ends below 50 MB.
    if (overBudget.load() && queuedInProcess.load() < options_.processQueuedBytes / 2 &&
        overBudget.exchange(false)) {
        Log::info(name_,
                  "replies waiting for all connections back under half the process "
                  "budget; " +
                      std::to_string(closedForBudget.exchange(0)) +
                      " connections closed while over it");
    }
}

// Once half the connections of a peak have gone, or the replies queued in
// the process have fallen to a quarter of a large peak, what they held is
// handed back to the system shortly after, when the burst is over, so a burst
// does not leave the process at its peak.
void LineServer::connectionsFell() {
    // A peak of 40 triggers at 20 connections left; peaks under 16 are too small to matter.
    if (connections_.size() * 2 <= peakConnections_ && peakConnections_ >= 16) {
        trimSoon();
    }
}

void LineServer::queuesFell() {
    constexpr std::size_t LARGE = 16 * 1024 * 1024;
    const std::size_t queued = queuedInProcess.load();
    peakQueued_ = std::max(peakQueued_, queued);
    // A peak of 16 MB, the smallest that counts, triggers once 4 MB or less is queued.
    if (peakQueued_ >= LARGE && queued * 4 <= peakQueued_) {
        trimSoon();
    }
}

// Falls during the wait share one trim, and the timer is not pushed back by later ones.
void LineServer::trimSoon() {
    if (trimPending_) {
        return;
    }
    trimPending_ = true;
    std::weak_ptr<int> alive = alive_;
    trim_.expires_after(std::chrono::milliseconds(250));
    trim_.async_wait([this, alive](const asio::error_code& error) {
        if (alive.expired() || error) {
            return;
        }
        trimPending_ = false;
        // The peaks restart from the present level, so the next trim needs a new rise and fall.
        peakConnections_ = connections_.size();
        peakQueued_ = queuedInProcess.load();
        releaseFreedMemory();
    });
}

// Unlike finish(), this does not call onClose, so an owner being torn down gets no calls from
// here.
void LineServer::stop() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    acceptRetry_.cancel();
    sweep_.cancel();
    trim_.cancel();
    while (!connections_.empty()) {
        std::shared_ptr<Connection> connection = connections_.begin()->second;
        connection->closed = true;
        connection->socket.close(ignored);
        // The process counter outlives this server, so bytes not given back here would weigh on
        // the other line servers for good.
        forget(*connection);
        connections_.erase(connections_.begin());
    }
    withHeldLines_.clear();
}

}  // namespace server::common
