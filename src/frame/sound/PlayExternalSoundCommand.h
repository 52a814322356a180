// Plays an effect by identifier: resolves it from the loaded sound packages and
// raises SoundEvent::PlaySound with it; an identifier no package carries is skipped.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class PlayExternalSoundCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
