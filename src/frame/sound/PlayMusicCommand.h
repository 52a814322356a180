// Starts a music sound endlessly on the music channel, muted while music is
// off; without a sound it only stops the music.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class PlayMusicCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
