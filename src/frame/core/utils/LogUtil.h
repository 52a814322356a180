// The framework's logging helpers: a text dump of plain data, console lines
// behind a switch, and the remote error log, whose records are posted to the
// endpoint of the init reply by whatever sender the web layer installs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace frame::core::utils {

// One form request of the remote error log.
struct RemoteLogRequest {
    std::string endpoint;
    // The form fields "log", "userId" and "platform", in this order.
    std::vector<std::pair<std::string, std::string>> fields;
};

enum class Mobile { No, Yes };

class LogUtil {
public:
    using RemoteSender = std::function<void(const RemoteLogRequest&)>;
    using PlatformDetector = std::function<std::string()>;

    // Set from the init reply's loggingEndpoint; empty means no remote log.
    static inline std::string REMOTE_LOGGING_ENDPOINT;
    // A record whose JSON text contains one of these is not sent.
    static inline std::vector<std::string> REMOTE_ERRORS_FILTER;
    static inline bool ENABLE_CHROME_CONSOLE_LOGGING = false;

    // "object {" blocks with four spaces per level for objects (and null);
    // every other value as its text and a line break.
    static std::string dump(const nlohmann::json& value, int level = 0);

    // Joins the values with "," and writes the line to the debug log when
    // console logging is on; returns the joined text.
    static std::string log(const std::vector<std::string>& values);

    // The request that logRemotely would send, or nothing when the endpoint
    // is unset, not http(s), or the record is filtered.
    static std::optional<RemoteLogRequest> remoteRequest(const nlohmann::json& record,
                                                         const std::string& userId, Mobile mobile);
    // Sends the record through the installed sender; the reply and any
    // failure are ignored.
    static void logRemotely(const nlohmann::json& record, const std::string& userId, Mobile mobile);

    // The web layer installs the sender; without one records are dropped.
    static void setRemoteSender(RemoteSender sender);
    // The platform name "iOS", "Android" or "OtherOS" of a device; "OtherOS"
    // until the display root installs its detector.
    static void setPlatformDetector(PlatformDetector detector);

    // Back to the built-in state; for tests.
    static void reset();
};

}  // namespace frame::core::utils
