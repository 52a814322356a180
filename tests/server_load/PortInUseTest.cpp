// The game_servers executable, started as the run command starts it, when a
// port it is told to listen on is already served: it stops with an error
// naming the port instead of sharing it, for every service that listens.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A listener as a process that allows sharing would hold the port.
struct SharedListener {
    SharedListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(fd, 16) == 0) {
            socklen_t length = sizeof(address);
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
            port = ntohs(address.sin_port);
        }
    }
    ~SharedListener() { ::close(fd); }
    int fd = -1;
    std::uint16_t port = 0;
};

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Bounded: a run that does not stop by itself is ended by the time-out.
Outcome runServers(const std::string& arguments) {
    const std::string command = "cd '" GAME_SOURCE_DIR "' && timeout 30 '" GAME_SERVERS_PATH
                                "' --db :memory: " +
                                arguments + " 2>&1";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(GameServers, APortInUseStopsTheStartWithAnErrorNamingIt) {
    for (const char* flag : {"--game-port", "--relay-port", "--leaderboard-port", "--promo-port",
                             "--web-port", "--store-port"}) {
        SharedListener taken;
        ASSERT_NE(taken.port, 0);
        const Outcome run = runServers(std::string(flag) + " " + std::to_string(taken.port));
        EXPECT_EQ(run.exitCode, 1) << flag << ":\n" << run.output;
        EXPECT_NE(run.output.find("port " + std::to_string(taken.port)), std::string::npos)
            << flag << ": the error does not name the port:\n"
            << run.output;
        EXPECT_NE(run.output.find("in use"), std::string::npos) << flag << ":\n" << run.output;
    }
}

}  // namespace
