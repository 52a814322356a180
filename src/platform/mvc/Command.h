// A command runs once for one event. The command map creates a fresh instance
// per dispatch, injects the shared objects and calls execute at once. A
// command that must outlive the call keeps itself alive through
// shared_from_this() captured by its listeners or timers.
#pragma once

#include <memory>

#include "platform/mvc/Event.h"
#include "platform/mvc/Injector.h"

namespace platform::mvc {

class Command : public std::enable_shared_from_this<Command> {
public:
    virtual ~Command() = default;
    // Takes the shared objects this command needs; called before execute.
    virtual void inject(const Injector& injector) { (void)injector; }
    virtual void execute(Event& event) = 0;
};

}  // namespace platform::mvc
