// Requests the six sound packages, effects first; nothing waits for them.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class LoadSoundsCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
