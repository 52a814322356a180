/*
 * Tests three layers of web calls against a fake HTTP client: ScriptCaller, which posts and
 * reports success or failure, RemoteRequest, which builds a request, and RemoteCallCommand, which
 * sends one on an event and watches it with a tick timer. Replies are injected by request id, and
 * time moves by hand through a ManualClock and TimerQueue. A remote call ends through a reply, a
 * failure or the 30th tick, and the tests check after each that nothing stays pending.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/core/CommandRegistry.h"
#include "frame/core/events/RemoteEvent.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "services/web/RemoteCallCommand.h"
#include "services/web/RemoteRequest.h"
#include "services/web/ScriptCaller.h"

namespace services::web {
namespace {

using frame::core::events::RemoteEvent;
using platform::http::FakeHttpClient;
using platform::http::HttpError;
using platform::http::Method;

// One flag serves both callbacks, so the caller gets no signal at all, not even an error. CallsMap
// without a base address differs: there the error callback runs at once.
TEST(ScriptCallerTest, EmptyAddressSendsNothingAndCallsNothing) {
    FakeHttpClient http;
    ScriptCaller caller(http);
    bool called = false;
    caller.call(
        "", [&](const std::string&) { called = true; }, [&] { called = true; });
    EXPECT_TRUE(http.sent().empty());
    EXPECT_FALSE(called);
}

TEST(ScriptCallerTest, EveryRequestHasATimeOutAndEveryFailureReachesOnError) {
    // One way for a request to end: answer injects it, completes tells which callback is due, and
    // text is what the success callback should receive.
    struct Case {
        const char* name;
        std::function<void(FakeHttpClient&, platform::http::RequestId)> answer;
        bool completes;
        std::string text;
    };
    std::vector<Case> cases{
        {"empty reply", [](FakeHttpClient& h, auto id) { h.replyOk(id, ""); }, true, ""},
        {"reply", [](FakeHttpClient& h, auto id) { h.replyOk(id, "{\"a\":1}"); }, true,
         "{\"a\":1}"},
        {"http error status", [](FakeHttpClient& h, auto id) { h.replyOk(id, "oops", 500); }, false,
         ""},
        {"time-out", [](FakeHttpClient& h, auto id) { h.fail(id, HttpError::Timeout); }, false, ""},
        {"refused address", [](FakeHttpClient& h, auto id) { h.fail(id, HttpError::InvalidUrl); },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpClient http;
        ScriptCaller caller(http, 2500);
        // An optional keeps "not completed" apart from "completed with an empty text", which the
        // first case needs.
        std::optional<std::string> completed;
        int errors = 0;
        caller.call(
            "https://api.example.test/x", [&](const std::string& text) { completed = text; },
            [&] { ++errors; }, {{"a", "b"}});
        ASSERT_EQ(http.sent().size(), 1u);
        // The time-out is the one given to the constructor, in milliseconds.
        EXPECT_EQ(http.last()->request.timeoutMs, 2500);
        EXPECT_EQ(http.last()->request.method, Method::Post);
        c.answer(http, http.last()->id);
        EXPECT_EQ(completed.has_value(), c.completes);
        // Counting errors and not just flagging them makes a double report fail; a success must
        // report none.
        EXPECT_EQ(errors, c.completes ? 0 : 1);
        if (c.completes) {
            EXPECT_EQ(*completed, c.text);
        }
    }
}

TEST(RemoteRequestTest, WithoutPairsItIsAGetOfTheBareAddressWithPairsAPost) {
    RemoteRequest bare("https://lb.example.test/board");
    EXPECT_EQ(bare.request().method, Method::Get);
    EXPECT_EQ(bare.request().url, "https://lb.example.test/board");

    RemoteRequest posted("https://lb.example.test/board");
    // One pair is enough to switch the method from GET to POST. The value holds characters with a
    // meaning in form encoding, to show that the request keeps it raw.
    posted.setPostParam("data", "{\"a\":\"x&y=z+%\"}");
    EXPECT_EQ(posted.request().method, Method::Post);
    ASSERT_EQ(posted.request().form.size(), 1u);
    EXPECT_EQ(posted.request().form[0].second, "{\"a\":\"x&y=z+%\"}")
        << "JSON and Base64 values reach the service unchanged";

    // Query parameters go into the address in the order set: the first after ?, later ones after
    // &, with a space written as %20.
    posted.setGetParam("p", "1");
    posted.setGetParam("q", "a b");
    EXPECT_EQ(posted.url(), "https://lb.example.test/board?p=1&q=a%20b");
}

// Runs RemoteCallCommand with a manual clock and records each callback in replies_. An empty
// optional there means the callback ran without a text, while an empty vector means it did not
// run.
class RemoteCallCommandTest : public testing::Test {
protected:
    // Raises the call the way the core runs it: a fresh command per event.
    void raise(const std::string& url, bool errorReport, bool withPair = true) {
        auto request = std::make_shared<RemoteRequest>(url);
        if (withPair) {
            request->setPostParam("data", "x");
        }
        RemoteCall call{
            request, [this](const std::optional<std::string>& reply) { replies_.push_back(reply); },
            errorReport};
        RemoteEvent event(RemoteEvent::CALL, call);
        // This pointer is dropped when raise() returns, so a command waiting for its reply has to
        // be kept alive by other means.
        auto command = std::make_shared<RemoteCallCommand>(http_, timers_);
        command->execute(event);
    }
    // Steps one second at a time and runs the due timers after each step, so n seconds give n
    // separate ticks. A single large jump would depend on how the queue handles missed ticks.
    void advanceSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock_.advance(1000);
            timers_.runDue(clock_.nowMs());
        }
    }

    platform::runtime::ManualClock clock_;
    // Reads clock_, which is therefore declared first.
    platform::runtime::TimerQueue timers_{clock_};
    FakeHttpClient http_;
    std::vector<std::optional<std::string>> replies_;
};

TEST_F(RemoteCallCommandTest, AReplyReachesTheCallbackAndEndsTheTicks) {
    raise("https://relay.example.test/r", false);
    ASSERT_EQ(http_.sent().size(), 1u);
    EXPECT_TRUE(http_.replyOk(http_.last()->id, "done"));
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0], std::optional<std::string>("done"));
    EXPECT_EQ(timers_.pendingCount(), 0u) << "the tick timer still runs after the reply";
}

TEST_F(RemoteCallCommandTest, AnEmptyAddressSendsNothingAndNeverCallsBack) {
    // errorReport is on, so the missing callback comes from the empty address and not from a
    // caller that did not ask for errors.
    raise("", true);
    EXPECT_TRUE(http_.sent().empty());
    EXPECT_EQ(timers_.pendingCount(), 0u);
    // Goes past the 30-tick limit to show that no later give-up calls back either.
    advanceSeconds(40);
    EXPECT_TRUE(replies_.empty());
}

TEST_F(RemoteCallCommandTest, AfterThirtyTicksTheRequestIsCancelledAndALateReplyIgnored) {
    raise("https://relay.example.test/r", false);
    // Keeps the id, so that a reply can still be attempted after the request is cancelled.
    auto id = http_.last()->id;
    advanceSeconds(29);
    EXPECT_EQ(http_.pendingCount(), 1u) << "gave up before the 30th tick";
    advanceSeconds(1);
    EXPECT_EQ(http_.pendingCount(), 0u) << "the hung request was not cancelled";
    // The fake returns false for a request that is no longer pending.
    EXPECT_FALSE(http_.replyOk(id, "late"));
    EXPECT_TRUE(replies_.empty()) << "a relay request without errorReport never calls back";
}

// errorReport covers error statuses and network failures but not the give-up after 30 ticks; such
// a caller must not wait for a callback.
TEST_F(RemoteCallCommandTest, AGiveUpNeverCallsBackEvenACallerThatAskedForErrors) {
    raise("https://lb.example.test/board", true);
    auto id = http_.last()->id;
    advanceSeconds(30);
    EXPECT_EQ(http_.pendingCount(), 0u) << "the hung request was not cancelled";
    EXPECT_FALSE(http_.replyOk(id, "late"));
    EXPECT_TRUE(replies_.empty()) << "a given-up request called back";
}

// Three calls give two callbacks. The first (503, errors wanted) passes the reply text, the second
// (503, errors not wanted) stays silent, and the third (network failure, errors wanted) calls back
// with an empty optional.
TEST_F(RemoteCallCommandTest, AnErrorStatusReachesOnlyACallerThatAskedForErrors) {
    raise("https://lb.example.test/board", true);
    http_.replyOk(http_.last()->id, "{\"error\":\"busy\"}", 503);
    raise("https://relay.example.test/r", false);
    http_.replyOk(http_.last()->id, "{\"error\":\"busy\"}", 503);
    raise("https://lb.example.test/board", true);
    http_.fail(http_.last()->id, HttpError::Network);

    ASSERT_EQ(replies_.size(), 2u);
    EXPECT_EQ(replies_[0], std::optional<std::string>("{\"error\":\"busy\"}"))
        << "the text that came with the error status";
    EXPECT_FALSE(replies_[1].has_value()) << "no reply came, so there is no text";
    EXPECT_EQ(timers_.pendingCount(), 0u);
}

TEST_F(RemoteCallCommandTest, SeveralCallsRunSideBySide) {
    // Without a pair this one goes out as a GET.
    raise("https://a.example.test/", false, false);
    raise("https://b.example.test/", false);
    ASSERT_EQ(http_.sent().size(), 2u);
    EXPECT_EQ(http_.sent()[0].request.method, Method::Get);
    // Answered in reverse order: each reply must find its own command, so the callbacks arrive as
    // b and then a.
    http_.replyOk(http_.sent()[1].id, "b");
    http_.replyOk(http_.sent()[0].id, "a");
    EXPECT_EQ(replies_, (std::vector<std::optional<std::string>>{"b", "a"}));
}

TEST_F(RemoteCallCommandTest, TheCommandRegistersUnderItsTableName) {
    frame::core::CommandRegistry registry;
    // The registry gets a factory bound to the client and timer queue, so both must outlive the
    // commands it makes.
    RemoteCallCommand::registerIn(registry, http_, timers_);
    auto factory = registry.find("RemoteCallCommand");
    ASSERT_TRUE(factory);
    auto command = factory();
    auto request = std::make_shared<RemoteRequest>("https://relay.example.test/r");
    // The callback is null, so the command has to check it before handing over the reply below.
    RemoteEvent event(RemoteEvent::CALL, RemoteCall{request, nullptr, false});
    command->execute(event);
    // Gives up the test's last pointer while the request is still open.
    command.reset();
    EXPECT_EQ(http_.pendingCount(), 1u) << "the command did not keep itself alive for its reply";
    http_.replyOk(http_.last()->id, "ok");
    EXPECT_EQ(timers_.pendingCount(), 0u);
}

}  // namespace
}  // namespace services::web
