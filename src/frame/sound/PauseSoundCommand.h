// Pauses every playing effect of the event's sound, keeping its position, and
// stops the music when it is that sound.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class PauseSoundCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
