/*
 * Works out the data folder from the environment without creating it or checking that it exists.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>

namespace platform::store {
namespace {

// Refusing separators and the two dot names keeps the result exactly one level below the base
// folder. Bytes outside ASCII are refused too.
bool plainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// Unset, empty and relative values all give the same empty result, so the caller simply moves on
// to its next choice.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    // XDG base directories must be absolute; a relative value is ignored.
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<std::filesystem::path> DataDirectory::forApp(std::string_view folderName) {
    if (!plainName(folderName)) {
        return std::nullopt;
    }
    if (auto base = absoluteFromEnvironment("XDG_DATA_HOME")) {
        return *base / folderName;
    }
    // With HOME=/home/user and the folder "game" this gives /home/user/.local/share/game.
    if (auto home = absoluteFromEnvironment("HOME")) {
        return *home / ".local" / "share" / folderName;
    }
    return std::nullopt;
}

}  // namespace platform::store
