// Asks for the music of the current saloon, when there is one.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class PlayWorldEngineMusicCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
