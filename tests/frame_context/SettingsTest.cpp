/*
 * Checks how Settings is built from a file, a text or a JSON object, with an environment lookup
 * passed in so that the real environment plays no part. The loaders return an empty optional when
 * they refuse their input, and a log capture shows what a refusal reports. Valid input starts from
 * devSettings, which single tests then alter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "frame/context/Settings.h"
#include "frame_context/ContextFixture.h"
#include "platform/debug/Log.h"

namespace {

using frame::context::Settings;
using frame_context_test::devSettings;
using nlohmann::json;

// The map is captured by value because the returned lookup outlives the parameter. A name that is
// not in the map gives nullopt, which leaves the file's value standing.
Settings::EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

TEST(Settings, ThePackagedDevelopmentFileIsValid) {
    const auto settings = Settings::loadFile(
        std::filesystem::path(GAME_SOURCE_DIR) / "config/settings.json", Settings::noEnvironment());
    ASSERT_TRUE(settings.has_value()) << "config/settings.json must hold every required key";
    EXPECT_EQ(settings->secretKey().size(), 32u);
    EXPECT_EQ(settings->androidPublicKey().size(), 392u);
    EXPECT_TRUE(settings->get(Settings::GAME_SERVER_SALT).has_value());
}

// The run command hands the servers' addresses to the game through the
// environment; an override counts only for a key the file names.
TEST(Settings, TheRunCommandsAddressesReachThePackagedSettings) {
    const auto settings = Settings::loadFile(
        std::filesystem::path(GAME_SOURCE_DIR) / "config/settings.json",
        fakeEnvironment({{"GAME_SANDBOX_STORE_URL", "http://127.0.0.1:9/sandbox/store"}}));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->get("sandboxStoreUrl"), "http://127.0.0.1:9/sandbox/store");
}

TEST(Settings, EnvironmentOverridesTheFile) {
    const auto settings = Settings::fromJson(
        devSettings(), fakeEnvironment({{"GAME_SECRET_KEY", "ffffffffffffffffffffffffffffffff"},
                                        {"GAME_SERVER_SALT", "from-env"}}));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->secretKey(), "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(settings->get("gameServerSalt"), "from-env");
    // No variable was supplied for this key, so the file's value must come through unchanged.
    EXPECT_EQ(settings->appleAppId(), "1000000001");
}

// The name is GAME_ plus the key in capitals, with an underscore where a capital follows a small
// letter: gameServerSalt becomes GAME_SERVER_SALT, its own first word giving the prefix, which is
// not doubled. SECRET_KEY has no such change of case and gets only the prefix.
TEST(Settings, EnvironmentNames) {
    EXPECT_EQ(Settings::environmentName("SECRET_KEY"), "GAME_SECRET_KEY");
    EXPECT_EQ(Settings::environmentName("gameServerSalt"), "GAME_SERVER_SALT");
    EXPECT_EQ(Settings::environmentName("statsRelayKey"), "GAME_STATS_RELAY_KEY");
}

// The cases cover, in turn: capital hex digits, 16 characters where 32 are expected, the right
// length of 392 with a wrong character, too short a key, letters in a numeric id, a JSON number in
// place of text, and an absent key.
TEST(Settings, MalformedOrMissingSecretsAreRefusedWithoutShowingThem) {
    const struct {
        const char* key;
        json value;
    } cases[] = {
        {"SECRET_KEY", "0123456789ABCDEF0123456789ABCDEF"},
        {"SECRET_KEY", "0123456789abcdef"},
        {"ANDROID_PUBLIC_KEY", std::string(392, '*')},
        {"ANDROID_PUBLIC_KEY", std::string(100, 'A')},
        {"APPLE_APP_ID", "abc"},
        {"APPLE_APP_ID", 12345},
        {"SECRET_KEY", nullptr},
    };
    for (const auto& c : cases) {
        json object = devSettings();
        // A null in the table marks a key to be left out; it is not itself passed in as a value.
        if (c.value.is_null()) {
            object.erase(c.key);
        } else {
            object[c.key] = c.value;
        }
        // Created before fromJson so that it sees the messages, and anew for each case so that a
        // key logged earlier cannot satisfy this one.
        platform::debug::LogCapture capture;
        EXPECT_FALSE(Settings::fromJson(object, Settings::noEnvironment()).has_value())
            << c.key << " = " << c.value.dump();
        EXPECT_TRUE(capture.contains(c.key)) << "the log names the key";
        // Only text can be searched for as it stands; get<std::string> throws on a number or null.
        if (c.value.is_string()) {
            EXPECT_FALSE(capture.contains(c.value.get<std::string>()))
                << "the log never shows the value";
        }
    }
}

TEST(Settings, BadFilesAreRefused) {
    EXPECT_FALSE(Settings::fromText("not json", Settings::noEnvironment()).has_value());
    EXPECT_FALSE(Settings::fromText("[1, 2]", Settings::noEnvironment()).has_value());
    EXPECT_FALSE(Settings::fromText(std::string(Settings::MAX_FILE_BYTES + 1, ' '),
                                    Settings::noEnvironment())
                     .has_value());
    EXPECT_FALSE(
        Settings::loadFile("/nonexistent/settings.json", Settings::noEnvironment()).has_value());

    const auto path = std::filesystem::temp_directory_path() / "h-context-settings-test.json";
    {
        // The inner block closes the stream, so the whole text is on disk before loadFile opens
        // it.
        std::ofstream file(path);
        file << devSettings().dump();
    }
    EXPECT_TRUE(Settings::loadFile(path, Settings::noEnvironment()).has_value());
    std::filesystem::remove(path);
}

}  // namespace
