// A blocking loopback socket from a chosen source address in 127.0.0.0/8, for
// clients that stall, flood or never read. Every wait is bounded by a receive
// and send time-out, so a server that misbehaves fails the test instead of
// hanging it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace test_support {

class BlockingSocket {
public:
    // Connected to 127.0.0.1:port from the given loopback address, or nothing.
    static std::optional<BlockingSocket> connect(
        std::uint16_t port, const char* from = "127.0.0.1",
        std::chrono::seconds timeout = std::chrono::seconds(20), int receiveBuffer = 0) {
        BlockingSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (socket.fd_ < 0) {
            return std::nullopt;
        }
        timeval bound{static_cast<time_t>(timeout.count()), 0};
        ::setsockopt(socket.fd_, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof(bound));
        ::setsockopt(socket.fd_, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof(bound));
        if (receiveBuffer > 0) {
            ::setsockopt(socket.fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        }
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(port);
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(socket.fd_, reinterpret_cast<sockaddr*>(&source), sizeof(source)) != 0 ||
            ::connect(socket.fd_, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0) {
            return std::nullopt;
        }
        return socket;
    }

    BlockingSocket(BlockingSocket&& other) noexcept
        : fd_(other.fd_), buffered_(std::move(other.buffered_)) {
        other.fd_ = -1;
    }
    BlockingSocket& operator=(BlockingSocket&& other) noexcept {
        std::swap(fd_, other.fd_);
        std::swap(buffered_, other.buffered_);
        return *this;
    }
    BlockingSocket(const BlockingSocket&) = delete;
    BlockingSocket& operator=(const BlockingSocket&) = delete;
    ~BlockingSocket() { close(); }

    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // The next line without its line feed; nothing when the peer closed or
    // the time-out passed first.
    std::optional<std::string> readLine() {
        for (;;) {
            if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            if (!fill()) {
                return std::nullopt;
            }
        }
    }

    // Reads until the peer closes; false when the time-out passed first.
    bool readUntilClosed(std::string* received = nullptr) {
        for (;;) {
            char chunk[65536];
            const ssize_t got = ::recv(fd_, chunk, sizeof(chunk), 0);
            if (got == 0 || (got < 0 && errno == ECONNRESET)) {
                return true;
            }
            if (got < 0) {
                return false;
            }
            if (received != nullptr) {
                received->append(chunk, static_cast<std::size_t>(got));
            }
        }
    }

    void close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    explicit BlockingSocket(int fd) : fd_(fd) {}

    bool fill() {
        char chunk[16384];
        const ssize_t got = ::recv(fd_, chunk, sizeof(chunk), 0);
        if (got <= 0) {
            return false;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    std::string buffered_;
};

}  // namespace test_support
