// One remoting connection to the services gateway for one service. Every call
// carries the header "userData" with the account's credentials and guest
// flag; the settings below are shared by every connection and are set by the
// loading controller at each init reply.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/remoting/GatewayClient.h"
#include "services/remoting/AsyncToken.h"

namespace services::remoting {

class RemoteService {
public:
    static constexpr const char* HEADER_NAME = "userData";
    static constexpr int OBJECT_ENCODING = 3;  // AMF3

    static std::string SERVICES_GATEWAY;
    static std::optional<std::string> USERNAME;
    // The services password; it only ever leaves in the call header.
    static std::optional<std::string> PASSWORD;
    // Not owned; receives "serviceCallError" when set.
    static platform::mvc::EventDispatcher* GLOBAL_ERROR_DISPATCHER;
    // Not owned; the HTTP client every connection uses.
    static platform::http::HttpClient* HTTP_CLIENT;
    // The registered-guest flag of the local store, read at each call.
    static std::function<bool()> IS_REGISTERED_GUEST;
    // Back to the start-up values (tests).
    static void resetSettings();

    explicit RemoteService(std::string service = "", std::string gateway = SERVICES_GATEWAY,
                           int encoding = OBJECT_ENCODING);
    ~RemoteService();
    RemoteService(const RemoteService&) = delete;
    RemoteService& operator=(const RemoteService&) = delete;

    // Without parameters the call carries one null argument. Without an HTTP
    // client nothing is sent (a set-up fault, logged) and the token never answers.
    std::shared_ptr<AsyncToken> call(const std::string& method,
                                     std::vector<platform::remoting::Amf3Value> parameters = {});
    void dispose();

    const std::string& service() const { return service_; }
    bool hasPendingCall() const { return lastToken_ != nullptr; }

private:
    void setHeader();
    void onResult(const std::shared_ptr<AsyncToken>& token,
                  const platform::remoting::Amf3Value& result);
    void onFault(const std::shared_ptr<AsyncToken>& token,
                 const platform::remoting::Amf3Value& information);

    std::string service_;
    std::unique_ptr<platform::remoting::GatewayClient> connection_;
    std::shared_ptr<AsyncToken> lastToken_;
};

}  // namespace services::remoting
