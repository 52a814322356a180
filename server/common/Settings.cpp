#include "server/common/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/debug/Log.h"

namespace server::common {

std::optional<Settings> Settings::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        platform::debug::Log::error("settings", "cannot read " + path);
        return std::nullopt;
    }
    std::stringstream content;
    content << file.rdbuf();
    nlohmann::json values = nlohmann::json::parse(content.str(), nullptr, false);
    if (!values.is_object()) {
        platform::debug::Log::error("settings", path + " is not a JSON object");
        return std::nullopt;
    }
    return fromJson(std::move(values));
}

Settings Settings::fromJson(nlohmann::json values) {
    Settings settings;
    if (values.is_object()) {
        settings.values_ = std::move(values);
    }
    return settings;
}

std::optional<std::string> Settings::text(const std::string& key) const {
    if (const char* fromEnvironment = std::getenv(environmentName(key).c_str())) {
        return std::string(fromEnvironment);
    }
    auto found = values_.find(key);
    if (found == values_.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::string Settings::environmentName(const std::string& key) {
    std::string snake;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (std::isupper(c) != 0 && i > 0 &&
            std::islower(static_cast<unsigned char>(key[i - 1])) != 0) {
            snake += '_';
        }
        snake += static_cast<char>(std::toupper(c));
    }
    return snake.starts_with("GAME_") ? snake : "GAME_" + snake;
}

}  // namespace server::common
