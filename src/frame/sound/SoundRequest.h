// The payloads of the sound events. An ExternalSoundEvent carries a
// SoundRequest or, as most senders give it, the identifier alone as a text
// (played once, duplicates allowed); a SoundEvent carries a SoundPlay.
#pragma once

#include <optional>
#include <string>

#include "platform/audio/Sound.h"
#include "platform/mvc/Event.h"

namespace frame::sound {

struct SoundRequest {
    // An identifier of Sounds, or a saloon id for music.
    std::string sound;
    int loops = 0;
    bool duplicateSounds = true;

    // The request an event carries; nullopt for data of another shape.
    static std::optional<SoundRequest> of(const platform::mvc::Event& event);
};

struct SoundPlay {
    platform::audio::SoundPtr sound;
    int loops = 0;
    bool duplicateSounds = true;
    // Start offset in milliseconds.
    double position = 0;
    double volume = 1;

    // An empty play for data of another shape.
    static SoundPlay of(const platform::mvc::Event& event);
};

// The data of a music or sound toggle raised by the application lifecycle:
// the switch flips for the run only and the player's stored choice stays.
struct SoundToggle {
    bool remember = true;

    static bool remembers(const platform::mvc::Event& event);
};

}  // namespace frame::sound
