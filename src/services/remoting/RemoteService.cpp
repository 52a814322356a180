/*
 * Sends the calls of one named service through a gateway client and gives the caller an AsyncToken
 * for each. call renews the header and sends; onResult or onFault then settles that call's token.
 * The static settings are shared by all services. HTTP_CLIENT must be set before a service is
 * built, because only the constructor makes the connection, while user, password and guest state
 * are read anew for every call.
 */
#include "services/remoting/RemoteService.h"

#include "platform/debug/Log.h"
#include "services/remoting/ServiceErrorEvent.h"

namespace services::remoting {

using platform::remoting::Amf3Value;

std::string RemoteService::SERVICES_GATEWAY;
std::optional<std::string> RemoteService::USERNAME;
std::optional<std::string> RemoteService::PASSWORD;
platform::mvc::EventDispatcher* RemoteService::GLOBAL_ERROR_DISPATCHER = nullptr;
platform::http::HttpClient* RemoteService::HTTP_CLIENT = nullptr;
std::function<bool()> RemoteService::IS_REGISTERED_GUEST;

// Services already built keep their connection, but their next header carries no user id or
// password.
void RemoteService::resetSettings() {
    SERVICES_GATEWAY.clear();
    USERNAME.reset();
    PASSWORD.reset();
    GLOBAL_ERROR_DISPATCHER = nullptr;
    HTTP_CLIENT = nullptr;
    IS_REGISTERED_GUEST = {};
}

RemoteService::RemoteService(std::string service, std::string gateway, int encoding)
    : service_(std::move(service)) {
    if (encoding != OBJECT_ENCODING) {
        platform::debug::Log::warn(
            "remoting", "only AMF3 is spoken; encoding " + std::to_string(encoding) + " ignored");
    }
    if (HTTP_CLIENT != nullptr) {
        connection_ =
            std::make_unique<platform::remoting::GatewayClient>(*HTTP_CLIENT, std::move(gateway));
        setHeader();
    }
}

RemoteService::~RemoteService() {
    dispose();
}

void RemoteService::setHeader() {
    if (!connection_) {
        return;
    }
    Amf3Value header = Amf3Value::object();
    // Absent credentials are left out rather than sent empty; isGuest is always present, and false
    // when no function is set.
    if (USERNAME) {
        header.asObject()->set("userId", *USERNAME);
    }
    if (PASSWORD) {
        header.asObject()->set("password", *PASSWORD);
    }
    header.asObject()->set("isGuest", IS_REGISTERED_GUEST ? IS_REGISTERED_GUEST() : false);
    connection_->setHeader(HEADER_NAME, std::move(header), false);
}

std::shared_ptr<AsyncToken> RemoteService::call(const std::string& method,
                                                std::vector<Amf3Value> parameters) {
    auto token = std::make_shared<AsyncToken>();
    // The token returned here is not null, so it can be watched, but this service will not settle
    // it.
    if (!connection_) {
        platform::debug::Log::error("remoting",
                                    "call " + service_ + "." + method + " without an HTTP client");
        return token;
    }
    setHeader();
    // A call without arguments is sent with a single null argument.
    if (parameters.empty()) {
        parameters.emplace_back(nullptr);
    }
    // Set before sending, so an answer that comes at once can clear it. The lambdas hold their own
    // token, and an earlier call still settles correctly after a later one has replaced this
    // field.
    lastToken_ = token;
    connection_->call(
        service_ + "." + method, std::move(parameters),
        [this, token](const Amf3Value& result) { onResult(token, result); },
        [this, token](const Amf3Value& information) { onFault(token, information); });
    return token;
}

void RemoteService::onResult(const std::shared_ptr<AsyncToken>& token, const Amf3Value& result) {
    if (lastToken_ == token) {
        lastToken_.reset();
    }
    // A reply that arrives normally may still report a failure: an object whose status is the
    // string "error" goes to onFault whole. Any other status counts as a result.
    if (result.type() == Amf3Value::Type::Object) {
        const Amf3Value* status = result.asObject()->find("status");
        if (status != nullptr && status->type() == Amf3Value::Type::String &&
            status->asString() == "error") {
            onFault(token, result);
            return;
        }
    }
    token->applyResult(result);
}

void RemoteService::onFault(const std::shared_ptr<AsyncToken>& token,
                            const Amf3Value& information) {
    if (lastToken_ == token) {
        lastToken_.reset();
    }
    // The shared dispatcher hears of the fault before the call's own handlers do.
    if (GLOBAL_ERROR_DISPATCHER != nullptr) {
        ServiceErrorEvent event(ServiceErrorEvent::SERVICE_CALL_ERROR, information);
        GLOBAL_ERROR_DISPATCHER->dispatchEvent(event);
    }
    token->applyFault(information);
}

// May be called repeatedly, as the destructor does after an explicit dispose. Later calls are
// logged as having no client.
void RemoteService::dispose() {
    if (connection_) {
        connection_->close();
        connection_.reset();
    }
    lastToken_.reset();
}

}  // namespace services::remoting
