// Where the game keeps its local stores when the app names no folder:
// $XDG_DATA_HOME/<folder>, or ~/.local/share/<folder>.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::store {

class DataDirectory {
public:
    // Empty when the folder name is not a plain name (letters, digits, '.',
    // '_' and '-', not "." or "..") or when neither variable gives an
    // absolute path.
    static std::optional<std::filesystem::path> forApp(std::string_view folderName);
};

}  // namespace platform::store
