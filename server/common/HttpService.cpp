#include "server/common/HttpService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include <httplib.h>

#include "platform/debug/Log.h"

namespace server::common {

using platform::debug::Log;
using Clock = std::chrono::steady_clock;

namespace {

// Threads started as connections come, kept for the next ones, never more
// than the ceiling; connections beyond it wait in order.
class Workers : public httplib::TaskQueue {
public:
    explicit Workers(std::size_t ceiling) : ceiling_(std::max<std::size_t>(1, ceiling)) {}

    void enqueue(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (jobs_.size() > idle_ && threads_.size() < ceiling_) {
            threads_.emplace_back([this] { work(); });
        }
        ready_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            shutdown_ = true;
        }
        ready_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            ready_.wait(lock, [this] { return !jobs_.empty() || shutdown_; });
            --idle_;
            if (jobs_.empty()) {
                return;
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const std::size_t ceiling_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool shutdown_ = false;
};

// One client connection as the library's parser reads and writes it. Every
// wait is bounded by the deadline of the request or reply in progress and
// ends at once when the service stops.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, int stopSignal, const HttpLimits& limits, std::string address,
                   int port)
        : socket_(socket),
          stopSignal_(stopSignal),
          limits_(limits),
          address_(std::move(address)),
          port_(port) {}

    // Waits for the first byte of the next request; false when the client
    // stays quiet past the keep-alive time-out, closes, or the service stops.
    bool waitForRequest() {
        return begin_ < end_ || wait(POLLIN, Clock::now() + limits_.keepAliveTimeout);
    }
    void beginRequest() {
        readDeadline_ = Clock::now() + limits_.requestDeadline;
        writing_ = false;
        timedOut_ = false;
    }
    bool timedOut() const { return timedOut_; }

    bool is_readable() const override { return begin_ < end_ || wait(POLLIN, readDeadline_); }
    bool is_writable() const override { return wait(POLLOUT, writeDeadline()); }

    ssize_t read(char* data, size_t size) override {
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
        std::memcpy(data, buffer_.data() + begin_, count);
        begin_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* data, size_t size) override {
        if (!writing_) {
            writing_ = true;
            writeDeadline_ = Clock::now() + limits_.replyDeadline;
        }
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

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = address_;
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

    bool wait(short events, Clock::time_point deadline) const {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                timedOut_ = true;
                return false;
            }
            std::array<pollfd, 2> waits{pollfd{socket_, events, 0}, pollfd{stopSignal_, POLLIN, 0}};
            const int ready = ::poll(waits.data(), waits.size(), static_cast<int>(left.count()));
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
    std::string address_;
    int port_;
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

}  // namespace

// The library's server with its own connection loop: the library parses and
// routes each request, this loop owns the socket, its deadlines and the limit
// per address.
class HttpService::Listener : public httplib::Server {
public:
    Listener(const std::string& module, const HttpLimits& limits)
        : module_(module), limits_(limits), stopSignal_(::eventfd(0, EFD_CLOEXEC)) {
        const auto ceiling = static_cast<std::size_t>(std::max(1, limits_.threads));
        new_task_queue = [ceiling] { return new Workers(ceiling); };
        set_payload_max_length(limits_.maxBodyBytes);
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
        std::string address = "?";
        int port = 0;
        if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            ::inet_ntop(AF_INET, &peer.sin_addr, text.data(), text.size()) != nullptr) {
            address = text.data();
            port = ntohs(peer.sin_port);
        }
        if (!admit(address)) {
            ::send(socket, BUSY_REPLY, std::strlen(BUSY_REPLY), MSG_DONTWAIT | MSG_NOSIGNAL);
            ::shutdown(socket, SHUT_RDWR);
            ::close(socket);
            return false;
        }
        DeadlineStream stream(socket, stopSignal_, limits_, address, port);
        for (int left = limits_.keepAliveRequests; left > 0; --left) {
            if (!stream.waitForRequest()) {
                break;
            }
            stream.beginRequest();
            bool closed = false;
            const bool served = process_request(stream, left == 1, closed, nullptr);
            if (stream.timedOut()) {
                Log::info(module_, "connection from " + address +
                                       ": request or reply not done within its deadline; closed");
                break;
            }
            if (!served || closed) {
                break;
            }
        }
        leave(address);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return true;
    }

    // A run of refusals of one address is logged once, when it starts, and
    // counted when the address is below its limit again.
    bool admit(const std::string& address) {
        std::lock_guard lock(mutex_);
        int& open = open_[address];
        if (open >= limits_.connectionsPerAddress) {
            if (refused_[address]++ == 0) {
                Log::warn(module_, address + " holds " + std::to_string(open) +
                                       " connections, the most one address may; refusing more");
            }
            return false;
        }
        ++open;
        return true;
    }

    void leave(const std::string& address) {
        std::lock_guard lock(mutex_);
        if (--open_[address] <= 0) {
            open_.erase(address);
        }
        if (auto refused = refused_.find(address); refused != refused_.end()) {
            Log::info(module_, address + ": " + std::to_string(refused->second) +
                                   " connections refused while over the limit");
            refused_.erase(refused);
        }
    }

    const std::string& module_;
    const HttpLimits& limits_;
    int stopSignal_;
    std::mutex mutex_;
    std::map<std::string, int> open_;
    std::map<std::string, std::uint64_t> refused_;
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
    const int bound = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                                : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        Log::error(module_, "cannot listen on port " + std::to_string(port));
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
