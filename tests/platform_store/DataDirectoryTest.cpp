/*
 * Checks how the app's data folder is chosen from two environment variables and a folder name.
 * Each test sets the variables through a scoped guard, asks for a folder, and compares the path or
 * the empty result. The environment belongs to the whole process, so the guards must restore it or
 * one test would change the next.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/DataDirectory.h"

namespace platform::store {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before the change below, because the text that getenv points to may not
            // survive setenv or unsetenv.
            old_ = old;
        }
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, PrefersAnAbsoluteXdgDataHome) {
    ScopedEnvironment xdg("XDG_DATA_HOME", "/data/home");
    // Set as well, so the result shows which variable wins.
    ScopedEnvironment home("HOME", "/home/player");
    EXPECT_EQ(DataDirectory::forApp("zivavozuraz"),
              std::filesystem::path("/data/home/zivavozuraz"));
}

TEST(DataDirectoryTest, FallsBackToTheHomeFolderWhenXdgIsUnsetOrRelative) {
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataDirectory::forApp("game"),
                  std::filesystem::path("/home/player/.local/share/game"));
    }
    ScopedEnvironment xdg("XDG_DATA_HOME", "relative/dir");
    EXPECT_EQ(DataDirectory::forApp("game"),
              std::filesystem::path("/home/player/.local/share/game"));
}

TEST(DataDirectoryTest, RefusesFolderNamesThatAreNotPlainNames) {
    ScopedEnvironment xdg("XDG_DATA_HOME", "/data/home");
    // The last name holds a backslash followed by x, not a zero byte.
    for (const char* name : {"", ".", "..", "../etc", "a/b", "/abs", "sp ace", "nul\\x"}) {
        EXPECT_EQ(DataDirectory::forApp(name), std::nullopt) << "accepted folder name: " << name;
    }
    EXPECT_TRUE(DataDirectory::forApp("com.tarnwell-game_1").has_value());
}

TEST(DataDirectoryTest, NoUsableVariableGivesNoDirectory) {
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    EXPECT_EQ(DataDirectory::forApp("game"), std::nullopt);
}

}  // namespace
}  // namespace platform::store
