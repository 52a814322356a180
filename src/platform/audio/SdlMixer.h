// The mixer of the desktop build, on SDL2_mixer, which is loaded only once
// an audio device has opened. Completion is found by polling the channels on
// the loop, so no callback runs on the audio thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace platform::audio {

class SdlChannel;
struct MixerLibrary;

class SdlMixer final : public Mixer {
public:
    static constexpr int CHANNELS = 32;

    // The audio device is opened by open() or the first call that needs it;
    // without one, hasOutput() is false.
    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    void open() override;
    void setPlaybackMode(PlaybackMode mode) override { playbackMode_ = mode; }
    bool hasOutput() const override;
    SoundPtr loadFile(const std::filesystem::path& file, std::string name) override;
    SoundPtr loadBytes(const std::string& bytes, std::string name) override;
    ChannelPtr play(const SoundPtr& sound, double startMs, int loops, double volume) override;
    void poll() override;
    bool hasActiveChannels() const override;

private:
    // Opens the device once; true while it is open.
    bool deviceOpen() const;

    // Opening is tried once, from whichever call comes first, const or not.
    PlaybackMode playbackMode_ = PlaybackMode::Media;
    mutable bool tried_ = false;
    mutable bool open_ = false;
    mutable bool ownsAudioSubsystem_ = false;
    // Set once the device is open.
    mutable const MixerLibrary* mix_ = nullptr;
    // The channel playing on each device channel, kept until it has ended.
    std::vector<std::shared_ptr<SdlChannel>> owners_;
};

}  // namespace platform::audio
