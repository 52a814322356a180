// The event-to-command table: an event type string to a factory of a new
// command for each dispatch. Used by the application core, which runs it
// after the listeners of an event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/mvc/Command.h"
#include "platform/mvc/Event.h"
#include "platform/mvc/Injector.h"

namespace platform::mvc {

// Makes the command for one event. It may return nullptr when there is
// nothing to run for this event (a row whose command is not built).
using CommandFactory = std::function<std::shared_ptr<Command>()>;

class CommandMap {
public:
    // The injector is shared and outlives the map.
    explicit CommandMap(Injector& injector) : injector_(injector) {}

    // Throws std::logic_error for a type that is mapped already or an empty
    // factory: both are mistakes in the start-up code.
    void mapEvent(const std::string& type, CommandFactory factory);
    bool hasEventCommand(const std::string& type) const;
    size_t size() const { return factories_.size(); }

    // Creates the command mapped to the event's type, injects the shared
    // objects and the event itself (Injector::event, for the creation only)
    // and executes it. The command is not kept. Returns false
    // when the type has no command. Whatever the command throws reaches the
    // caller.
    bool execute(Event& event);

private:
    Injector& injector_;
    std::unordered_map<std::string, CommandFactory> factories_;
};

}  // namespace platform::mvc
