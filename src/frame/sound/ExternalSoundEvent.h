// Plays sounds and music of the sound packages by identifier.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace frame::sound {

// Carries a sound request by identifier rather than by sound object. The external play commands
// read it with SoundRequest::of, look the sound up in the SoundLibrary and raise a SoundEvent.
// PlayWorldEngineMusicCommand raises PLAY_MUSIC with a saloon id.
class ExternalSoundEvent : public platform::mvc::Event {
public:
    static constexpr const char* PLAY_MUSIC = "ExternalSoundEvent::PlayMusic";
    static constexpr const char* PLAY_SOUND = "ExternalSoundEvent::PlaySound";

    explicit ExternalSoundEvent(std::string type, std::any data = {},
                                platform::mvc::Callback callback = {},
                                platform::mvc::Bubbles bubbles = platform::mvc::Bubbles::Yes)
        : Event(std::move(type), std::move(data), std::move(callback), bubbles) {}
    PLATFORM_EVENT_CLASS(ExternalSoundEvent)
};

}  // namespace frame::sound
