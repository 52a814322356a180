/*
 * Turns JSON text into a value and back. Parsing checks the size first and the nesting through a
 * parser callback; what the callback or the parser throws is caught here and becomes the failure
 * text of a Result.
 */
#include "platform/codec/Json.h"

#include <stdexcept>

namespace platform::codec {
namespace {

struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("nesting too deep") {}
};

}  // namespace

Result<nlohmann::json> Json::parse(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return Result<nlohmann::json>::failure("JSON text of " + std::to_string(text.size()) +
                                               " bytes exceeds the limit of " +
                                               std::to_string(limits.maxBytes));
    }
    // The parser itself is iterative, but destroying and dumping a value recurse,
    // so nesting is refused while parsing.
    const int maxDepth = limits.maxDepth;
    // The outermost container starts at depth 0, so with a limit of 2 the text [[1]] passes and
    // [[[1]]] throws at its third bracket.
    auto depthGuard = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            throw TooDeep();
        }
        // True keeps the element; false would silently drop it from the result.
        return true;
    };
    try {
        return Result<nlohmann::json>::success(
            nlohmann::json::parse(text.begin(), text.end(), depthGuard));
    } catch (const TooDeep&) {
        return Result<nlohmann::json>::failure("JSON nesting exceeds the limit of " +
                                               std::to_string(maxDepth));
    } catch (const nlohmann::json::exception& error) {
        return Result<nlohmann::json>::failure(error.what());
    }
}

std::string Json::stringify(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform::codec
