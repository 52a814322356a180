// Plays, stops, pauses and resumes sounds and music by sound object.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace frame::sound {

// Carries a SoundPlay: the sound object with its loops, duplicate flag, start position and volume.
// The external play commands raise the two play types after resolving an identifier, and
// ResumeSoundCommand raises PLAY_SOUND again with the saved position. Without a sound, playing
// music only stops the current one.
class SoundEvent : public platform::mvc::Event {
public:
    static constexpr const char* PLAY_MUSIC = "SoundEvent::PlayMusic";
    static constexpr const char* PLAY_SOUND = "SoundEvent::PlaySound";
    static constexpr const char* PAUSE_SOUND = "SoundEvent::PauseSound";
    static constexpr const char* RESUME_SOUND = "SoundEvent::ResumeSound";
    static constexpr const char* STOP_SOUND = "SoundEvent::StopSound";
    static constexpr const char* STOP_MUSIC = "SoundEvent::StopMusic";

    explicit SoundEvent(std::string type, std::any data = {}, platform::mvc::Callback callback = {},
                        platform::mvc::Bubbles bubbles = platform::mvc::Bubbles::Yes)
        : Event(std::move(type), std::move(data), std::move(callback), bubbles) {}
    PLATFORM_EVENT_CLASS(SoundEvent)
};

}  // namespace frame::sound
