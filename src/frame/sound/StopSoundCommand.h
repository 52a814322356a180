// Stops every playing effect of the event's sound, and the music when it is
// that sound.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class StopSoundCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
