// The event-to-command table of the application: every request type string
// with the command class that answers it and the module that owns that
// command. The type strings are the event classes' constants, spelled as
// they are on the wire and in the rest of the system.
#pragma once

#include <span>
#include <string_view>

namespace frame::core {

// The layer of the system that builds the command.
enum class CommandOwner { Frame, Engine, Online, Services, Ui };

struct CommandRow {
    std::string_view type;
    std::string_view command;
    CommandOwner owner;
};

// Every row, in a fixed order; no two rows share a type.
std::span<const CommandRow> commandTable();

// The row of a type, or nullptr.
const CommandRow* findCommandRow(std::string_view type);

// Whether some row names this command class.
bool isTableCommand(std::string_view command);

}  // namespace frame::core
