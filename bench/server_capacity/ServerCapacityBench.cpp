// The local servers under hostile and heavy load, started as the run command
// starts them (the game_servers executable on loopback, data on a temporary
// file), each figure printed beside its target:
//   chunked   60 chunked 10 MiB bodies at once: growth and what is kept after
//   readers   300 clients that never read their replies: growth, and how
//             many of them the server closed
//   leave     2,000 clients log in and call the web API, then leave: resident
//             memory and threads a settle time later, against the start
//   stalls    fresh requests beside 300 stalled connections from 6 addresses
//             and 64 from the client's own: p50 and p99
//   lobby     2,000 players join the lobby: count pushes per player and the
//             server's CPU time
// Every wait is bounded and the program ends the servers itself.
//
// usage: bench_server_capacity [--servers PATH] [--settle SECONDS] [--only LOAD]
// (LOAD: leave, chunked, readers, stalls or lobby)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/common/Digest.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// ---- the servers' process -------------------------------------------------

struct Servers {
    pid_t pid = -1;
    std::map<std::string, std::uint16_t> ports;
    std::string salt;
    std::string secret;
    std::filesystem::path folder;

    Servers() = default;
    Servers(Servers&& other) noexcept
        : pid(std::exchange(other.pid, -1)),
          ports(std::move(other.ports)),
          salt(std::move(other.salt)),
          secret(std::move(other.secret)),
          folder(std::exchange(other.folder, {})) {}
    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;
    Servers& operator=(Servers&&) = delete;

    ~Servers() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
                std::this_thread::sleep_for(50ms);
            }
            if (::waitpid(pid, &status, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
        }
        std::error_code ignored;
        if (!folder.empty()) {
            std::filesystem::remove_all(folder, ignored);
        }
    }

    std::string status(const std::string& key) const {
        std::ifstream file("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind(key + ":", 0) == 0) {
                std::istringstream fields(line.substr(key.size() + 1));
                std::string value;
                fields >> value;
                return value;
            }
        }
        return "0";
    }
    double residentMib() const { return std::stod(status("VmRSS")) / 1024.0; }
    int threads() const { return std::stoi(status("Threads")); }
    // User and system time in seconds.
    double cpuSeconds() const {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::vector<std::string> values;
        std::string value;
        while (fields >> value) {
            values.push_back(value);
        }
        // Fields 14 and 15 of the line; the first two are before ") ".
        const double ticks = std::stod(values.at(11)) + std::stod(values.at(12));
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
};

std::optional<Servers> startServers(const std::string& path) {
    Servers servers;
    servers.folder =
        std::filesystem::temp_directory_path() / ("bench_capacity_" + std::to_string(::getpid()));
    std::filesystem::create_directories(servers.folder);
    const std::string source = GAME_SOURCE_DIR;
    std::ifstream settingsFile(source + "/config/settings.json");
    const nlohmann::json settings = nlohmann::json::parse(settingsFile, nullptr, false);
    if (!settings.is_object()) {
        std::cerr << "cannot read config/settings.json\n";
        return std::nullopt;
    }
    servers.salt = settings.value("gameServerSalt", "");
    servers.secret = settings.value("SECRET_KEY", "");
    const std::string database = (servers.folder / "servers.sqlite").string();
    int out[2];
    if (::pipe(out) != 0) {
        return std::nullopt;
    }
    servers.pid = ::fork();
    if (servers.pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::close(out[0]);
        if (::chdir(source.c_str()) != 0) {
            ::_exit(126);
        }
        ::execl(path.c_str(), path.c_str(), "--db", database.c_str(), "--game-port", "0",
                "--web-port", "0", "--store-port", "0", "--relay-port", "0", "--leaderboard-port",
                "0", "--promo-port", "0", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* lines = ::fdopen(out[0], "r");
    char buffer[256];
    while (servers.ports.size() < 6 && std::fgets(buffer, sizeof(buffer), lines) != nullptr) {
        std::string line(buffer);
        const std::size_t at = line.find(" port ");
        if (at != std::string::npos) {
            servers.ports[line.substr(0, at)] =
                static_cast<std::uint16_t>(std::stoi(line.substr(at + 6)));
        }
    }
    if (servers.ports.size() < 6) {
        std::cerr << "the servers did not start (" << path << ")\n";
        return std::nullopt;
    }
    return servers;
}

// ---- sockets --------------------------------------------------------------

int connectFrom(std::uint16_t port, const char* from = "127.0.0.1", int receiveBuffer = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    timeval bound{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof(bound));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof(bound));
    if (receiveBuffer > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    }
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof(source)) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Everything the peer sends until it closes or the time-out of the socket.
std::string readToClose(int fd) {
    std::string received;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0) {
            return received;
        }
        received.append(chunk, static_cast<std::size_t>(got));
    }
}

