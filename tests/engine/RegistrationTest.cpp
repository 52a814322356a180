#include <gtest/gtest.h>

#include "engine/commands/EngineCommands.h"
#include "engine/registration/EngineRegistration.h"
#include "frame/core/CommandRegistry.h"

TEST(EngineRegistration, EveryEngineCommandIsKnownToTheCoreTableByItsName) {
    frame::core::CommandRegistry registry;
    // The registry refuses a name that no row of the core's table uses.
    ASSERT_NO_THROW(engine::registration::registerEngineCommands(registry));
    for (const auto& entry : engine::commands::EngineCommands::table()) {
        EXPECT_TRUE(registry.has(entry.commandName)) << entry.commandName;
        EXPECT_TRUE(registry.find(entry.commandName)()) << entry.commandName << " makes no command";
    }
}
