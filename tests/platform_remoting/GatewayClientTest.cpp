/*
 * Checks the AMF packet envelope byte by byte, then the client that sends such packets over HTTP.
 * A FakeHttpClient takes the place of the network: a call leaves its request there, sentPacket
 * unpacks the Base64 form field, and the test answers by request id. A proper answer is addressed
 * to the request's response URI plus /onResult or /onStatus, which decides between the call's two
 * handlers.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/remoting/AmfPacket.h"
#include "platform/remoting/GatewayClient.h"

namespace {

using platform::http::FakeHttpClient;
using platform::remoting::Amf3Value;
using platform::remoting::AmfMessage;
using platform::remoting::AmfPacket;
using platform::remoting::GatewayClient;

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) {
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// Needs a request to have been sent. It uses EXPECT because ASSERT works only in functions that
// return void. If the packet cannot be decoded it returns an empty one, and a caller's
// messages.at(0) then throws instead of reading past the end.
AmfPacket sentPacket(const FakeHttpClient& http) {
    const auto& form = http.last()->request.form;
    EXPECT_EQ(form.size(), 1u);
    EXPECT_EQ(form[0].first, GatewayClient::FORM_FIELD);
    auto raw = platform::codec::Base64::decode(form[0].second);
    EXPECT_TRUE(raw.has_value()) << "the form field is not Base64";
    auto packet = AmfPacket::decode(raw.value_or(""));
    EXPECT_TRUE(packet) << packet.error();
    return packet ? packet.value() : AmfPacket{};
}

std::string reply(const std::string& target, Amf3Value body) {
    AmfPacket packet;
    packet.messages.push_back(AmfMessage{target, "null", std::move(body)});
    return AmfPacket::encode(packet);
}

TEST(AmfPacket, RequestEnvelopeBytes) {
    AmfPacket packet;
    packet.messages.push_back(AmfMessage{"S.m", "/1", Amf3Value::array({nullptr})});
    // Version 3, no headers and one message. The two URIs have 16-bit lengths, the body a 32-bit
    // length of 7. 0A and 11 are AMF0 markers here: 11 switches to AMF3 for the value that
    // follows, in which 01 is null.
    const std::string expected = bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 'S', '.',
                                        'm', 0x00, 0x02, '/', '1', 0x00, 0x00, 0x00, 0x07,
                                        // strict array of one AMF3 null
                                        0x0A, 0x00, 0x00, 0x00, 0x01, 0x11, 0x01});
    EXPECT_EQ(AmfPacket::encode(packet), expected);
    auto decoded = AmfPacket::decode(expected);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value().messages.at(0).targetUri, "S.m");
    EXPECT_EQ(decoded.value().messages.at(0).body, Amf3Value::array({nullptr}));
}

TEST(AmfPacket, TruncatedAndTrailingPacketsAreRefused) {
    const std::string good = reply("/1/onResult", Amf3Value("ok"));
    // Tries every proper prefix, from the empty string to one byte short, so each field is cut at
    // least once.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        EXPECT_FALSE(AmfPacket::decode(good.substr(0, cut)))
            << "packet cut at " << cut << " was accepted";
    }
    EXPECT_FALSE(AmfPacket::decode(good + "x")) << "trailing byte accepted";
    // The envelope is complete, with two empty URIs and a body length of 1, so the marker 0D is
    // the one thing to refuse.
    EXPECT_FALSE(AmfPacket::decode(bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0x01, 0x0D})))
        << "unsupported AMF0 marker accepted";
}

TEST(GatewayClient, CallSendsHeadersAndArgumentsAndRoutesTheAnswer) {
    FakeHttpClient http;
    GatewayClient client(http, "http://127.0.0.1:9/gateway");
    Amf3Value header = Amf3Value::object();
    header.asObject()->set("userId", "42");
    client.setHeader("userData", header);

    std::optional<Amf3Value> result;
    std::optional<Amf3Value> fault;
    client.call(
        "InitService.initGame", {Amf3Value(7)}, [&](const Amf3Value& v) { result = v; },
        [&](const Amf3Value& v) { fault = v; });
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.last()->request.url, "http://127.0.0.1:9/gateway");
    AmfPacket packet = sentPacket(http);
    ASSERT_NE(packet.header("userData"), nullptr);
    EXPECT_FALSE(packet.header("userData")->mustUnderstand);
    EXPECT_EQ(packet.header("userData")->value.asObject()->find("userId")->asString(), "42");
    ASSERT_EQ(packet.messages.size(), 1u);
    EXPECT_EQ(packet.messages[0].targetUri, "InitService.initGame");
    EXPECT_EQ(packet.messages[0].body, Amf3Value::array({7}));

    // The client chooses the response URI, so the test takes it from the sent packet. The handler
    // has to run inside replyOk, as the result is checked straight afterwards.
    http.replyOk(http.last()->id,
                 reply(packet.messages[0].responseUri + "/onResult", Amf3Value("done")));
    ASSERT_TRUE(result.has_value()) << "onResult did not reach the result handler";
    EXPECT_EQ(result->asString(), "done");
    EXPECT_FALSE(fault.has_value());
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(GatewayClient, StatusGarbageAndTransportFailuresAreFaults) {
    FakeHttpClient http;
    GatewayClient client(http, "http://127.0.0.1:9/gateway");
    int results = 0;
    int faults = 0;
    auto call = [&] {
        client.call(
            "S.m", {}, [&](const Amf3Value&) { ++results; }, [&](const Amf3Value&) { ++faults; });
        return sentPacket(http).messages.at(0).responseUri;
    };

    std::string uri = call();
    http.replyOk(http.last()->id, reply(uri + "/onStatus", Amf3Value("bad")));
    call();
    http.replyOk(http.last()->id, "not amf");
    call();
    http.fail(http.last()->id, platform::http::HttpError::Timeout);
    call();
    // A valid packet addressed to a different response URI. The HTTP request has been answered, so
    // the waiting call must end in a fault rather than stay open.
    http.replyOk(http.last()->id, reply("/999/onResult", Amf3Value(1)));
    call();
    http.replyOk(http.last()->id, "", 500);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(faults, 5);
}

TEST(GatewayClient, CloseDropsPendingCalls) {
    FakeHttpClient http;
    // Declared outside the block so that a handler called after the client is gone would still
    // have a valid flag to set.
    bool answered = false;
    {
        GatewayClient client(http, "http://127.0.0.1:9/gateway");
        client.call(
            "S.m", {}, [&](const Amf3Value&) { answered = true; },
            [&](const Amf3Value&) { answered = true; });
    }
    EXPECT_FALSE(http.replyOk(http.sent().at(0).id, "")) << "the request was not cancelled";
    EXPECT_FALSE(answered);
}

}  // namespace
