#include "online/commands/AbstractWorldEngineCommand.h"

#include "online/commands/ServerTransport.h"
#include "online/server/Server.h"

namespace online::commands {

void AbstractWorldEngineCommand::inject(const platform::mvc::Injector& injector) {
    // The injector keys by pointer type, so the model's class need not be complete here.
    gameModel = injector.get<frame::models::GameModel>();
    dispatcher = injector.get<platform::mvc::EventDispatcher>();
    server = injector.get<ServerTransport>();
    if (server == nullptr) {
        server = injector.get<online::server::Server>();
    }
}

void AbstractWorldEngineCommand::dispatch(platform::mvc::Event& event) const {
    if (dispatcher != nullptr) {
        dispatcher->dispatchEvent(event);
    }
}

}  // namespace online::commands
