// The base of the sound commands: the sound model, the core dispatcher and
// the game model, taken from the injector. Every command does nothing when
// the sound model is not there.
#pragma once

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"

namespace frame::models {
class GameModel;
}

namespace frame::sound {

class SoundModel;

class SoundCommand : public platform::mvc::Command {
public:
    void inject(const platform::mvc::Injector& injector) override;

protected:
    void dispatch(platform::mvc::Event& event) const;

    SoundModel* soundModel = nullptr;
    platform::mvc::EventDispatcher* dispatcher = nullptr;
    frame::models::GameModel* gameModel = nullptr;
};

}  // namespace frame::sound
