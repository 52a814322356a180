/*
 * Builds a text log in one process-wide string. The event methods each format a tagged entry and
 * pass it to append(), which puts user, session and time in front and trims the oldest text once
 * the size limit is passed. JSON arguments first go through safeJson(), which works on a masked
 * copy and leaves the caller's value as it was. The log and the static fields are shared without a
 * lock, so calls must not run at the same time on several threads.
 */
#include "services/tracking/RequestsLogger.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/codec/Json.h"

namespace services::tracking {

std::string RequestsLogger::userId;
std::string RequestsLogger::session;
std::function<std::int64_t()> RequestsLogger::unixNowMs;

namespace {

// Built on the first call and the same string afterwards; append(), flush() and resetState() all
// work on this one object.
std::string& logText() {
    static std::string text;
    return text;
}

// Matches fragments anywhere in the key, ignoring case: "accessToken" is secret through "token",
// and so is "author" through "auth".
bool isSecretKey(const std::string& key) {
    static constexpr std::array<std::string_view, 8> FRAGMENTS = {
        "password", "token", "receipt", "signature", "hash", "secret", "pass", "auth"};
    std::string lower = key;
    // The unsigned char parameter matters, since std::tolower is undefined for negative char
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(FRAGMENTS.begin(), FRAGMENTS.end(), [&](std::string_view fragment) {
        return lower.find(fragment) != std::string::npos;
    });
}

// Rebuilds the value recursively, starting at depth 0. Anything deeper than 64 levels becomes the
// mask, which bounds the recursion.
nlohmann::json masked(const nlohmann::json& value, int depth) {
    if (depth > 64) {
        return RequestsLogger::MASK;
    }
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : value.items()) {
            // A secret key hides its whole value, even an object or array, without descending into
            // it.
            out[key] =
                isSecretKey(key) ? nlohmann::json(RequestsLogger::MASK) : masked(item, depth + 1);
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) {
            out.push_back(masked(item, depth + 1));
        }
        return out;
    }
    return value;
}

}  // namespace

// For example, 255 gives "FF". The cast matches the %llX format, and 16 digits at most plus the
// terminator fit the buffer.
std::string RequestsLogger::sessionFor(std::int64_t unixMs) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(unixMs));
    return buffer;
}

std::string RequestsLogger::safeJson(const nlohmann::json& value) {
    return platform::codec::Json::stringify(masked(value, 0));
}

void RequestsLogger::append(const std::string& entry) {
    const std::int64_t now = unixNowMs ? unixNowMs()
                                       : std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count();
    std::string line =
        "[U=" + userId + "S=" + session + "time=" + std::to_string(now) + "]" + entry + "\n";
    auto& text = logText();
    // A line larger than the whole log is cut to MAX_LOG_BYTES - 1 bytes plus a line break, so it
    // still ends like the others.
    if (line.size() > MAX_LOG_BYTES) {
        line = line.substr(0, MAX_LOG_BYTES - 1) + "\n";
    }
    text += line;
    if (text.size() > MAX_LOG_BYTES) {
        // Keep whole entries: cut after the first line break past the excess.
        const std::size_t excess = text.size() - MAX_LOG_BYTES;
        // The search starts one byte early so that an entry ending exactly at the excess is the
        // last one removed. With an excess of 10 and a line break at index 9, just the first 10
        // bytes go.
        std::size_t cut = text.find('\n', excess > 0 ? excess - 1 : 0);
        text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
    }
}

// Takes the text out and leaves an empty string in one step.
std::string RequestsLogger::flush() {
    return std::exchange(logText(), std::string());
}

// Also drops a replaced clock, so the next entry uses the system time again.
void RequestsLogger::resetState() {
    logText().clear();
    userId.clear();
    session.clear();
    unixNowMs = {};
}

void RequestsLogger::connect(const std::string& ip, std::int32_t port) {
    append("[CONNECT] IP=" + ip + " PORT=" + std::to_string(port));
}
void RequestsLogger::connected(bool success) {
    append(std::string("[CONNECTED] ") + (success ? "true" : "false"));
}
void RequestsLogger::disconnected() {
    append("[DISCONNECTED]");
}
void RequestsLogger::login() {
    append("[LOG IN]");
}
void RequestsLogger::loginComplete(bool success) {
    append(std::string("[LOG IN COMPLETED] ") + (success ? "true" : "false"));
}
void RequestsLogger::roomListUpdated(const nlohmann::json& rooms) {
    append("[ROOM LIST UPDATED] " + safeJson(rooms));
}
void RequestsLogger::joinRoom(std::int32_t roomId) {
    append("[JOIN ROOM] " + std::to_string(roomId));
}
void RequestsLogger::joinedRoom(std::int32_t roomId) {
    append("[JOINED ROOM] " + std::to_string(roomId));
}
void RequestsLogger::joinRoomError(const std::string& error) {
    append("[JOIN ROOM ERROR] " + error);
}
void RequestsLogger::userLeftRoom(const nlohmann::json& notice) {
    append("[USER LEFT ROOM] " + safeJson(notice));
}
void RequestsLogger::adminMessage(const std::string& text) {
    append("[ADMIN MESSAGE] " + text);
}
void RequestsLogger::sendLobbyMessage(const std::string& command, const nlohmann::json& params) {
    append("[SEND LOBBY MESSAGE] command=" + command + " params=" + safeJson(params));
}
void RequestsLogger::sendPvPMessage(const std::string& command, const nlohmann::json& params,
                                    std::int32_t roomId) {
    append("[SEND PVP MESSAGE] command=" + command + " room=" + std::to_string(roomId) +
           " params=" + safeJson(params));
}
void RequestsLogger::sendChatmessage(const std::string& message, std::int32_t recipient,
                                     std::int32_t roomId) {
    append("[SEND PVP MESSAGE] msg=" + message + " room=" + std::to_string(roomId) +
           " recipient=" + std::to_string(recipient));
}
void RequestsLogger::logResponse(const nlohmann::json& reply) {
    append("[RESPONSE] " + safeJson(reply));
}
void RequestsLogger::logError(const std::string& text) {
    append("[ERROR] " + text);
}

std::function<void()> RequestsLogger::showLogHandler(ShowLogView view) {
    // Shared, because copying a std::function copies its captures; all copies of the handler then
    // toggle one flag. The first selection gives true.
    auto visible = std::make_shared<bool>(false);
    return [view = std::move(view), visible] {
        *visible = !*visible;
        // Flushes on hiding as well as on showing, and also when there is no view, so a selection
        // always empties the log.
        const std::string text = flush();
        if (view) {
            view(*visible, text);
        }
    };
}

}  // namespace services::tracking
