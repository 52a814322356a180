// The in-memory traffic log of the game-server connection and of uncaught
// errors, shown and emptied by the "Show Log" menu item. Nothing of it is
// sent anywhere. Secret fields in logged JSON are masked, and the log keeps
// only its newest entries up to MAX_LOG_BYTES.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace services::tracking {

class RequestsLogger {
public:
    static constexpr std::size_t MAX_LOG_BYTES = 256 * 1024;
    static constexpr const char* MASK = "***";

    static std::string userId;
    static std::string session;
    // Unix time in milliseconds; the system clock when empty.
    static std::function<std::int64_t()> unixNowMs;

    // The session text for a start time: the milliseconds in upper-case hex.
    static std::string sessionFor(std::int64_t unixMs);

    static void connect(const std::string& ip, std::int32_t port);
    static void connected(bool success);
    static void disconnected();
    static void login();
    static void loginComplete(bool success);
    static void roomListUpdated(const nlohmann::json& rooms);
    static void joinRoom(std::int32_t roomId);
    static void joinedRoom(std::int32_t roomId);
    static void joinRoomError(const std::string& error);
    static void userLeftRoom(const nlohmann::json& notice);
    static void adminMessage(const std::string& text);
    static void sendLobbyMessage(const std::string& command, const nlohmann::json& params);
    static void sendPvPMessage(const std::string& command, const nlohmann::json& params,
                               std::int32_t roomId);
    static void sendChatmessage(const std::string& message, std::int32_t recipient,
                                std::int32_t roomId);
    static void logResponse(const nlohmann::json& reply);
    static void logError(const std::string& text);
    // Writes nothing.
    static void logRequest(const std::string&, const nlohmann::json&) {}

    // The whole log; the log is then empty.
    static std::string flush();
    static void resetState();

    // JSON text with the values of secret keys (passwords, tokens, receipts,
    // signatures, hashes) masked, at any depth.
    static std::string safeJson(const nlohmann::json& value);

    // The "Show Log" item: each selection toggles the log view and gives it
    // the text flushed since the previous selection.
    using ShowLogView = std::function<void(bool visible, const std::string& text)>;
    static std::function<void()> showLogHandler(ShowLogView view);

private:
    static void append(const std::string& entry);
};

}  // namespace services::tracking
