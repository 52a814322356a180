#include "platform/mvc/CommandMap.h"

#include <stdexcept>

namespace platform::mvc {

void CommandMap::mapEvent(const std::string& type, CommandFactory factory) {
    if (!factory) {
        throw std::logic_error("command map: empty factory for \"" + type + "\"");
    }
    auto [at, inserted] = factories_.try_emplace(type, std::move(factory));
    (void)at;
    if (!inserted) {
        throw std::logic_error("command map: a command is already mapped to \"" + type + "\"");
    }
}

bool CommandMap::hasEventCommand(const std::string& type) const {
    return factories_.find(type) != factories_.end();
}

bool CommandMap::execute(Event& event) {
    auto found = factories_.find(event.type());
    if (found == factories_.end()) {
        return false;
    }
    std::shared_ptr<Command> command = found->second();
    if (!command) {
        return true;
    }
    // The event is offered for the creation only; a creation nested inside
    // this injection puts this event back when it is done.
    Event* previous = injector_.setEvent(&event);
    try {
        command->inject(injector_);
    } catch (...) {
        injector_.setEvent(previous);
        throw;
    }
    injector_.setEvent(previous);
    command->execute(event);
    return true;
}

}  // namespace platform::mvc
