#include "server/common/HttpService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include <httplib.h>

#include "platform/debug/Log.h"
#include "server/common/BodyMeter.h"
#include "server/common/Memory.h"
#include "server/common/RepeatLog.h"

namespace server::common {

using platform::debug::Log;
using Clock = std::chrono::steady_clock;

namespace {

// Threads started as connections come, kept while there is work and ended
// after a quiet spell, never more than the ceiling; connections beyond it
// wait in order. When a job finds every thread taken, `needRoom` is asked to
// end a connection that only waits for its client.
class Workers : public httplib::TaskQueue {
public:
    Workers(std::size_t ceiling, std::chrono::milliseconds idleTimeout,
            std::function<void()> needRoom)
        : ceiling_(std::max<std::size_t>(1, ceiling)),
          idleTimeout_(idleTimeout),
          needRoom_(std::move(needRoom)) {}

    void enqueue(std::function<void()> job) override {
        bool full = false;
        std::vector<std::thread> ended;
        {
            std::lock_guard lock(mutex_);
            ended.swap(ended_);
            jobs_.push_back(std::move(job));
            if (jobs_.size() > idle_) {
                if (threads_.size() < ceiling_) {
                    std::thread thread([this] { work(); });
                    threads_.emplace(thread.get_id(), std::move(thread));
                } else {
                    full = true;
                }
            }
            starved_ =
                threads_.size() >= ceiling_ && jobs_.size() > idle_ ? jobs_.size() - idle_ : 0;
            ready_.notify_one();
        }
        joinAll(ended);
        if (full && needRoom_) {
            needRoom_();
        }
    }

    // Connections that wait for a thread with every thread taken.
    std::size_t starved() const { return starved_.load(); }

    void shutdown() override {
        std::vector<std::thread> all;
        {
            std::lock_guard lock(mutex_);
            shutdown_ = true;
            all.swap(ended_);
            for (auto& [id, thread] : threads_) {
                all.push_back(std::move(thread));
            }
            threads_.clear();
        }
        ready_.notify_all();
        joinAll(all);
    }

private:
    static void joinAll(std::vector<std::thread>& threads) {
        for (std::thread& thread : threads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            const bool woken =
                ready_.wait_for(lock, idleTimeout_, [this] { return !jobs_.empty() || shutdown_; });
            --idle_;
            if (jobs_.empty()) {
                if (!woken && !shutdown_) {
                    // Idle for its time-out: the thread ends, and the next
                    // job or the shutdown joins it.
                    auto self = threads_.find(std::this_thread::get_id());
                    if (self != threads_.end()) {
                        ended_.push_back(std::move(self->second));
                        threads_.erase(self);
                    }
                    lock.unlock();
                    // What the burst that needed the thread freed goes back.
                    releaseFreedMemory();
                }
                return;
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            starved_ =
                threads_.size() >= ceiling_ && jobs_.size() > idle_ ? jobs_.size() - idle_ : 0;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
        }
    }

    const std::size_t ceiling_;
    const std::chrono::milliseconds idleTimeout_;
    std::function<void()> needRoom_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::map<std::thread::id, std::thread> threads_;
    std::vector<std::thread> ended_;
    std::size_t idle_ = 0;
    bool shutdown_ = false;
    std::atomic<std::size_t> starved_{0};
};

// What a connection's waits ask of its listener: whether new connections
// wait for a thread, and to end the connection that has waited longest so
// one of them gets it.
struct Room {
    std::function<std::size_t()> starved;
    std::function<void()> make;
};

// What the listener knows of one open connection: since when it has waited
// for its client's bytes (zero while it is not waiting) and whether it was
// told to give its place up.
struct Presence {
    int socket = -1;
    std::string address;
    std::atomic<Clock::rep> waitingSince{0};
    bool evicted = false;
    // Ended so a connection waiting for a thread gets this one's.
    bool forThread = false;
};

// One client connection as the library's parser reads and writes it. Every
// wait is bounded by the deadline of the request or reply in progress and
// ends at once when the service stops. The bytes read are metered, so a body
// or head over its limit ends the read there and is answered with a refusal.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(Presence& presence, int stopSignal, const HttpLimits& limits, int port,
                   const Room& room)
        : socket_(presence.socket),
          stopSignal_(stopSignal),
          limits_(limits),
          presence_(presence),
          room_(room),
          port_(port),
          meter_(limits.maxBodyBytes, limits.maxHeadBytes) {}

