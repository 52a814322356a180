/*
 * Keeps one factory per command name and checks each on registration, so that a lookup only has to
 * tell found from not found.
 */
#include "frame/core/CommandRegistry.h"

#include <stdexcept>

#include "frame/core/CommandTable.h"

namespace frame::core {

void CommandRegistry::registerCommandFactory(const std::string& command,
                                             platform::mvc::CommandFactory factory) {
    if (!isTableCommand(command)) {
        throw std::invalid_argument("command registry: no event is mapped to \"" + command + "\"");
    }
    if (!factory) {
        throw std::logic_error("command registry: empty factory for \"" + command + "\"");
    }
    // try_emplace leaves an existing entry untouched, so after a duplicate throws, the first
    // factory is still the one in use.
    auto [at, inserted] = factories_.try_emplace(command, std::move(factory));
    (void)at;
    if (!inserted) {
        throw std::logic_error("command registry: \"" + command + "\" is registered already");
    }
}

platform::mvc::CommandFactory CommandRegistry::find(std::string_view command) const {
    // The transparent hash lets the view be looked up without building a std::string.
    auto found = factories_.find(command);
    return found == factories_.end() ? platform::mvc::CommandFactory{} : found->second;
}

bool CommandRegistry::has(std::string_view command) const {
    return factories_.find(command) != factories_.end();
}

}  // namespace frame::core
