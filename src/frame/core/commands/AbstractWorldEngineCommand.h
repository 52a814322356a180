// Base of the commands of the frame, the engine and online play: the game
// model, the core dispatcher and the game-server transport come from the
// injector. execute does nothing here.
#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"

namespace frame::models {
class GameModel;
}

namespace frame::core::commands {

class ServerTransport;

class AbstractWorldEngineCommand : public platform::mvc::Command {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override { (void)event; }

protected:
    // Dispatches on the core dispatcher; nothing without one.
    void dispatch(platform::mvc::Event& event) const;
    void dispatch(platform::mvc::Event&& event) const { dispatch(event); }

    frame::models::GameModel* gameModel = nullptr;         // not owned
    platform::mvc::EventDispatcher* dispatcher = nullptr;  // not owned
    ServerTransport* server = nullptr;                     // not owned
};

}  // namespace frame::core::commands