    // Waits for the first byte of the next request; false when the client
    // stays quiet past the keep-alive time-out, closes, or the service stops.
    bool waitForRequest() {
        return begin_ < end_ || wait(POLLIN, Clock::now() + limits_.keepAliveTimeout);
    }
    void beginRequest() {
        readDeadline_ = Clock::now() + limits_.requestDeadline;
        writing_ = false;
        timedOut_ = false;
        meter_.reset();
    }
    bool timedOut() const { return timedOut_; }
    // The request went over a limit; the connection ends after the refusal.
    bool refused() const { return meter_.verdict() != BodyMeter::Verdict::Fine; }
    const BodyMeter& meter() const { return meter_; }

    bool is_readable() const override { return begin_ < end_ || wait(POLLIN, readDeadline_); }
    bool is_writable() const override { return wait(POLLOUT, writeDeadline()); }

    ssize_t read(char* data, size_t size) override {
        if (refused()) {
            return -1;
        }
        if (begin_ == end_) {
            if (!wait(POLLIN, readDeadline_)) {
                return -1;
            }
            const ssize_t got = ::recv(socket_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
            if (got <= 0) {
                return got < 0 && (errno == EAGAIN || errno == EINTR) ? read(data, size) : got;
            }
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        const std::size_t count = std::min(size, end_ - begin_);
        if (meter_.take(std::string_view(buffer_.data() + begin_, count)) !=
            BodyMeter::Verdict::Fine) {
            begin_ = end_;
            return -1;
        }
        std::memcpy(data, buffer_.data() + begin_, count);
        begin_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* data, size_t size) override {
        if (!writing_) {
            writing_ = true;
            writeDeadline_ = Clock::now() + limits_.replyDeadline;
            if (refused()) {
                // Whatever the parser made of the cut-off request, the
                // client is told why it was cut off.
                const std::string_view reply =
                    meter_.verdict() == BodyMeter::Verdict::BodyTooLarge
                        ? "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n"
                        : "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: "
                          "0\r\nConnection: close\r\n\r\n";
                sendAll(reply);
            }
        }
        if (refused()) {
            return static_cast<ssize_t>(size);
        }
        return sendSome(data, size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = presence_.address;
        port = port_;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        port = ::getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length) == 0
                   ? ntohs(local.sin_port)
                   : 0;
    }
    socket_t socket() const override { return socket_; }

private:
    Clock::time_point writeDeadline() const {
        return writing_ ? writeDeadline_ : Clock::now() + limits_.replyDeadline;
    }

    ssize_t sendSome(const char* data, size_t size) {
        for (;;) {
            if (!wait(POLLOUT, writeDeadline_)) {
                return -1;
            }
            const ssize_t sent = ::send(socket_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent >= 0 || (errno != EAGAIN && errno != EINTR)) {
                return sent;
            }
        }
    }

    void sendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = sendSome(bytes.data(), bytes.size());
            if (sent <= 0) {
                return;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    bool wait(short events, Clock::time_point deadline) const {
        // While it waits for its client's bytes the connection may be asked
        // to make room for another.
        const bool forInput = (events & POLLIN) != 0;
        if (forInput) {
            presence_.waitingSince = Clock::now().time_since_epoch().count();
        }
        const bool ready = waitOnce(events, deadline, forInput);
        if (forInput) {
            presence_.waitingSince = 0;
        }
        return ready;
    }

    // While new connections wait for a thread, a waiting connection looks
    // again every stall time for one to end (perhaps itself), so none of them
    // waits for the deadline of the stalls ahead of it.
    bool waitOnce(short events, Clock::time_point deadline, bool forInput) const {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                timedOut_ = true;
                return false;
            }
            const bool starved = forInput && room_.starved() > 0;
            if (starved) {
                room_.make();
            }
            const auto slice =
                starved
                    ? std::min(left, std::max(limits_.stalledAfter, std::chrono::milliseconds(1)))
                    : left;
            std::array<pollfd, 2> waits{pollfd{socket_, events, 0}, pollfd{stopSignal_, POLLIN, 0}};
            const int ready = ::poll(waits.data(), waits.size(), static_cast<int>(slice.count()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready < 0 || waits[1].revents != 0) {
                return false;
            }
            if (waits[0].revents != 0) {
                return true;
            }
        }
    }

    int socket_;
    int stopSignal_;
    const HttpLimits& limits_;
    Presence& presence_;
    const Room& room_;
    int port_;
    BodyMeter meter_;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    Clock::time_point readDeadline_ = Clock::now();
    Clock::time_point writeDeadline_ = Clock::now();
    bool writing_ = false;
    mutable bool timedOut_ = false;
};

constexpr const char* BUSY_REPLY =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Only SO_REUSEADDR, so a restart binds at once after a close but a second
// process cannot listen on a port that one already serves (the library's
// default adds SO_REUSEPORT, which lets it, and splits the traffic).
void exclusiveSocketOptions(socket_t socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

}  // namespace

// The library's server with its own connection loop: the library parses and
// routes each request, this loop owns the socket, its deadlines and the limit
// per address.
class HttpService::Listener : public httplib::Server {
public:
    Listener(const std::string& module, const HttpLimits& limits)
        : module_(module), limits_(limits), stopSignal_(::eventfd(0, EFD_CLOEXEC)) {
        const auto ceiling = static_cast<std::size_t>(std::max(1, limits_.threads));
        const std::chrono::milliseconds idle = limits_.threadIdleTimeout;
        new_task_queue = [this, ceiling, idle] {
            auto* workers = new Workers(ceiling, idle, [this] { makeRoom(std::nullopt); });
            workers_ = workers;
            return workers;
        };
        room_.starved = [this] {
            Workers* workers = workers_.load();
            return workers != nullptr ? workers->starved() : std::size_t{0};
        };
        room_.make = [this] { makeRoom(std::nullopt); };
        set_payload_max_length(limits_.maxBodyBytes);
        set_socket_options(exclusiveSocketOptions);
    }
    ~Listener() override {
        if (stopSignal_ >= 0) {
            ::close(stopSignal_);
        }
    }

    bool valid() const { return stopSignal_ >= 0; }

    // The library listens with a backlog of 5, so a burst of connections
    // overflows it and the kernel drops the rest, whose clients retry only
    // after a second or more. Listening again on the bound socket widens it.
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

    // Wakes every connection's wait for good, then stops accepting.
    void stopAll() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopSignal_, &one, sizeof(one));
        stop();
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        sockaddr_in peer{};
        socklen_t length = sizeof(peer);
        std::array<char, INET_ADDRSTRLEN> text{};
        Presence presence;
        presence.socket = socket;
        presence.address = "?";
        int port = 0;
        if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            ::inet_ntop(AF_INET, &peer.sin_addr, text.data(), text.size()) != nullptr) {
            presence.address = text.data();
            port = ntohs(peer.sin_port);
        }
        if (!admit(presence)) {
            ::send(socket, BUSY_REPLY, std::strlen(BUSY_REPLY), MSG_DONTWAIT | MSG_NOSIGNAL);
            ::shutdown(socket, SHUT_RDWR);
            ::close(socket);
            return false;
        }
        DeadlineStream stream(presence, stopSignal_, limits_, port, room_);
        for (int left = limits_.keepAliveRequests; left > 0; --left) {
            if (!stream.waitForRequest()) {
                break;
            }
            stream.beginRequest();
            bool closed = false;
            const bool served = process_request(stream, left == 1, closed, nullptr);
            if (stream.refused()) {
                if (auto leftOut = refusedLog_.due(Clock::now())) {
                    Log::warn(module_,
                              "connection from " + presence.address + ": " +
                                  (stream.meter().verdict() == BodyMeter::Verdict::BodyTooLarge
                                       ? "body over " + std::to_string(limits_.maxBodyBytes)
                                       : "head over " + std::to_string(limits_.maxHeadBytes)) +
                                  " bytes; refused and closed" + RepeatLog::suffix(*leftOut));
                }
                break;
            }
            if (stream.timedOut()) {
                if (auto leftOut = timeoutLog_.due(Clock::now())) {
                    Log::info(module_, "connection from " + presence.address +
                                           ": request or reply not done within its deadline; "
                                           "closed" +
                                           RepeatLog::suffix(*leftOut));
                }
                break;
            }
            if (!served || closed) {
                break;
            }
        }
        leave(presence);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return true;
    }

