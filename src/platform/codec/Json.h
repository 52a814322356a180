// JSON text to and from nlohmann::json for everything that reads outside
// input (wire messages, configuration, stored objects): bounded in size and
// nesting, with failures as values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/codec/Result.h"

namespace platform::codec {

struct JsonLimits {
    std::size_t maxBytes = 1024 * 1024;
    int maxDepth = 64;
};

class Json {
public:
    static Result<nlohmann::json> parse(std::string_view text, const JsonLimits& limits = {});
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string stringify(const nlohmann::json& value);
};

}  // namespace platform::codec
