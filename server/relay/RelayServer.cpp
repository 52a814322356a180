#include "server/relay/RelayServer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <httplib.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Json.h"
#include "platform/codec/Md5.h"
#include "platform/debug/Log.h"
#include "platform/remoting/AmfPacket.h"

namespace server::relay {

using platform::debug::Log;
using platform::remoting::Amf3Value;
using platform::remoting::AmfPacket;

namespace {

constexpr const char* MODULE = "relay";
constexpr std::size_t MAX_FIELD_BYTES = 256 * 1024;

template <typename T>
void keep(std::vector<T>& journal, T entry) {
    if (journal.size() >= RelayServer::MAX_JOURNAL) {
        journal.erase(journal.begin());
    }
    journal.push_back(std::move(entry));
}

// The field's value, or nullopt when it is missing or too long.
std::optional<std::string> field(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) {
        return std::nullopt;
    }
    std::string value = request.get_param_value(name);
    if (value.size() > MAX_FIELD_BYTES) {
        return std::nullopt;
    }
    return value;
}

void refuse(httplib::Response& response, const std::string& path, const std::string& why) {
    Log::warn(MODULE, path + " refused: " + why);
    response.status = 400;
    response.set_content("{\"status\":\"error\"}", "application/json");
}

void ok(httplib::Response& response) {
    response.set_content("{\"status\":\"ok\"}", "application/json");
}

Amf3Value status(const char* text, const std::string& message = "") {
    Amf3Value record = Amf3Value::object();
    record.asObject()->set("status", text);
    if (!message.empty()) {
        record.asObject()->set("message", message);
    }
    return record;
}

}  // namespace

RelayServer::RelayServer(const UserCredentials& credentials, RelayConfig config)
    : HttpService(MODULE, config.limits), credentials_(credentials), config_(std::move(config)) {}

RelayServer::~RelayServer() {
    stop();
}

std::map<std::string, std::string> RelayServer::endpoints() const {
    const std::string base = baseUrl();
    return {{"awsRelayEndpoint", base + STATS_RELAY_PATH},
            {"awsLBRelayEndpoint", base + LEADERBOARD_RELAY_PATH},
            {"mobileStatsEndpoint", base + STATS_PATH},
            {"loggingEndpoint", base + LOG_PATH},
            {"gateway", base + GATEWAY_PATH}};
}

void RelayServer::routes(httplib::Server& http) {
    http.Post(STATS_RELAY_PATH,
              [this](const httplib::Request& request, httplib::Response& response) {
                  relay(request, response, statsRelay_, STATS_RELAY_PATH);
              });
    http.Post(LEADERBOARD_RELAY_PATH,
              [this](const httplib::Request& request, httplib::Response& response) {
                  relay(request, response, leaderboardRelay_, LEADERBOARD_RELAY_PATH);
              });
    http.Post(STATS_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        auto data = field(request, "data");
        if (!data) {
            refuse(response, STATS_PATH, "no data field");
            return;
        }
        auto parsed = platform::codec::Json::parse(*data);
        if (!parsed || !parsed.value().is_object() || !parsed.value().contains("data")) {
            refuse(response, STATS_PATH, "data is not a statistics queue");
            return;
        }
        {
            std::lock_guard lock(mutex_);
            keep(stats_, parsed.value()["data"]);
        }
        ok(response);
    });
    http.Post(LOG_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        auto log = field(request, "log");
        if (!log) {
            refuse(response, LOG_PATH, "no log field");
            return;
        }
        auto parsed = platform::codec::Json::parse(*log);
        if (!parsed) {
            refuse(response, LOG_PATH, "log is not JSON");
            return;
        }
        nlohmann::json entry = {{"log", parsed.value()},
                                {"userId", field(request, "userId").value_or("")},
                                {"platform", field(request, "platform").value_or("")}};
        {
            std::lock_guard lock(mutex_);
            keep(logs_, std::move(entry));
        }
        ok(response);
    });
    // A step name is one of the funnel's plain names.
    http.Get(std::string(FUNNEL_STEP_PREFIX) + "([A-Za-z0-9_]{1,64})" + FUNNEL_STEP_SUFFIX,
             [this](const httplib::Request& request, httplib::Response& response) {
                 {
                     std::lock_guard lock(mutex_);
                     keep(funnelSteps_, std::string(request.matches[1]));
                 }
                 ok(response);
             });
    http.Post(LOADING_TIME_PATH,
              [this](const httplib::Request& request, httplib::Response& response) {
                  auto step = field(request, "step");
                  auto time = field(request, "time");
                  if (!step || !time || step->size() > 64 || time->size() > 20) {
                      refuse(response, LOADING_TIME_PATH, "no step and time");
                      return;
                  }
                  {
                      std::lock_guard lock(mutex_);
                      keep(loadingTimes_, nlohmann::json{{"step", *step}, {"time", *time}});
                  }
                  ok(response);
              });
    http.Post(GATEWAY_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        std::string packet;
        if (auto encoded = field(request, "amf")) {
            auto raw = platform::codec::Base64::decode(*encoded);
            if (!raw) {
                refuse(response, GATEWAY_PATH, "amf field is not Base64");
                return;
            }
            packet = std::move(*raw);
        } else if (request.get_header_value("Content-Type") == "application/x-amf") {
            packet = request.body;
        } else {
            refuse(response, GATEWAY_PATH, "no AMF packet");
            return;
        }
        std::string reply = answerGateway(packet);
        if (reply.empty()) {
            refuse(response, GATEWAY_PATH, "malformed AMF packet");
            return;
        }
        response.set_content(reply, "application/x-amf");
    });
}