    // An address at its limit gets its place from the connection of that
    // address that has waited longest for its client; with none waiting it
    // is refused. A run of refusals is logged once, when it starts, and
    // counted when the address is below its limit again.
    bool admit(Presence& presence) {
        {
            std::lock_guard lock(mutex_);
            int& open = open_[presence.address];
            if (open < limits_.connectionsPerAddress) {
                ++open;
                present_.insert(&presence);
                return true;
            }
        }
        if (makeRoom(presence.address)) {
            std::lock_guard lock(mutex_);
            ++open_[presence.address];
            present_.insert(&presence);
            return true;
        }
        std::lock_guard lock(mutex_);
        const int open = open_[presence.address];
        if (refused_[presence.address]++ == 0) {
            Log::warn(module_, presence.address + " holds " + std::to_string(open) +
                                   " connections, the most one address may, none of them "
                                   "waiting; refusing more");
        }
        return false;
    }

    // Ends the connection (of the address, when given) that has waited longest
    // for its client's bytes, at least the stall time; whether there was one.
    bool makeRoom(const std::optional<std::string>& address) {
        std::lock_guard lock(mutex_);
        // For a thread, one connection is ended for each that waits for one,
        // however many waiting connections look.
        if (!address && evictedForThreads_ >= room_.starved()) {
            return false;
        }
        const Clock::rep latest = (Clock::now() - limits_.stalledAfter).time_since_epoch().count();
        Presence* oldest = nullptr;
        Clock::rep oldestSince = 0;
        for (Presence* presence : present_) {
            const Clock::rep since = presence->waitingSince.load();
            if (presence->evicted || since == 0 || since > latest ||
                (address && presence->address != *address)) {
                continue;
            }
            if (oldest == nullptr || since < oldestSince) {
                oldest = presence;
                oldestSince = since;
            }
        }
        if (oldest == nullptr) {
            return false;
        }
        // The connection's own thread sees the shutdown at once, ends it and
        // closes the socket; it stays counted until then no more.
        oldest->evicted = true;
        oldest->forThread = !address.has_value();
        evictedForThreads_ += oldest->forThread ? 1 : 0;
        if (--open_[oldest->address] <= 0) {
            open_.erase(oldest->address);
        }
        ::shutdown(oldest->socket, SHUT_RDWR);
        if (auto leftOut = evictedLog_.due(Clock::now())) {
            Log::info(module_, "closed a connection from " + oldest->address +
                                   " that waited for its client, to make room for a new one" +
                                   RepeatLog::suffix(*leftOut));
        }
        return true;
    }

