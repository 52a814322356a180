// Stops the music channel.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class StopMusicCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
