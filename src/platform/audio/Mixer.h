// The audio device: loads WAV sounds and plays them on channels.
#pragma once

#include <climits>
#include <filesystem>
#include <string>

#include "platform/audio/Channel.h"
#include "platform/audio/Sound.h"

namespace platform::audio {

// How the app's sound shares the device with other sound: ambient sound
// mixes with what other programs play and never takes the device for itself.
enum class PlaybackMode { Media, Ambient };

class Mixer {
public:
    // A repetition count this large plays for ever.
    static constexpr int LOOP_FOREVER = INT_MAX;
    // Sound files beyond this size are refused.
    static constexpr std::uintmax_t MAX_SOUND_BYTES = 16 * 1024 * 1024;

    virtual ~Mixer() = default;
    // Opens the device now. Any other call opens it when first needed;
    // the app opens it once its first frame is drawn, since finding a device
    // may take a tenth of a second.
    virtual void open() = 0;
    // Takes effect when the device opens; a device already open keeps its mode.
    virtual void setPlaybackMode(PlaybackMode mode) = 0;
    // False when the device has no audio output; play() then gives nothing.
    virtual bool hasOutput() const = 0;
    // nullptr when the file cannot be read or decoded.
    virtual SoundPtr loadFile(const std::filesystem::path& file, std::string name) = 0;
    virtual SoundPtr loadBytes(const std::string& bytes, std::string name) = 0;
    // loops: repetitions after the first play. nullptr when no channel is free.
    virtual ChannelPtr play(const SoundPtr& sound, double startMs, int loops, double volume) = 0;
    // Announces the channels that ended since the last poll.
    virtual void poll() = 0;
    // True while a channel plays, whose end a poll must notice.
    virtual bool hasActiveChannels() const = 0;
};

}  // namespace platform::audio
