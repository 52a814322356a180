// The request cycle of the command base over a fake transport.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/commands/AbstractServerCommand.h"
#include "frame/core/commands/ServerTransport.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/mvc/Injector.h"
#include "support/FakeTransport.h"

namespace {

using frame::core::commands::AbstractServerCommand;
using frame::core::commands::ServerTransport;
using frame::core::events::WorldEvent;

using test_support::FakeTransport;

// The smallest concrete command: it names its request and keeps the replies, so that tests can
// tell a result from an error.
class TimeRequest : public AbstractServerCommand {
public:
    std::vector<nlohmann::json> results;
    std::vector<nlohmann::json> errors;
    // Points at a flag owned by the test, which must outlive the command. Left null, the
    // destructor reports nothing.
    bool* destroyed = nullptr;
    ~TimeRequest() override {
        if (destroyed) {
            *destroyed = true;
        }
    }

protected:
    std::string command() const override { return "getCurrentTime"; }
    // Stores the reply first, then runs the callback that came with the event. The error handler
    // below makes no such call, so the continuation follows success only.
    void handleResult(const nlohmann::json& reply) override {
        results.push_back(reply);
        eventCallback();
    }
    // Hands the reply on to the base after storing it, since the base raises the alert that the
    // error test listens for.
    void handleError(const nlohmann::json& reply) override {
        errors.push_back(reply);
        AbstractServerCommand::handleError(reply);
    }
};

// Wires a command to a fake transport and a dispatcher. The injector is given their addresses, and
// being declared last it is destroyed before them.
struct Fixture {
    Fixture() {
        injector.map<ServerTransport>(&transport);
        injector.map<platform::mvc::EventDispatcher>(&core);
    }
    // Injection must come before execute, which looks for the transport. The event is a local that
    // is gone on return, yet the callback passed in it still runs when a later reply arrives.
    std::shared_ptr<TimeRequest> start(std::any data = {}, platform::mvc::Callback callback = {}) {
        auto command = std::make_shared<TimeRequest>();
        command->inject(injector);
        WorldEvent event(WorldEvent::GET_CURRENT_TIME, std::move(data), std::move(callback));
        command->execute(event);
        return command;
    }
    FakeTransport transport;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
};

TEST(AbstractServerCommand, FalsyDataSendsAnEmptyObject) {
    // An empty any, null, false, 0 and "" all become {}, while an object with content is sent
    // unchanged.
    const std::vector<std::pair<std::any, nlohmann::json>> cases{
        {std::any(), nlohmann::json::object()},
        {nlohmann::json(), nlohmann::json::object()},
        {nlohmann::json(false), nlohmann::json::object()},
        {nlohmann::json(0), nlohmann::json::object()},
        {nlohmann::json(""), nlohmann::json::object()},
        {nlohmann::json{{"session", "AB"}}, nlohmann::json{{"session", "AB"}}},
    };
    for (const auto& [data, expected] : cases) {
        // A new fixture for each case keeps the list of sent messages at exactly one.
        Fixture fixture;
        fixture.start(data);
        ASSERT_EQ(fixture.transport.sent.size(), 1u);
        EXPECT_EQ(fixture.transport.sent[0].first, "getCurrentTime");
        EXPECT_EQ(fixture.transport.sent[0].second, expected);
    }
}

TEST(AbstractServerCommand, OtherNamesAreIgnoredAndTheFirstOfItsNameEndsTheWait) {
    Fixture fixture;
    int continued = 0;
    // Only a weak pointer is kept: the returned shared pointer dies at the end of this statement,
    // so from here on the command lives through its own hold alone.
    std::weak_ptr<TimeRequest> command = fixture.start({}, [&] { ++continued; });
    fixture.transport.deliver({{"command", "getConfig"}, {"code", "ok"}});
    ASSERT_FALSE(command.expired()) << "a waiting command must keep itself alive";
    EXPECT_TRUE(command.lock()->results.empty());
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "ok"}, {"data", 12}});
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(command.expired()) << "the finished command must be released";
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "ok"}, {"data", 13}});
    EXPECT_EQ(continued, 1) << "a second reply must not reach a finished command";
}

TEST(AbstractServerCommand, OneMessageCompletesEveryWaitingCommandOfItsName) {
    Fixture fixture;
    // Holding both pointers keeps the commands readable after they have finished and let go of
    // themselves.
    auto first = fixture.start();
    auto second = fixture.start();
    // A push of the name answers too, though nobody's request caused it.
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "ok"}, {"data", 5}});
    EXPECT_EQ(first->results.size(), 1u);
    EXPECT_EQ(second->results.size(), 1u);
    EXPECT_FALSE(first->isWaiting());
    EXPECT_FALSE(second->isWaiting());
}

