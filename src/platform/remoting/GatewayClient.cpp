/*
 * Sends remoting calls as HTTP posts and matches each reply to its call by sequence number. call()
 * builds the packet, posts it and records the request id in pending_; the completion removes that
 * id and hands the response to answer(), which picks one handler. Transfer errors, undecodable
 * packets and replies without a matching message end in the fault handler. close() cancels
 * whatever is still in pending_, and the destructor runs it too.
 */
#include "platform/remoting/GatewayClient.h"

#include "platform/codec/Base64.h"
#include "platform/debug/Log.h"

namespace platform::remoting {

GatewayClient::GatewayClient(http::HttpClient& http, std::string gateway, Amf3Limits limits)
    : http_(http), gateway_(std::move(gateway)), limits_(limits) {}

GatewayClient::~GatewayClient() {
    close();
}

void GatewayClient::setHeader(const std::string& name, Amf3Value value, bool mustUnderstand) {
    // A replaced header affects later calls only, since each packet is encoded when call() runs.
    for (auto& header : headers_) {
        if (header.name == name) {
            header.value = std::move(value);
            header.mustUnderstand = mustUnderstand;
            return;
        }
    }
    headers_.push_back(AmfHeader{name, mustUnderstand, std::move(value)});
}

std::string GatewayClient::requestPacket(const std::string& target,
                                         std::vector<Amf3Value> arguments,
                                         const std::string& responseUri) const {
    AmfPacket packet;
    packet.headers = headers_;
    packet.messages.push_back(
        AmfMessage{target, responseUri, Amf3Value::array(std::move(arguments))});
    return AmfPacket::encode(packet);
}

void GatewayClient::call(const std::string& target, std::vector<Amf3Value> arguments,
                         ResultHandler onResult, FaultHandler onFault) {
    const std::uint32_t sequence = nextSequence_++;
    http::HttpRequest request;
    request.method = http::Method::Post;
    request.url = gateway_;
    request.maxResponseBytes = limits_.maxBytes;
    request.form.emplace_back(FORM_FIELD,
                              codec::Base64::encode(requestPacket(target, std::move(arguments),
                                                                  "/" + std::to_string(sequence))));
    // The completion needs the id that send() returns only after the lambda is built, so both
    // share this cell, which is filled before a later poll runs the completion.
    auto id = std::make_shared<http::RequestId>(0);
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    *id = http_.send(std::move(request), [this, alive, id, sequence, onResult,
                                          onFault](const http::HttpResponse& response) {
        if (!alive) {
            return;
        }
        // The id leaves pending_ before a handler runs, so a handler that calls close() does not
        // cancel its own finished request.
        pending_.erase(*id);
        answer(sequence, response, onResult, onFault);
    });
    pending_.insert(*id);
}

void GatewayClient::answer(std::uint32_t sequence, const http::HttpResponse& response,
                           const ResultHandler& onResult, const FaultHandler& onFault) {
    auto fault = [&](const std::string& text) {
        debug::Log::warn("remoting", "gateway reply dropped: " + text);
        if (onFault) {
            onFault(Amf3Value(text));
        }
    };
    if (!response.ok()) {
        fault(response.errorText.empty() ? "HTTP status " + std::to_string(response.status)
                                         : response.errorText);
        return;
    }
    auto packet = AmfPacket::decode(response.body, limits_);
    if (!packet) {
        fault(packet.error());
        return;
    }
    // The first call has sequence 1 and response URI "/1", so its answer is addressed to
    // "/1/onResult" or "/1/onStatus"; messages for other targets are skipped.
    const std::string prefix = "/" + std::to_string(sequence) + "/";
    for (const auto& message : packet.value().messages) {
        if (message.targetUri == prefix + "onResult") {
            if (onResult) {
                onResult(message.body);
            }
            return;
        }
        if (message.targetUri == prefix + "onStatus") {
            if (onFault) {
                onFault(message.body);
            }
            return;
        }
    }
    fault("no answer to call " + std::to_string(sequence));
}

void GatewayClient::close() {
    for (auto id : pending_) {
        http_.cancel(id);
    }
    pending_.clear();
}

}  // namespace platform::remoting