bool closedByPeer(int fd) {
    pollfd wait{fd, static_cast<short>(POLLRDHUP), 0};
    return ::poll(&wait, 1, 0) > 0 && (wait.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void closeAll(std::vector<int>& fds) {
    for (int fd : fds) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    fds.clear();
}

// The peak of the servers' resident memory while it lives.
class PeakSampler {
public:
    explicit PeakSampler(const Servers& servers) : servers_(servers) {
        peak_ = servers_.residentMib();
        thread_ = std::thread([this] {
            while (!done_) {
                peak_ = std::max(peak_.load(), servers_.residentMib());
                std::this_thread::sleep_for(5ms);
            }
        });
    }
    ~PeakSampler() { stop(); }
    double stop() {
        done_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return peak_;
    }

private:
    const Servers& servers_;
    std::atomic<bool> done_{false};
    std::atomic<double> peak_{0};
    std::thread thread_;
};

void runOn(int threads, std::size_t count, const std::function<void(std::size_t)>& job) {
    std::vector<std::thread> workers;
    std::atomic<std::size_t> next{0};
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) {
                job(i);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void row(const std::string& name, const std::string& figure, const std::string& target, bool met) {
    std::printf("%-44s %-28s target %-18s %s\n", name.c_str(), figure.c_str(), target.c_str(),
                met ? "met" : "MISSED");
    std::fflush(stdout);
}

std::string mib(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f MiB", value);
    return text;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// ---- the line protocol ----------------------------------------------------

std::string loginLine(const Servers& servers, const std::string& name) {
    return nlohmann::json{
               {"kind", "login"},
               {"zone", "dunmore2"},
               {"name", name},
               {"password", name + "&" + server::common::Digest::md5Hex(name + servers.salt)}}
               .dump() +
           "\n";
}

const std::string CONFIG_REQUEST =
    R"({"kind":"extension","extension":"dunmoreLobbyNew","command":"getConfig"})"
    "\n";

// Reads every socket until each has been quiet for `quiet`, or `longest`
// passed; the lines holding `fragment`.
std::size_t drainCounting(std::vector<int>& fds, const std::string& fragment,
                          std::chrono::milliseconds quiet, std::chrono::seconds longest,
                          std::size_t* closed = nullptr) {
    std::vector<pollfd> waits;
    for (int fd : fds) {
        waits.push_back(pollfd{fd, POLLIN, 0});
    }
    std::vector<std::string> partial(fds.size());
    std::size_t count = 0;
    const auto end = Clock::now() + longest;
    auto lastData = Clock::now();
    char chunk[65536];
    while (Clock::now() < end && Clock::now() - lastData < quiet) {
        if (::poll(waits.data(), waits.size(), 50) <= 0) {
            continue;
        }
        for (std::size_t i = 0; i < waits.size(); ++i) {
            if (waits[i].fd < 0 || waits[i].revents == 0) {
                continue;
            }
            const ssize_t got = ::recv(waits[i].fd, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (got <= 0) {
                if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    waits[i].fd = -1;
                }
                continue;
            }
            lastData = Clock::now();
            partial[i].append(chunk, static_cast<std::size_t>(got));
            std::size_t start = 0;
            for (std::size_t at = partial[i].find('\n'); at != std::string::npos;
                 at = partial[i].find('\n', start)) {
                if (std::string_view(partial[i]).substr(start, at - start).find(fragment) !=
                    std::string_view::npos) {
                    ++count;
                }
                start = at + 1;
            }
            partial[i].erase(0, start);
        }
    }
    if (closed != nullptr) {
        *closed = static_cast<std::size_t>(std::count_if(
            waits.begin(), waits.end(), [](const pollfd& wait) { return wait.fd < 0; }));
    }
    return count;
}

// ---- the loads ------------------------------------------------------------

void chunkedBodies(const Servers& servers) {
    const std::uint16_t port = servers.ports.at("web");
    const double start = servers.residentMib();
    std::atomic<int> refused{0};
    double peak = 0;
    {
        PeakSampler sampler(servers);
        const std::string chunk = "10000\r\n" + std::string(65536, 'x') + "\r\n";
        runOn(60, 60, [&](std::size_t) {
            const int fd = connectFrom(port);
            if (fd < 0) {
                return;
            }
            sendAll(fd,
                    "POST /api/initMobiGuest HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                    "Transfer-Encoding: chunked\r\n\r\n");
            for (int i = 0; i < 160 && sendAll(fd, chunk); ++i) {
            }
            sendAll(fd, "0\r\n\r\n");
            if (readToClose(fd).rfind("HTTP/1.1 413", 0) == 0) {
                ++refused;
            }
            ::close(fd);
        });
        std::this_thread::sleep_for(500ms);
        peak = sampler.stop();
    }
    std::this_thread::sleep_for(3s);
    const double after = servers.residentMib();
    row("chunked: growth with 60 x 10 MiB at once", mib(peak - start), "<= 64 MiB",
        peak - start <= 64);
    row("chunked: resident after (start " + mib(start) + ")", mib(after), "<= start + 10 %",
        after <= start * 1.1);
    row("chunked: bodies refused with 413", std::to_string(refused.load()) + " of 60", "60",
        refused == 60);
}

void slowReaders(const Servers& servers) {
    const std::uint16_t port = servers.ports.at("game");
    const double start = servers.residentMib();
    std::vector<int> fds(300, -1);
    // Each asks for the 12 KB configuration 600 times: 7 MB of replies, more
    // than the kernel's buffers of the connection take.
    std::string requests;
    for (int i = 0; i < 600; ++i) {
        requests += CONFIG_REQUEST;
    }
    double peak = 0;
    {
        PeakSampler sampler(servers);
        runOn(30, fds.size(), [&](std::size_t i) {
            fds[i] = connectFrom(port, "127.0.0.1", 4096);
            if (fds[i] >= 0) {
                sendAll(fds[i], loginLine(servers, "reader" + std::to_string(i)));
                sendAll(fds[i], requests);
            }
        });
        std::this_thread::sleep_for(2s);
        peak = sampler.stop();
    }
    std::size_t closed = 0;
    for (int fd : fds) {
        closed += fd < 0 || closedByPeer(fd) ? 1u : 0u;
    }
    closeAll(fds);
    row("readers: growth with 300 that never read", mib(peak - start), "<= 128 MiB",
        peak - start <= 128);
    row("readers: closed by the server", std::to_string(closed) + " of 300", "(figure)", true);
    std::this_thread::sleep_for(3s);
    row("readers: resident 3 s after (start " + mib(start) + ")", mib(servers.residentMib()),
        "(figure)", true);
}

void clientsLeave(const Servers& servers, int settle, double startResident, int startThreads) {
    const std::uint16_t game = servers.ports.at("game");
    const std::uint16_t web = servers.ports.at("web");
    std::vector<int> fds(2000, -1);
    const std::string hash = server::common::Digest::md5Hex(servers.secret);
    const std::string body = "hash=" + hash;
    const std::string request =
        "POST /api/initMobiGuest HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "Connection: close\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    std::atomic<int> served{0};
    // The players log in and stay; the web API is called by 64 clients at a
    // time, each connection for one call, while they are in.
    runOn(32, fds.size(), [&](std::size_t i) {
        fds[i] = connectFrom(game);
        if (fds[i] >= 0) {
            sendAll(fds[i], loginLine(servers, "leaver" + std::to_string(i)));
        }
    });
    runOn(64, fds.size(), [&](std::size_t) {
        const int fd = connectFrom(web);
        if (fd >= 0 && sendAll(fd, request) && readToClose(fd).rfind("HTTP/1.1 200", 0) == 0) {
            ++served;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    });
    drainCounting(fds, "\"login\"", 500ms, 20s);
    const double loaded = servers.residentMib();
    const int loadedThreads = servers.threads();
    closeAll(fds);
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const double after = servers.residentMib();
    const int threads = servers.threads();
    row("leave: web API calls served", std::to_string(served.load()) + " of 2000", "2000",
        served == 2000);
    row("leave: with 2000 in (start " + mib(startResident) + ", " + std::to_string(startThreads) +
            " threads)",
        mib(loaded) + ", " + std::to_string(loadedThreads) + " threads", "(figure)", true);
    row("leave: resident " + std::to_string(settle) + " s after", mib(after),
        "<= " + mib(startResident * 1.2), after <= startResident * 1.2);
    row("leave: threads " + std::to_string(settle) + " s after", std::to_string(threads),
        "<= " + std::to_string(static_cast<int>(startThreads * 1.2)),
        threads <= static_cast<int>(startThreads * 1.2));
}

void stalls(const Servers& servers) {
    const std::uint16_t port = servers.ports.at("web");
    std::vector<int> stalled;
    const char* half = "POST /api/initMobiGuest HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const char* from :
         {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7"}) {
        for (int i = 0; i < 50; ++i) {
            const int fd = connectFrom(port, from);
            if (fd >= 0 && sendAll(fd, half)) {
                stalled.push_back(fd);
            }
        }
    }
    for (int i = 0; i < 64; ++i) {
        const int fd = connectFrom(port);
        if (fd >= 0 && sendAll(fd, half)) {
            stalled.push_back(fd);
        }
    }
    const std::size_t made = stalled.size();
    // Long enough that the server counts them as stalled.
    std::this_thread::sleep_for(300ms);
    const std::string body = "hash=" + server::common::Digest::md5Hex(servers.secret);
    const std::string request =
        "POST /api/initMobiGuest HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "Connection: close\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    std::vector<double> latencies;
    int failed = 0;
    for (int i = 0; i < 300; ++i) {
        const auto sent = Clock::now();
        const int fd = connectFrom(port);
        const bool ok =
            fd >= 0 && sendAll(fd, request) && readToClose(fd).rfind("HTTP/1.1 200", 0) == 0;
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        failed += ok ? 0 : 1;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    std::size_t open = 0;
    for (int fd : stalled) {
        open += closedByPeer(fd) ? 0u : 1u;
    }
    closeAll(stalled);
    char figure[64];
    std::snprintf(figure, sizeof(figure), "p50 %.2f ms, p99 %.2f ms", percentile(latencies, 0.5),
                  percentile(latencies, 0.99));
    row("stalls: 300 fresh requests beside " + std::to_string(made) + " stalls", figure,
        "p99 <= 50 ms", percentile(latencies, 0.99) <= 50 && failed == 0);
    row("stalls: fresh requests not served", std::to_string(failed), "0", failed == 0);
    row("stalls: stalls the server still held after", std::to_string(open), "(figure)", true);
}

void lobby(const Servers& servers) {
    const std::uint16_t port = servers.ports.at("game");
    std::vector<int> fds(2000, -1);
    const double cpuBefore = servers.cpuSeconds();
    const auto began = Clock::now();
    std::atomic<bool> joined{false};
    std::size_t pushes = 0;
    std::size_t closed = 0;
    std::thread reader;
    runOn(32, fds.size(), [&](std::size_t i) { fds[i] = connectFrom(port); });
    // Eight readers of 250 players each, so the players keep up with what
    // the server sends.
    reader = std::thread([&] {
        while (!joined) {
            std::this_thread::sleep_for(1ms);
        }
        std::vector<std::thread> slices;
        std::atomic<std::size_t> counted{0};
        std::atomic<std::size_t> gone{0};
        for (std::size_t first = 0; first < fds.size(); first += 250) {
            slices.emplace_back([&, first] {
                std::vector<int> slice(
                    fds.begin() + static_cast<std::ptrdiff_t>(first),
                    fds.begin() + static_cast<std::ptrdiff_t>(std::min(first + 250, fds.size())));
                std::size_t closedHere = 0;
                counted += drainCounting(slice, "userCountChange", 2s, 60s, &closedHere);
                gone += closedHere;
            });
        }
        for (std::thread& slice : slices) {
            slice.join();
        }
        pushes = counted;
        closed = gone;
    });
    joined = true;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i] >= 0) {
            sendAll(fds[i], loginLine(servers, "lobby" + std::to_string(i)));
            sendAll(fds[i], "{\"kind\":\"autoJoin\"}\n");
        }
    }
    reader.join();
    const double cpu = servers.cpuSeconds() - cpuBefore;
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    closeAll(fds);
    char perPlayer[32];
    std::snprintf(perPlayer, sizeof(perPlayer), "%.1f per player (%zu)",
                  static_cast<double>(pushes) / 2000.0, pushes);
    row("lobby: userCountChange pushes, 2000 joins", perPlayer, "<= 20 per player",
        pushes <= 20 * 2000);
    // A player closed for falling behind gets no more pushes, so the count
    // holds for the others only.
    row("lobby: players closed by the server", std::to_string(closed) + " of 2000", "0",
        closed == 0);
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.2f s", cpu);
    row("lobby: server CPU for the joins", seconds, "<= 5 s", cpu <= 5);
    // The pushes are read for at most a minute after the last one arrives
    // or the first read; a longer run counts only what came in that time.
    char wall[48];
    std::snprintf(wall, sizeof(wall), "%.1f s (reading bound 60 s)", took);
    row("lobby: joins to the last push", wall, "(figure)", true);
}

void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = GAME_SERVERS_PATH;
    int settle = 10;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--servers") {
            path = argv[i + 1];
        } else if (name == "--only") {
            only = argv[i + 1];
        } else if (name == "--settle") {
            settle = std::max(0, std::atoi(argv[i + 1]));
        } else {
            std::cerr << "usage: bench_server_capacity [--servers PATH] [--settle SECONDS] [--only "
                         "LOAD]\n";
            return 2;
        }
    }
    ::signal(SIGPIPE, SIG_IGN);
    // The servers inherit the limit: room for every client of the loads.
    raiseDescriptorLimit();
    std::optional<Servers> servers = startServers(path);
    if (!servers) {
        return 1;
    }
    std::this_thread::sleep_for(1s);
    const double startResident = servers->residentMib();
    const int startThreads = servers->threads();
    std::printf("servers %s, pid %d: %s and %d threads at the start; settle time %d s\n",
                path.c_str(), servers->pid, mib(startResident).c_str(), startThreads, settle);
    std::fflush(stdout);
    const auto runs = [&only](const char* load) { return only.empty() || only == load; };
    if (runs("leave")) {
        clientsLeave(*servers, settle, startResident, startThreads);
    }
    if (runs("chunked")) {
        chunkedBodies(*servers);
    }
    if (runs("readers")) {
        slowReaders(*servers);
    }
    if (runs("stalls")) {
        stalls(*servers);
    }
    if (runs("lobby")) {
        lobby(*servers);
    }
    std::printf("end: %s and %d threads\n", mib(servers->residentMib()).c_str(),
                servers->threads());
    return 0;
}
