// The settings file shared with the client (config/settings.json): keys and
// salts as texts. As on the client, an environment variable overrides a key:
// GAME_ and the key in upper snake case (gameServerSalt from GAME_SERVER_SALT).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace server::common {

class Settings {
public:
    // The settings of a file, or nullopt when it cannot be read or is not an object.
    static std::optional<Settings> load(const std::string& path);
    static Settings fromJson(nlohmann::json values);

    // The key's text, or nullopt when neither the environment nor the file has one.
    std::optional<std::string> text(const std::string& key) const;
    static std::string environmentName(const std::string& key);

private:
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace server::common