    void leave(Presence& presence) {
        std::lock_guard lock(mutex_);
        present_.erase(&presence);
        evictedForThreads_ -= presence.forThread ? 1 : 0;
        if (!presence.evicted && --open_[presence.address] <= 0) {
            open_.erase(presence.address);
        }
        if (auto refused = refused_.find(presence.address); refused != refused_.end()) {
            Log::info(module_, presence.address + ": " + std::to_string(refused->second) +
                                   " connections refused while over the limit");
            refused_.erase(refused);
        }
    }

    const std::string& module_;
    const HttpLimits& limits_;
    int stopSignal_;
    // Made by the library when it starts listening, before any connection.
    std::atomic<Workers*> workers_{nullptr};
    Room room_;
    std::mutex mutex_;
    std::set<Presence*> present_;
    std::size_t evictedForThreads_ = 0;
    std::map<std::string, int> open_;
    std::map<std::string, std::uint64_t> refused_;
    RepeatLog refusedLog_;
    RepeatLog timeoutLog_;
    RepeatLog evictedLog_;
};

HttpService::HttpService(std::string module, HttpLimits limits)
    : module_(std::move(module)), limits_(limits) {}

HttpService::~HttpService() {
    stop();
}

std::string HttpService::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::optional<std::uint16_t> HttpService::start(std::uint16_t port) {
    if (http_) {
        return port_;
    }
    if (!readyToStart()) {
        return std::nullopt;
    }
    http_ = std::make_unique<Listener>(module_, limits_);
    if (!http_->valid()) {
        Log::error(module_, std::string("cannot make the stop signal: ") + std::strerror(errno));
        http_.reset();
        return std::nullopt;
    }
    routes(*http_);
    errno = 0;
    const int bound = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                                : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        const int reason = errno;
        Log::error(module_,
                   "cannot listen on 127.0.0.1 port " + std::to_string(port) +
                       (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string()));
        http_.reset();
        return std::nullopt;
    }
    port_ = static_cast<std::uint16_t>(bound);
    http_->widenBacklog();
    thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    // A stop before the listener runs would be lost and leave it running for
    // ever, so start returns only once it listens.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!http_->is_running() && Clock::now() < deadline) {
        std::this_thread::yield();
    }
    return port_;
}

void HttpService::stop() {
    if (!http_) {
        return;
    }
    onStop();
    http_->stopAll();
    if (thread_.joinable()) {
        thread_.join();
    }
    http_.reset();
}

}  // namespace server::common
