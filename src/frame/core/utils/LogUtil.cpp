/*
 * Turns JSON data into readable text, joins console lines, and builds and sends remote log
 * records. A remote record passes the endpoint check and the filters before it becomes a request,
 * which then goes to the installed sender. The endpoint, filters and console switch are public
 * statics, while the sender and the platform detector sit in function-local slots that the setters
 * fill and reset empties.
 */
#include "frame/core/utils/LogUtil.h"

#include <optional>

#include "platform/debug/Log.h"

namespace frame::core::utils {

namespace {

using nlohmann::json;

// The slot is created on first use, so it can be filled during static initialisation in any order.
LogUtil::RemoteSender& sender() {
    static LogUtil::RemoteSender slot;
    return slot;
}

LogUtil::PlatformDetector& detector() {
    static LogUtil::PlatformDetector slot;
    return slot;
}

std::string indent(int level) {
    return std::string(static_cast<size_t>(level) * 4, ' ');
}

// Texts are taken directly because dump would put them in quotes.
std::string plainText(const json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

bool isWebAddress(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

}  // namespace

// The opening line is not indented, since the caller has already written the indent and the name.
// {"a": 1} gives "object {", then "a: 1" behind four spaces, then "}". Arrays use the same block
// with indexes as names, and null gives a block with no members.
std::string LogUtil::dump(const json& value, int level) {
    if (!value.is_object() && !value.is_null() && !value.is_array()) {
        return plainText(value) + "\n";
    }
    std::string text = "object {\n";
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            if (name == "dump") {
                continue;
            }
            text += indent(level + 1) + name + ": " + dump(member, level + 1);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            text += indent(level + 1) + std::to_string(i) + ": " + dump(value[i], level + 1);
        }
    }
    return text + indent(level) + "}\n";
}

std::string LogUtil::log(const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += values[i];
    }
    if (ENABLE_CHROME_CONSOLE_LOGGING) {
        platform::debug::Log::info("console", text);
    }
    return text;
}

std::optional<RemoteLogRequest> LogUtil::remoteRequest(const json& record,
                                                       const std::string& userId, Mobile mobile) {
    if (REMOTE_LOGGING_ENDPOINT.empty()) {
        return std::nullopt;
    }
    // The endpoint comes from the init reply, so anything but a web address
    // is refused.
    if (!isWebAddress(REMOTE_LOGGING_ENDPOINT)) {
        return std::nullopt;
    }
    // Invalid UTF-8 is replaced, because the default handler would throw. The filters search the
    // same text that is sent.
    const std::string text = record.dump(-1, ' ', false, json::error_handler_t::replace);
    for (const std::string& filter : REMOTE_ERRORS_FILTER) {
        // An empty filter is skipped, as it would be found in every text and block all records.
        if (!filter.empty() && text.find(filter) != std::string::npos) {
            return std::nullopt;
        }
    }
    std::string platform = "FB";
    // The detector is consulted only for mobile, and an empty slot falls back to "OtherOS".
    if (mobile == Mobile::Yes) {
        platform = detector() ? detector()() : "OtherOS";
    }
    return RemoteLogRequest{REMOTE_LOGGING_ENDPOINT,
                            {{"log", text}, {"userId", userId}, {"platform", platform}}};
}

void LogUtil::logRemotely(const json& record, const std::string& userId, Mobile mobile) {
    const std::optional<RemoteLogRequest> request = remoteRequest(record, userId, mobile);
    if (request && sender()) {
        sender()(*request);
    }
}

void LogUtil::setRemoteSender(RemoteSender remoteSender) {
    sender() = std::move(remoteSender);
}

void LogUtil::setPlatformDetector(PlatformDetector platformDetector) {
    detector() = std::move(platformDetector);
}

void LogUtil::reset() {
    REMOTE_LOGGING_ENDPOINT.clear();
    REMOTE_ERRORS_FILTER.clear();
    ENABLE_CHROME_CONSOLE_LOGGING = false;
    sender() = nullptr;
    detector() = nullptr;
}

}  // namespace frame::core::utils
