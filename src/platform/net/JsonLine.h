// Parses one protocol line into a JSON object without throwing. Anything that
// is not a single object within the depth limit is refused with a reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::net {

class JsonLine {
public:
    // The object, or nullopt with the reason in error.
    static std::optional<nlohmann::json> parseObject(std::string_view line, std::string& error);
    // The object as one line of text (no line feed; JSON escapes line feeds).
    static std::string encode(const nlohmann::json& object);
};

}  // namespace platform::net
