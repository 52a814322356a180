// Flips the effects switch; playing effects get the new volume at once.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class ToggleSoundCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
