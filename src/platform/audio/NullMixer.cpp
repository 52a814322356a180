/*
 * Keeps records in place of sound: loading checks the WAV header and works out the length, and
 * play() makes a channel that counts as playing until stop() or finish() is called on it.
 */
#include "platform/audio/NullMixer.h"

#include <iterator>
#include <system_error>

#include "platform/audio/WavInfo.h"
#include "platform/codec/FileContents.h"

namespace platform::audio {

void NullChannel::setVolume(double volume) {
    volume_ = volume;
    volumeChanges_.push_back(volume);
}

void NullChannel::finish() {
    // A channel that was stopped or has finished announces nothing. The flag is cleared before the
    // listener runs, so a finish() made from inside it returns here.
    if (!playing_) {
        return;
    }
    playing_ = false;
    if (auto listener = std::move(complete_)) {
        listener();
    }
}

SoundPtr NullMixer::loadFile(const std::filesystem::path& file, std::string name) {
    const codec::FileContents contents = codec::FileContents::read(file, MAX_SOUND_BYTES);
    if (!contents.ok()) {
        return nullptr;
    }
    return loadBytes(contents.bytes, std::move(name));
}

SoundPtr NullMixer::loadBytes(const std::string& bytes, std::string name) {
    // Checked again because bytes can arrive without passing through loadFile().
    if (bytes.size() > MAX_SOUND_BYTES) {
        return nullptr;
    }
    auto info = WavInfo::parse(bytes);
    if (!info) {
        return nullptr;
    }
    // Refused sounds are not counted.
    ++loads_;
    return std::make_shared<Sound>(std::move(name), info->lengthMs());
}

ChannelPtr NullMixer::play(const SoundPtr& sound, double startMs, int loops, double volume) {
    if (!output_ || !sound || !channelsAvailable_) {
        return nullptr;
    }
    auto channel = std::make_shared<NullChannel>(sound, startMs, loops, volume);
    channel->setPositionMs(startMs);
    // The record shares the channel, so a test can finish it after the caller has dropped its own
    // pointer.
    plays_.push_back(Play{sound->name(), startMs, loops, volume, channel});
    return channel;
}

// The pointers lead into plays_, so they are good only until the next play() adds to it.
std::vector<const NullMixer::Play*> NullMixer::playsOf(const std::string& name) const {
    std::vector<const Play*> out;
    for (const Play& play : plays_) {
        if (play.name == name) {
            out.push_back(&play);
        }
    }
    return out;
}

}  // namespace platform::audio
