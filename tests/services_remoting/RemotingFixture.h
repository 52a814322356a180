// Answers the gateway calls a FakeHttpClient has collected, the way the
// gateway does: one reply packet per request packet.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/GatewayClient.h"

namespace remoting_test {

using platform::remoting::Amf3Value;
using platform::remoting::AmfPacket;

inline AmfPacket requestOf(const platform::http::FakeHttpClient::Sent& sent) {
    const auto& form = sent.request.form;
    // ADD_FAILURE marks the test as failed but doesn't leave the function, so an empty packet is
    // returned; a caller that then uses messages.at(0) gets an exception instead of reading past
    // the end.
    if (form.size() != 1 || form[0].first != platform::remoting::GatewayClient::FORM_FIELD) {
        ADD_FAILURE() << "request is not a gateway call";
        return {};
    }
    auto raw = platform::codec::Base64::decode(form[0].second);
    // A field that isn't valid Base64 is passed on as empty text, which leaves the packet decoder
    // to judge it.
    auto packet = AmfPacket::decode(raw.value_or(""));
    if (!packet) {
        ADD_FAILURE() << "request packet: " << packet.error();
        return {};
    }
    return packet.value();
}

inline void answer(platform::http::FakeHttpClient& http,
                   const platform::http::FakeHttpClient::Sent& sent, const char* kind,
                   Amf3Value body) {
    AmfPacket request = requestOf(sent);
    AmfPacket reply;
    // The reply is addressed to the response URI of the first message plus the kind: "/1" and
    // "onResult" give "/1/onResult".
    reply.messages.push_back(
        {request.messages.at(0).responseUri + "/" + kind, "null", std::move(body)});
    EXPECT_TRUE(http.replyOk(sent.id, AmfPacket::encode(reply))) << "request was not open";
}

}  // namespace remoting_test
