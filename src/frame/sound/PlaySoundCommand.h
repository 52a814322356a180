// Starts an effect on a channel, muted while sound is off, and tracks the
// channel until the effect ends.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class PlaySoundCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
