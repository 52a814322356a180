// The session commands are registered under the class names of the command table.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "frame/core/CommandRegistry.h"
#include "online/commands/SessionCommands.h"
#include "online_session/SessionTestSupport.h"

namespace {

// Checks two lists of names against the code behind them. The first test fills a registry and asks
// it for a working factory under each session command name; the second empties one session hook at
// a time and expects the start-up check to report exactly that one. The names are spelled out as
// text, so a renamed command or hook has to be changed here as well.
TEST(SessionCommands, RegistersEveryCommandOfTheSessionUnderItsTableName) {
    frame::core::CommandRegistry registry;
    // Ends the test on an exception, as the lookups below mean nothing in a registry that was
    // filled halfway.
    ASSERT_NO_THROW(online::commands::registerSessionCommands(registry));
    for (const char* name :
         {"InitCommand", "InitConnectionCommand", "LoginCommand", "GetCurrentTimeCommand",
          "LaunchTimerCommand", "CheckConnectionCommand", "PingCommand", "ReconnectionCommand",
          "ReLoginCommand"}) {
        EXPECT_TRUE(registry.has(name)) << name;
        auto factory = registry.find(name);
        // Has to stop the test, because the next line calls the factory.
        ASSERT_TRUE(factory) << name;
        // The command is created but not executed, so no injector or transport is needed.
        EXPECT_NE(factory(), nullptr) << name;
    }
}

}  // namespace

namespace {

// Every member of the session hooks is required: one left empty is named.
TEST(SessionHooksCheck, EachEmptyMemberIsNamedByTheStartUpCheck) {
    using online::session::SessionHooks;
    // The baseline for the loop below: if the full set already lacked a hook, its name would turn
    // up in each comparison.
    EXPECT_TRUE(session_test::completeHooks().missing().empty());
    // Pairs the name the check must report with the step that empties that member. A new required
    // hook needs its own pair to be covered.
    const std::pair<const char*, std::function<void(SessionHooks&)>> cases[] = {
        {"loadSoundCookie", [](SessionHooks& h) { h.loadSoundCookie = {}; }},
        {"installButtonEffects", [](SessionHooks& h) { h.installButtonEffects = {}; }},
        {"createDragManager", [](SessionHooks& h) { h.createDragManager = {}; }},
        {"attachStatsSenders", [](SessionHooks& h) { h.attachStatsSenders = {}; }},
        {"publishTrafficIdentity", [](SessionHooks& h) { h.publishTrafficIdentity = {}; }},
        {"setStatsUserId", [](SessionHooks& h) { h.setStatsUserId = {}; }},
        {"tutorials", [](SessionHooks& h) { h.tutorials = {}; }},
        {"isFBConnected", [](SessionHooks& h) { h.isFBConnected = {}; }},
        {"storedLocale", [](SessionHooks& h) { h.storedLocale = {}; }},
        {"setLanguage", [](SessionHooks& h) { h.setLanguage = {}; }},
        {"loadXml", [](SessionHooks& h) { h.loadXml = {}; }},
        {"unixNowMs", [](SessionHooks& h) { h.unixNowMs = {}; }},
        {"recordFunnel", [](SessionHooks& h) { h.recordFunnel = {}; }},
        {"startStatCalls", [](SessionHooks& h) { h.startStatCalls = {}; }},
        {"showDeveloperTool", [](SessionHooks& h) { h.showDeveloperTool = {}; }},
        {"chatReceived", [](SessionHooks& h) { h.chatReceived = {}; }},
        {"newLobbyPanel", [](SessionHooks& h) { h.newLobbyPanel = {}; }},
        {"renderingStarted", [](SessionHooks& h) { h.renderingStarted = {}; }},
        {"showConnectLoader", [](SessionHooks& h) { h.showConnectLoader = {}; }},
        {"reconnect", [](SessionHooks& h) { h.reconnect = {}; }},
        {"loginUser", [](SessionHooks& h) { h.loginUser = {}; }},
        {"lobbyComplete", [](SessionHooks& h) { h.lobbyComplete = {}; }},
        {"resetRestartFlags", [](SessionHooks& h) { h.resetRestartFlags = {}; }},
        {"hidePreloader", [](SessionHooks& h) { h.hidePreloader = {}; }},
    };
    for (const auto& [name, clear] : cases) {
        // A fresh set for each pair keeps a single hook empty. With one shared set the second
        // round would report two names.
        SessionHooks hooks = session_test::completeHooks();
        clear(hooks);
        // Compares the whole list, so an extra name fails the test just as a missing one does.
        EXPECT_EQ(hooks.missing(), std::vector<std::string>{name}) << name;
    }
}

}  // namespace
