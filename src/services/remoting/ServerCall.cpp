/*
 * Turns one queued call into a JSON record and back under the same four keys, so fromJson can
 * rebuild what toJson wrote.
 */
#include "services/remoting/ServerCall.h"

namespace services::remoting {

nlohmann::json ServerCall::toJson() const {
    return {{"service", service},
            {"method", method},
            {"params", params},
            {"pendingAnswer", pendingAnswer}};
}

std::optional<ServerCall> ServerCall::fromJson(const nlohmann::json& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    auto service = record.find("service");
    auto method = record.find("method");
    if (service == record.end() || !service->is_string() || method == record.end() ||
        !method->is_string()) {
        return std::nullopt;
    }
    ServerCall call;
    call.service = service->get<std::string>();
    call.method = method->get<std::string>();
    // Only service and method are required. A params or pendingAnswer that is absent or of the
    // wrong type keeps its default, so a record with params 5 loads with an empty list.
    if (auto params = record.find("params"); params != record.end() && params->is_array()) {
        call.params = *params;
    }
    if (auto pending = record.find("pendingAnswer");
        pending != record.end() && pending->is_boolean()) {
        call.pendingAnswer = pending->get<bool>();
    }
    return call;
}

}  // namespace services::remoting
