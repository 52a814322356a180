// The keys, salts and secrets the system signs with, read from the settings
// file (config/settings.json) and overridable by environment variables
// (GAME_ and the key in upper snake case: SECRET_KEY from GAME_SECRET_KEY,
// gameServerSalt from GAME_SERVER_SALT). No value is ever logged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace frame::context {

class Settings {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    static constexpr std::string_view SECRET_KEY = "SECRET_KEY";
    static constexpr std::string_view ANDROID_PUBLIC_KEY = "ANDROID_PUBLIC_KEY";
    static constexpr std::string_view APPLE_APP_ID = "APPLE_APP_ID";
    static constexpr std::string_view GAME_SERVER_SALT = "gameServerSalt";

    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_VALUE_LENGTH = 4096;

    // Nothing, with the reason logged, when the file is missing, too large,
    // not a JSON object, or a required key is missing or malformed.
    static std::optional<Settings> loadFile(
        const std::filesystem::path& path,
        const EnvironmentLookup& environment = processEnvironment());
    static std::optional<Settings> fromText(
        std::string_view text, const EnvironmentLookup& environment = processEnvironment());
    static std::optional<Settings> fromJson(
        const nlohmann::json& object, const EnvironmentLookup& environment = processEnvironment());

    // The process's environment variables.
    static EnvironmentLookup processEnvironment();
    // No variables at all; for tests that must not see the real environment.
    static EnvironmentLookup noEnvironment();
    // "GAME_" and the key in upper snake case, without a doubled "GAME_".
    static std::string environmentName(std::string_view key);

    // A text setting of the file or the environment.
    std::optional<std::string> get(std::string_view key) const;
    // The three required settings.
    const std::string& secretKey() const { return values_.at(std::string(SECRET_KEY)); }
    const std::string& androidPublicKey() const {
        return values_.at(std::string(ANDROID_PUBLIC_KEY));
    }
    const std::string& appleAppId() const { return values_.at(std::string(APPLE_APP_ID)); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace frame::context
