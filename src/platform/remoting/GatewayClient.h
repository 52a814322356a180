// A remoting connection to a services gateway over platform::http: each call
// is one AMF packet with the connection's headers and one message addressed
// "Service.method", answered by "onResult" or "onStatus". The HTTP client only
// sends form fields, so the packet travels Base64-encoded in the form field
// "amf"; the reply body is the raw AMF packet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/AmfPacket.h"

namespace platform::remoting {

class GatewayClient {
public:
    static constexpr const char* FORM_FIELD = "amf";

    using ResultHandler = std::function<void(const Amf3Value& result)>;
    // The "onStatus" body, or a text saying what failed on the way.
    using FaultHandler = std::function<void(const Amf3Value& information)>;

    // The HTTP client refuses a gateway that is not https or http to
    // loopback; such a call faults from its poll like any failed transfer.
    GatewayClient(http::HttpClient& http, std::string gateway, Amf3Limits limits = {});
    ~GatewayClient();
    GatewayClient(const GatewayClient&) = delete;
    GatewayClient& operator=(const GatewayClient&) = delete;

    // Replaces a header of the same name.
    void setHeader(const std::string& name, Amf3Value value, bool mustUnderstand = false);

    // Exactly one of the handlers runs, from the HTTP client's poll, unless
    // the connection is closed first.
    void call(const std::string& target, std::vector<Amf3Value> arguments, ResultHandler onResult,
              FaultHandler onFault);

    // Drops every pending call; their handlers never run.
    void close();
    const std::string& gateway() const { return gateway_; }
    std::size_t pendingCount() const { return pending_.size(); }

    // The packet of one call, for the tests and the gateway's own fixtures.
    std::string requestPacket(const std::string& target, std::vector<Amf3Value> arguments,
                              const std::string& responseUri) const;

private:
    void answer(std::uint32_t sequence, const http::HttpResponse& response,
                const ResultHandler& onResult, const FaultHandler& onFault);

    http::HttpClient& http_;
    std::string gateway_;
    Amf3Limits limits_;
    std::vector<AmfHeader> headers_;
    std::uint32_t nextSequence_ = 1;
    std::set<http::RequestId> pending_;
    // Replies check it, so none runs after the client is gone.
    platform::mvc::OwnerToken alive_;
};

}  // namespace platform::remoting
