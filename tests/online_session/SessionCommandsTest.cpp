// The session commands are registered under the class names of the command table.
#include <gtest/gtest.h>

#include "frame/core/CommandRegistry.h"
#include "online/commands/SessionCommands.h"

namespace {

TEST(SessionCommands, RegistersEveryCommandOfTheSessionUnderItsTableName) {
    frame::core::CommandRegistry registry;
    ASSERT_NO_THROW(online::commands::registerSessionCommands(registry));
    for (const char* name :
         {"InitCommand", "InitConnectionCommand", "LoginCommand", "GetCurrentTimeCommand",
          "LaunchTimerCommand", "CheckConnectionCommand", "PingCommand", "ReconnectionCommand",
          "ReLoginCommand"}) {
        EXPECT_TRUE(registry.has(name)) << name;
        auto factory = registry.find(name);
        ASSERT_TRUE(factory) << name;
        EXPECT_NE(factory(), nullptr) << name;
    }
}

}  // namespace