TEST(AbstractServerCommand, CodeOtherThanOkRaisesTheErrorAlertWithTheReplyData) {
    // Only the text "ok" is success. Another text, a missing code and the number 1 all take the
    // error path.
    const std::vector<nlohmann::json> failures{
        {{"command", "getCurrentTime"}, {"code", "error"}, {"data", "server_busy"}},
        {{"command", "getCurrentTime"}, {"data", "no code"}},
        {{"command", "getCurrentTime"}, {"code", 1}, {"data", "code not a text"}},
    };
    for (const auto& failure : failures) {
        Fixture fixture;
        std::vector<nlohmann::json> alerts;
        // Listens on the core dispatcher, since the alert leaves the command as an event there and
        // not through the transport.
        fixture.core.addEventListener(frame::core::events::UIEvent::ADD_PANEL,
                                      [&](platform::mvc::Event& event) {
                                          alerts.push_back(*event.dataAs<nlohmann::json>());
                                      });
        int continued = 0;
        auto command = fixture.start({}, [&] { ++continued; });
        fixture.transport.deliver(failure);
        EXPECT_EQ(command->errors.size(), 1u) << failure.dump();
        EXPECT_EQ(continued, 0) << "no continuation after an error";
        ASSERT_EQ(alerts.size(), 1u) << failure.dump();
        EXPECT_EQ(alerts[0]["title"]["key"], "err_title");
        EXPECT_EQ(alerts[0]["message"], failure["data"]);
    }
}

TEST(AbstractServerCommand, CancelledCommandSeesNothing) {
    Fixture fixture;
    std::weak_ptr<TimeRequest> command = fixture.start();
    // The temporary from lock keeps the command alive during cancel and is released at the end of
    // this line, so the check that follows sees only holds that cancel left behind.
    command.lock()->cancel();
    EXPECT_TRUE(command.expired()) << "cancel must release the waiting command";
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "ok"}});
    // The listener must be removed, not merely silent, or finished commands would pile up on the
    // transport.
    EXPECT_EQ(fixture.transport.events.listenerCount(ServerTransport::DATA), 0u);
}

TEST(AbstractServerCommand, CommandDestroyedByItsOwnerWhileWaitingIsDroppedSafely) {
    Fixture fixture;
    bool destroyed = false;
    // With a unique owner, the reset in the listener below destroys the command in the middle of
    // its wait.
    auto owned = std::make_unique<TimeRequest>();
    owned->destroyed = &destroyed;
    owned->inject(fixture.injector);
    WorldEvent event(WorldEvent::GET_CURRENT_TIME);
    owned->execute(event);
    // A listener earlier in the same dispatch destroys it: the dispatch's
    // snapshot still holds its listener, which must then do nothing.
    fixture.transport.events.addEventListener(
        ServerTransport::DATA, [&](platform::mvc::Event&) { owned.reset(); }, 10);
    // The test's listener was added after the command's but runs first because of its priority of
    // 10.
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "ok"}});
    EXPECT_TRUE(destroyed);
    // The one listener left is the test's own.
    EXPECT_EQ(fixture.transport.events.listenerCount(ServerTransport::DATA), 1u)
        << "the destroyed command's listener must be gone";
}

TEST(AbstractServerCommand, CommandStartedInsideAReplyMissesThatReply) {
    Fixture fixture;
    std::shared_ptr<TimeRequest> inner;
    fixture.transport.events.addEventListener(ServerTransport::DATA, [&](platform::mvc::Event&) {
        // Starts a single inner command; the second delivery must find the same one and not start
        // another.
        if (!inner) {
            inner = fixture.start();
        }
    });
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "ok"}});
    ASSERT_TRUE(inner);
    // Its listener was added while the first delivery was running, so that delivery does not reach
    // it and only the next one ends the wait.
    EXPECT_TRUE(inner->isWaiting());
    fixture.transport.deliver({{"command", "getCurrentTime"}, {"code", "ok"}});
    EXPECT_FALSE(inner->isWaiting());
}

// With an empty injector, execute must return quietly and not wait for a reply that cannot come.
TEST(AbstractServerCommand, WithoutATransportNothingIsSentOrAwaited) {
    platform::mvc::Injector empty;
    auto command = std::make_shared<TimeRequest>();
    command->inject(empty);
    WorldEvent event(WorldEvent::GET_CURRENT_TIME);
    command->execute(event);
    EXPECT_FALSE(command->isWaiting());
}

}  // namespace

#include "online/commands/LoginCredentials.h"

namespace {

using online::commands::GuestRegistration;
using online::commands::LoginCredentials;

TEST(LoginCredentials, RegisteredGuestAddsTheSuffixToTheNameOnly) {
    // md5("1000123" + "salt") pinned, so the recipe can never drift from the server's.
    const LoginCredentials player =
        LoginCredentials::make("1000123", GuestRegistration::None, "salt");
    const LoginCredentials guest =
        LoginCredentials::make("1000123", GuestRegistration::Registered, "salt");
    EXPECT_EQ(player.name, "1000123");
    EXPECT_EQ(guest.name, "1000123_guest");
    // The password is the plain id, "&" and the hash. The suffix enters neither part, so both
    // kinds of player share one password.
    EXPECT_EQ(player.password, guest.password);
    EXPECT_EQ(player.password, "1000123&154e6a3aafe406a6b84857bbe232918a");
}

}  // namespace
