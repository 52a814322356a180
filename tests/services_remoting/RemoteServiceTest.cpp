/*
 * Sends calls through RemoteService with a fake HTTP client in place of the network and checks
 * both the request that goes out and the way the answer reaches its responders. The fixture points
 * the service's static settings at its own client, so each test starts from the same settings. A
 * test makes a call, decodes the collected request with requestOf, and then either plays the
 * gateway with answer or disposes the service.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RemotingFixture.h"
#include "platform/mvc/EventDispatcher.h"
#include "services/remoting/RemoteService.h"
#include "services/remoting/ServiceErrorEvent.h"

namespace {

using platform::remoting::Amf3Value;
using services::remoting::AsyncToken;
using services::remoting::RemoteService;
using services::remoting::ServiceErrorEvent;

class RemoteServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteService::resetSettings();
        // The setting is a static pointer to a member of this fixture, and gtest builds a new
        // fixture for each test, so it has to be set again here.
        RemoteService::HTTP_CLIENT = &http;
        RemoteService::SERVICES_GATEWAY = "http://127.0.0.1:1/gateway";
    }
    void TearDown() override { RemoteService::resetSettings(); }

    platform::http::FakeHttpClient http;
};

TEST_F(RemoteServiceTest, HeaderCarriesCredentialsWhenSetAndTheGuestFlagOfEachCall) {
    bool guest = false;
    // The lambda holds guest by reference, so the later change to true reaches the second call
    // without setting the flag function again.
    RemoteService::IS_REGISTERED_GUEST = [&] { return guest; };
    RemoteService service("InitService");

    service.call("initGame", {Amf3Value("a")});
    auto first = remoting_test::requestOf(http.sent().at(0));
    const auto* header = first.header(RemoteService::HEADER_NAME);
    ASSERT_NE(header, nullptr) << "no userData header";
    // find gives null for a key the record lacks, so this demands that the key is absent, not just
    // empty.
    EXPECT_EQ(header->value.asObject()->find("userId"), nullptr) << "userId sent before it was set";
    EXPECT_EQ(header->value.asObject()->find("password"), nullptr)
        << "password sent before it was set";
    EXPECT_FALSE(header->value.asObject()->find("isGuest")->asBoolean());

    RemoteService::USERNAME = "1001";
    RemoteService::PASSWORD = "pw";
    guest = true;
    service.call("initGame", {Amf3Value("a")});
    auto second = remoting_test::requestOf(http.sent().at(1));
    const auto& record = *second.header(RemoteService::HEADER_NAME)->value.asObject();
    EXPECT_EQ(record.find("userId")->asString(), "1001");
    EXPECT_EQ(record.find("password")->asString(), "pw");
    EXPECT_TRUE(record.find("isGuest")->asBoolean())
        << "isGuest did not follow the flag at the call";
    EXPECT_EQ(second.messages.at(0).targetUri, "InitService.initGame");
}

TEST_F(RemoteServiceTest, CallWithoutParametersCarriesOneNull) {
    RemoteService service("CallsService");
    service.call("processCalls");
    // The body must be an array holding one null; an empty array would fail here.
    EXPECT_EQ(remoting_test::requestOf(http.sent().at(0)).messages.at(0).body,
              Amf3Value::array({nullptr}));
}

TEST_F(RemoteServiceTest, ErrorStatusResultGoesToFaultsAndTheGlobalDispatcher) {
    platform::mvc::EventDispatcher errors;
    std::vector<std::string> notices;
    errors.addEventListener(ServiceErrorEvent::SERVICE_CALL_ERROR,
                            [&](platform::mvc::Event& event) { notices.push_back(event.type()); });
    RemoteService::GLOBAL_ERROR_DISPATCHER = &errors;
    RemoteService service("S");

    std::vector<std::string> seen;
    // Responders can be added after the call because the fake client holds the request until the
    // test answers it.
    auto token = service.call("m");
    AsyncToken::multiWatch(token,
                           {[&](const Amf3Value&) { seen.push_back("result1"); },
                            [&](const Amf3Value&) { seen.push_back("result2"); }},
                           {[&](const Amf3Value&) { seen.push_back("fault1"); },
                            [&](const Amf3Value&) { seen.push_back("fault2"); }});
    EXPECT_TRUE(service.hasPendingCall());
    Amf3Value status = Amf3Value::object();
    status.asObject()->set("status", "error");
    // The reply is delivered as onResult, so it is the status field in the body that turns it into
    // a fault for both responders.
    remoting_test::answer(http, http.sent().at(0), "onResult", status);
    EXPECT_EQ(seen, (std::vector<std::string>{"fault1", "fault2"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"serviceCallError"}));
    EXPECT_FALSE(service.hasPendingCall());
}

TEST_F(RemoteServiceTest, ResultReachesRespondersInOrderAndIsKept) {
    RemoteService service("S");
    std::vector<int> order;
    auto token = service.call("m", {Amf3Value(1)});
    AsyncToken::watch(token, [&](const Amf3Value&) { order.push_back(1); });
    AsyncToken::watch(
        token, [&](const Amf3Value&) { order.push_back(2); },
        [&](const Amf3Value&) { order.push_back(-2); });
    Amf3Value ok = Amf3Value::object();
    ok.asObject()->set("status", "ok");
    remoting_test::answer(http, http.sent().at(0), "onResult", ok);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(token->result(), ok);
}

TEST_F(RemoteServiceTest, DisposeDropsTheAnswer) {
    auto service = std::make_unique<RemoteService>("S");
    bool answered = false;
    // Both responders set the same flag, so a result and a fault are caught alike.
    AsyncToken::watch(
        service->call("m"), [&](const Amf3Value&) { answered = true; },
        [&](const Amf3Value&) { answered = true; });
    service->dispose();
    EXPECT_FALSE(http.replyOk(http.sent().at(0).id, "")) << "dispose left the request open";
    EXPECT_FALSE(answered);
}

}  // namespace
