#include <cerrno>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/LocalStore.h"
#include "platform_store/TempDir.h"

namespace platform::store {
namespace {

using nlohmann::json;

// About 10 KB that depend on the counter, so a torn write would show as a
// payload that does not belong to its counter.
std::string payloadFor(int64_t counter) {
    const std::string unit = std::to_string(counter) + ":";
    std::string payload;
    while (payload.size() < 10000) {
        payload += unit;
    }
    return payload;
}

bool readReport(int fd, int64_t& counter) {
    auto* bytes = reinterpret_cast<char*>(&counter);
    std::size_t got = 0;
    while (got < sizeof counter) {
        const ssize_t n = ::read(fd, bytes + got, sizeof counter - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes and flushes for ever, reporting each completed flush on the pipe.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int reportFd) {
    auto store = LocalStore::openFile(file);
    int64_t counter = store->load("race").value("counter", int64_t{0});
    for (;;) {
        ++counter;
        if (!store->save("race", {{"counter", counter}, {"payload", payloadFor(counter)}})) {
            ::_exit(2);
        }
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) {
            ::_exit(3);
        }
    }
}

// Kills and reaps the writer when an assertion leaves the round early.
class ChildGuard {
public:
    explicit ChildGuard(pid_t child) : child_(child) {}
    ~ChildGuard() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;
    void reaped() { child_ = -1; }

private:
    pid_t child_;
};

TEST(LocalStoreCrashTest, FlushedObjectSurvivesTheProcessBeingKilledAtAnyMoment) {
    test_support::TempDir dir;
    const auto file = dir / "local.db";
    std::mt19937 random(20261226);
    int64_t lastReported = 0;

    for (int round = 0; round < 15; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        ChildGuard guard(child);

        // Let a varying number of flushes complete, then kill the writer in
        // the middle of whatever it is doing.
        const int flushesBeforeKill = std::uniform_int_distribution<int>(1, 40)(random);
        int64_t reported = 0;
        for (int i = 0; i < flushesBeforeKill; ++i) {
            ASSERT_TRUE(readReport(fds[0], reported))
                << "the writer stopped before it was killed (round " << round << ")";
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        guard.reaped();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer exited on its own with " << status;
        // Flushes that completed after the last read are still in the pipe.
        while (readReport(fds[0], reported)) {
        }
        ::close(fds[0]);
        ASSERT_GT(reported, lastReported);
        lastReported = reported;

        auto store = LocalStore::openFile(file);
        EXPECT_FALSE(store->movedAside().has_value()) << "the killed writer left a damaged file";
        const json object = store->load("race");
        ASSERT_TRUE(object.contains("counter")) << "round " << round << ": lost the object";
        const auto counter = object["counter"].get<int64_t>();
        // The write in progress may have committed without being reported.
        EXPECT_GE(counter, lastReported) << "a completed flush was lost";
        EXPECT_LE(counter, lastReported + 1);
        EXPECT_EQ(object.value("payload", std::string()), payloadFor(counter))
            << "the object is not whole";
        lastReported = counter;
    }
}

}  // namespace
}  // namespace platform::store
