// Plays a saloon's music by saloon id. A request for the music that plays now
// does nothing; any other request replaces the music, or stops it when the
// saloon's package has not been loaded.
#pragma once

#include "frame/sound/SoundCommand.h"

namespace frame::sound {

class PlayExternalMusicCommand final : public SoundCommand {
public:
    void execute(platform::mvc::Event& event) override;
};

}  // namespace frame::sound
