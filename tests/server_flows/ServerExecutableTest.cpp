// The game_servers executable as the run command starts it, but from another
// working directory: it finds its settings, sandbox users and dictionaries
// from where it was built, and a dictionary folder that is missing stops the
// start with an error naming it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ServersRun {
    std::string output;  // stdout and stderr together
    int status = -1;     // the exit status; -1 when it was stopped by the test
};

// Starts the servers in `folder` and reads their output until `until` shows
// (then stops them) or they exit.
ServersRun runServers(const std::filesystem::path& folder, std::vector<std::string> arguments,
                      const std::string& until) {
    const std::string program = std::string(GAME_BINARY_DIR) + "/server/app/game_servers";
    arguments.insert(arguments.begin(), program);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    ServersRun run;
    char buffer[4096];
    bool stopped = false;
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(got));
        if (!until.empty() && run.output.find(until) != std::string::npos) {
            ::kill(child, SIGTERM);
            stopped = true;
            break;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = stopped ? -1 : (WIFEXITED(status) ? WEXITSTATUS(status) : -2);
    return run;
}

std::filesystem::path elsewhere() {
    const auto folder = std::filesystem::temp_directory_path() / "game_servers_elsewhere";
    std::filesystem::create_directories(folder);
    return folder;
}

const std::vector<std::string> FREE_PORTS{"--db",         ":memory:", "--game-port",  "0",
                                          "--web-port",   "0",        "--relay-port", "0",
                                          "--store-port", "0"};

TEST(ServerExecutable, StartsFromAnyWorkingDirectoryWithItsOwnData) {
    const ServersRun run = runServers(elsewhere(), FREE_PORTS, "web port ");
    EXPECT_EQ(run.status, -1) << "the servers stopped by themselves:\n" << run.output;
    EXPECT_NE(run.output.find("web port "), std::string::npos) << run.output;
}

TEST(ServerExecutable, AMissingDictionaryFolderStopsTheStartNamingIt) {
    std::vector<std::string> arguments = FREE_PORTS;
    const std::string missing = (elsewhere() / "no-such-locales").string();
    arguments.insert(arguments.end(), {"--dictionaries", missing});
    const ServersRun run = runServers(elsewhere(), arguments, "web port ");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(missing), std::string::npos)
        << "the error does not name the folder:\n"
        << run.output;
    EXPECT_EQ(run.output.find("game port"), std::string::npos) << "the servers started anyway";
}

}  // namespace
