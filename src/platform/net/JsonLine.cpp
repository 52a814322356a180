/*
 * Converts between protocol lines and JSON objects, reporting a bad line as a reason instead of an
 * exception.
 */
#include "platform/net/JsonLine.h"

#include "platform/net/Protocol.h"

namespace platform::net {

std::optional<nlohmann::json> JsonLine::parseObject(std::string_view line, std::string& error) {
    bool tooDeep = false;
    auto guard = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > protocol::MAX_JSON_DEPTH) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    nlohmann::json parsed = nlohmann::json::parse(line.begin(), line.end(), guard, false);
    // A refused value is only dropped while parsing goes on, so what remains can still be a valid
    // object; the flag is what rejects it.
    if (tooDeep) {
        error = "nesting deeper than " + std::to_string(protocol::MAX_JSON_DEPTH);
        return std::nullopt;
    }
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

std::string JsonLine::encode(const nlohmann::json& object) {
    // Invalid UTF-8 becomes a replacement character; the default handler would throw.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform::net
