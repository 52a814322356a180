// A mixer for tests: it plays nothing and records every play with its
// volume; a test ends a channel with finish().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace platform::audio {

class NullChannel final : public Channel {
public:
    NullChannel(SoundPtr sound, double startMs, int loops, double volume)
        : sound_(std::move(sound)), startMs_(startMs), loops_(loops), volume_(volume) {}

    void stop() override { playing_ = false; }
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    double positionMs() const override { return positionMs_; }
    bool playing() const override { return playing_; }
    void onComplete(std::function<void()> listener) override { complete_ = std::move(listener); }

    // Ends the sound as if it had played out.
    void finish();
    void setPositionMs(double ms) { positionMs_ = ms; }

    const SoundPtr& sound() const { return sound_; }
    double startMs() const { return startMs_; }
    int loops() const { return loops_; }
    // Every volume the channel was given after it started.
    const std::vector<double>& volumeChanges() const { return volumeChanges_; }

private:
    SoundPtr sound_;
    double startMs_;
    int loops_;
    double volume_;
    double positionMs_ = 0;
    bool playing_ = true;
    std::function<void()> complete_;
    std::vector<double> volumeChanges_;
};

class NullMixer final : public Mixer {
public:
    struct Play {
        std::string name;
        double startMs;
        int loops;
        double volume;
        std::shared_ptr<NullChannel> channel;
    };

    explicit NullMixer(bool output = true) : output_(output) {}

    // The null device has nothing to open.
    void open() override {}
    void setPlaybackMode(PlaybackMode mode) override { playbackMode_ = mode; }
    PlaybackMode playbackMode() const { return playbackMode_; }
    bool hasOutput() const override { return output_; }
    // Reads the file and checks its WAV header; samples are not decoded.
    SoundPtr loadFile(const std::filesystem::path& file, std::string name) override;
    SoundPtr loadBytes(const std::string& bytes, std::string name) override;
    ChannelPtr play(const SoundPtr& sound, double startMs, int loops, double volume) override;
    void poll() override {}
    bool hasActiveChannels() const override { return false; }

    void setOutput(bool output) { output_ = output; }
    // When false, play() gives no channel (all channels busy).
    void setChannelsAvailable(bool available) { channelsAvailable_ = available; }

    const std::vector<Play>& plays() const { return plays_; }
    const Play* lastPlay() const { return plays_.empty() ? nullptr : &plays_.back(); }
    // The plays of that sound name, oldest first.
    std::vector<const Play*> playsOf(const std::string& name) const;
    int loadCount() const { return loads_; }

private:
    PlaybackMode playbackMode_ = PlaybackMode::Media;
    bool output_;
    bool channelsAvailable_ = true;
    std::vector<Play> plays_;
    int loads_ = 0;
};

}  // namespace platform::audio
