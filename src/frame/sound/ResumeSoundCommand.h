// Plays a paused effect again from where it was paused.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class ResumeSoundCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