void RelayServer::relay(const httplib::Request& request, httplib::Response& response,
                        std::vector<RelayPostRecord>& journal, const char* name) {
    auto userId = field(request, "userId");
    auto token = field(request, "token");
    auto hash = field(request, "hash");
    auto data = field(request, "data");
    if (!userId || !token || !hash || !data) {
        refuse(response, name, "missing field");
        return;
    }
    auto text = platform::codec::Base64::decode(*data);
    if (!text) {
        refuse(response, name, "data is not Base64");
        return;
    }
    auto records = platform::codec::Json::parse(*text);
    if (!records || !records.value().is_array()) {
        refuse(response, name, "data is not a JSON list");
        return;
    }
    RelayPostRecord entry;
    entry.userId = *userId;
    entry.hashValid = platform::codec::Md5::hex(*token + *userId) == *hash;
    // The hash needs no secret, so only the web API's record of the user
    // tells its own token from anyone else's.
    entry.accepted = entry.hashValid && credentials_.tokenBelongsTo(*userId, *token);
    entry.token = std::move(*token);
    entry.records = std::move(records).value();
    if (!entry.accepted) {
        // Kept for the tests to see, but answered as refused.
        Log::warn(MODULE, std::string(name) + " refused: " +
                              (entry.hashValid ? "not the user's token" : "wrong hash"));
        response.status = 403;
    } else {
        ok(response);
    }
    std::lock_guard lock(mutex_);
    keep(journal, std::move(entry));
}

std::string RelayServer::answerGateway(const std::string& packetBytes) {
    auto decoded = AmfPacket::decode(packetBytes);
    if (!decoded) {
        Log::warn(MODULE, "gateway: " + decoded.error());
        return {};
    }
    const AmfPacket& request = decoded.value();
    nlohmann::json header = nullptr;
    std::string userId;
    std::string password;
    if (const auto* userData = request.header("userData")) {
        header = userData->value.toJson();
        if (header.is_object()) {
            userId = header.value("userId", "");
            password = header.value("password", "");
            // The journal shows that a password came, never which.
            if (header.contains("password")) {
                header["password"] = "***";
            }
        }
    }
    AmfPacket reply;
    for (const auto& message : request.messages) {
        const std::string& target = message.targetUri;
        nlohmann::json arguments = message.body.toJson();
        {
            std::lock_guard lock(mutex_);
            keep(calls_, GatewayCallRecord{target, header, arguments});
        }
        Amf3Value body;
        bool fault = false;
        if (!credentials_.isServicesPassword(userId, password)) {
            body = status("error", "not authorised");
            fault = true;
        } else if (target == "CallsService.processCalls") {
            const auto& calls =
                arguments.is_array() && !arguments.empty() ? arguments[0] : nlohmann::json();
            if (!calls.is_array()) {
                body = status("error", "processCalls takes a list of calls");
                fault = true;
            } else {
                body = status("ok");
                body.asObject()->set("processed", static_cast<std::int32_t>(calls.size()));
            }
        } else if (target == "InitService.initGame") {
            body = config_.initGame ? Amf3Value::fromJson(config_.initGame(userId)) : status("ok");
        } else {
            body = status("error", "unknown service " + target);
            fault = true;
        }
        reply.messages.push_back(
            {message.responseUri + (fault ? "/onStatus" : "/onResult"), "null", body});
    }
    return AmfPacket::encode(reply);
}

std::vector<RelayPostRecord> RelayServer::statsRelayPosts() const {
    std::lock_guard lock(mutex_);
    return statsRelay_;
}
std::vector<RelayPostRecord> RelayServer::leaderboardRelayPosts() const {
    std::lock_guard lock(mutex_);
    return leaderboardRelay_;
}
std::vector<nlohmann::json> RelayServer::statsPosts() const {
    std::lock_guard lock(mutex_);
    return stats_;
}
std::vector<nlohmann::json> RelayServer::errorLogs() const {
    std::lock_guard lock(mutex_);
    return logs_;
}
std::vector<GatewayCallRecord> RelayServer::gatewayCalls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}
std::vector<std::string> RelayServer::funnelSteps() const {
    std::lock_guard lock(mutex_);
    return funnelSteps_;
}
std::vector<nlohmann::json> RelayServer::loadingTimes() const {
    std::lock_guard lock(mutex_);
    return loadingTimes_;
}
void RelayServer::clearJournal() {
    std::lock_guard lock(mutex_);
    funnelSteps_.clear();
    loadingTimes_.clear();
    statsRelay_.clear();
    leaderboardRelay_.clear();
    stats_.clear();
    logs_.clear();
    calls_.clear();
}

}  // namespace server::relay
