// The settings, digests and player store of the local servers.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/common/Digest.h"
#include "server/common/Settings.h"
#include "server/game/PlayerStore.h"

namespace {

using server::common::Digest;
using server::common::Settings;
using server::game::PlayerStore;

// Checks the servers' shared pieces directly, with no network: settings from the packaged file and
// the environment, digests against known values, and the player store across a reopening of its
// file.
TEST(ServerSettings, PackagedSettingsHoldTheLoginSalt) {
    auto settings = Settings::load(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    ASSERT_TRUE(settings.has_value()) << "config/settings.json unreadable";
    auto salt = settings->text("gameServerSalt");
    ASSERT_TRUE(salt.has_value()) << "no gameServerSalt";
    EXPECT_FALSE(salt->empty());
}

TEST(ServerSettings, EnvironmentOverridesTheFileUnderTheClientsName) {
    // Both names end up with a single GAME_ prefix: gameServerSalt already brings its own,
    // SECRET_KEY is given one.
    EXPECT_EQ(Settings::environmentName("gameServerSalt"), "GAME_SERVER_SALT");
    EXPECT_EQ(Settings::environmentName("SECRET_KEY"), "GAME_SECRET_KEY");
    Settings settings = Settings::fromJson({{"gameServerSalt", "fromfile"}});
    ::setenv("GAME_SERVER_SALT", "fromenvironment", 1);
    // The settings were made before the variable was set, so text() has to look at the environment
    // on each call.
    EXPECT_EQ(settings.text("gameServerSalt"), "fromenvironment");
    ::unsetenv("GAME_SERVER_SALT");
    EXPECT_EQ(settings.text("gameServerSalt"), "fromfile");
    EXPECT_FALSE(settings.text("missing").has_value());
}

TEST(ServerDigest, Md5IsLowerCaseHexOfRfc1321) {
    EXPECT_EQ(Digest::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(Digest::equalConstantTime("abc", "abc"));
    EXPECT_FALSE(Digest::equalConstantTime("abc", "abd"));
    // Texts of different length are unequal even when one begins with the other.
    EXPECT_FALSE(Digest::equalConstantTime("abc", "abcd"));
}

TEST(PlayerStore, RowsSurviveReopeningTheFileAndIdsAreStoredVerbatim) {
    // The process id keeps test runs side by side off each other's file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("h_net_players_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(path);
    // Pasted into a statement, the quote would end the SQL literal after "1".
    const std::string hostile = "1'); DROP TABLE players; --";
    {
        auto store = PlayerStore::open(path.string());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->recordLogin(hostile, true, 100));
        EXPECT_TRUE(store->recordLogin(hostile, true, 200));
    }
    auto reopened = PlayerStore::open(path.string());
    ASSERT_NE(reopened, nullptr);
    auto row = reopened->find(hostile);
    ASSERT_TRUE(row.has_value()) << "row lost on reopening";
    // The second login moves lastLogin to 200 and the count to 2 but leaves created at 100.
    EXPECT_EQ(row->created, 100);
    EXPECT_EQ(row->lastLogin, 200);
    EXPECT_EQ(row->logins, 2);
    EXPECT_FALSE(reopened->find("1").has_value());
    // Lets go of the store before its file is removed.
    reopened.reset();
    std::filesystem::remove(path);
}

TEST(PlayerStore, UnopenableFileIsReportedNotThrown) {
    EXPECT_EQ(PlayerStore::open("/nonexistent-dir/players.sqlite"), nullptr);
}

}  // namespace
