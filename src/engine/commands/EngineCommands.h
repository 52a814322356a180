// The engine's commands by the event type that runs each, for the core's
// event-to-command table. Each entry makes a fresh command per dispatch.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/mvc/Command.h"

namespace engine::commands {

struct CommandEntry {
    const char* type;
    const char* commandName;
    std::function<std::shared_ptr<platform::mvc::Command>()> create;
};

class EngineCommands {
public:
    static const std::vector<CommandEntry>& table();
};

}  // namespace engine::commands
