// One queued remote call, kept in the per-user record "callsQueue" as a plain
// record with these four fields.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace services::remoting {

struct ServerCall {
    std::string service;
    std::string method;
    // A JSON list; empty when none is given.
    nlohmann::json params = nlohmann::json::array();
    // Sent and not yet answered.
    bool pendingAnswer = false;

    nlohmann::json toJson() const;
    // nullopt for a record that is not shaped like a call.
    static std::optional<ServerCall> fromJson(const nlohmann::json& record);
};

}  // namespace services::remoting
