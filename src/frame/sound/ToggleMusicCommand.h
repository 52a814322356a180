// Flips the music switch and fades the music to its volume or to silence in
// half a second; the music keeps playing.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class ToggleMusicCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
