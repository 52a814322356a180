#include "frame/core/commands/AbstractWorldEngineCommand.h"

#include "frame/core/commands/ServerTransport.h"

namespace frame::core::commands {

void AbstractWorldEngineCommand::inject(const platform::mvc::Injector& injector) {
    // The injector keys by pointer type, so the model's class need not be complete here.
    gameModel = injector.get<frame::models::GameModel>();
    dispatcher = injector.get<platform::mvc::EventDispatcher>();
    server = injector.get<ServerTransport>();
}

void AbstractWorldEngineCommand::dispatch(platform::mvc::Event& event) const {
    if (dispatcher != nullptr) {
        dispatcher->dispatchEvent(event);
    }
}

}  // namespace frame::core::commands
