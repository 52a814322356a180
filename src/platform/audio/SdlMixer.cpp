/*
 * Plays decoded sounds on the device's channels and learns of their end by asking in poll().
 * deviceOpen() guards loading and playing: the first call tries the device and later ones repeat
 * the outcome. play() stores an SdlChannel in owners_ at the index the device chose, and poll()
 * empties that slot once the channel was stopped or the device reports it idle. The reference in
 * the slot keeps the samples alive while the device may still read them.
 */
#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <system_error>

#include "platform/audio/MixerLibrary.h"
#include "platform/codec/FileContents.h"
#include "platform/debug/Log.h"

namespace platform::audio {

namespace {
constexpr const char* MODULE = "SdlMixer";
constexpr int FREQUENCY = 44100;

// Values outside 0 to 1 are clamped first. With MIX_MAX_VOLUME at 128, 0.5 gives 64 and 1.7 gives
// 128.
int toSdlVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

class SdlSound final : public Sound {
public:
    SdlSound(const MixerLibrary& mix, std::string name, Mix_Chunk* chunk, double lengthMs)
        : Sound(std::move(name), lengthMs), mix_(mix), chunk_(chunk) {}
    ~SdlSound() override { mix_.freeChunk(chunk_); }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    const MixerLibrary& mix_;
    Mix_Chunk* chunk_;
};

// The open device's sample rate and bytes per sample frame; both 0 when the
// mixer cannot say.
struct DeviceFormat {
    int frequency = 0;
    Uint32 frameBytes = 0;
};

DeviceFormat deviceFormat(const MixerLibrary& mix) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (mix.querySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return {};
    }
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes a frame.
    return {frequency, (SDL_AUDIO_BITSIZE(format) / 8u) * static_cast<Uint32>(channels)};
}

double chunkLengthMs(const MixerLibrary& mix, const Mix_Chunk* chunk) {
    const DeviceFormat device = deviceFormat(mix);
    if (device.frameBytes == 0) {
        return 0;
    }
    // Loading converts the samples to the device's format, so the length comes from that format
    // and not from the file's. At 44100 Hz with 4-byte frames, 176400 bytes are 44100 frames, or
    // 1000 ms.
    return 1000.0 * (chunk->alen / device.frameBytes) / device.frequency;
}
}  // namespace

class SdlChannel final : public Channel, public std::enable_shared_from_this<SdlChannel> {
public:
    SdlChannel(const MixerLibrary& mix, int channel, std::shared_ptr<SdlSound> sound,
               Mix_Chunk* offsetChunk, double startMs, double volume)
        : mix_(mix),
          channel_(channel),
          sound_(std::move(sound)),
          offsetChunk_(offsetChunk),
          startMs_(startMs),
          startTicks_(SDL_GetTicks()),
          volume_(volume) {}
    // The mixer holds a channel until it has ended, so the samples it plays
    // stay alive while the device reads them.
    ~SdlChannel() override {
        // The offset chunk is only a header over samples that belong to sound_. Freeing it leaves
        // those samples alone, and sound_ is released after this body has run.
        if (offsetChunk_ != nullptr) {
            mix_.freeChunk(offsetChunk_);
        }
    }

    void stop() override {
        // Once a channel has ended or been lost, its number may belong to another sound, so
        // halting it then would cut that sound off. Stopping does not call the completion
        // listener.
        if (playing_) {
            playing_ = false;
            mix_.haltChannel(channel_);
        }
    }
    double volume() const override { return volume_; }
    void setVolume(double volume) override {
        volume_ = volume;
        if (playing_) {
            mix_.volume(channel_, toSdlVolume(volume));
        }
    }
    double positionMs() const override {
        // The position comes from the clock, not from the device. The unsigned subtraction stays
        // right when the tick counter wraps, and the remainder folds repetitions back: a 1000 ms
        // sound started at 0 reads 500 after 2500 ms.
        double elapsed = startMs_ + static_cast<double>(SDL_GetTicks() - startTicks_);
        double length = sound_->lengthMs();
        return length > 0 ? std::fmod(elapsed, length) : elapsed;
    }
    bool playing() const override { return playing_; }
    void onComplete(std::function<void()> listener) override { complete_ = std::move(listener); }

    int index() const { return channel_; }
    // The device reports the channel idle: the sound has played out.
    void ended() {
        if (!playing_) {
            return;
        }
        // Cleared before the listener runs, so the listener sees a channel that is no longer
        // playing and a second call does nothing.
        playing_ = false;
        if (auto listener = std::move(complete_)) {
            listener();
        }
    }
    // Another sound took the channel over.
    void lost() { playing_ = false; }

private:
    const MixerLibrary& mix_;
    int channel_;
    std::shared_ptr<SdlSound> sound_;
    Mix_Chunk* offsetChunk_;
    double startMs_;
    Uint32 startTicks_;
    double volume_;
    bool playing_ = true;
    std::function<void()> complete_;
};

SdlMixer::SdlMixer() : owners_(CHANNELS) {}

void SdlMixer::open() {
    deviceOpen();
}

bool SdlMixer::hasOutput() const {
    return deviceOpen();
}

bool SdlMixer::deviceOpen() const {
    if (tried_) {
        return open_;
    }
    // Set before the attempt, so a failure is remembered too and a machine without sound pays for
    // the search once.
    tried_ = true;
    if (playbackMode_ == PlaybackMode::Ambient) {
        // The category rules where a system has one; a sound server hears
        // the stream's role, "game" being the one that other sound mixes with.
        SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "ambient");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
    }
    // Only a subsystem started here is shut down by this class; one that was already up belongs to
    // other code.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            platform::debug::Log::warn(MODULE, std::string("no audio: ") + SDL_GetError());
            return false;
        }
        ownsAudioSubsystem_ = true;
    }
    // A subsystem left up without a device keeps scanning for one.
    auto giveUp = [this](const std::string& why) {
        platform::debug::Log::warn(MODULE, why);
        if (ownsAudioSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsAudioSubsystem_ = false;
        }
        return false;
    };
    // The device is tried before the mixer library is loaded, so a machine
    // without one never loads it.
    SDL_AudioSpec wanted{};
    wanted.freq = FREQUENCY;
    wanted.format = MIX_DEFAULT_FORMAT;
    wanted.channels = 2;
    wanted.samples = 1024;
    // Any format will do, since the probe only asks whether a device opens. SDL opens devices
    // paused, so nothing is heard.
    const SDL_AudioDeviceID probe =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (probe == 0) {
        return giveUp(std::string("no audio device: ") + SDL_GetError());
    }
    // Released before the mixer opens the device for itself, as some devices accept one user at a
    // time.
    SDL_CloseAudioDevice(probe);
    std::string error;
    mix_ = MixerLibrary::load(error);
    if (mix_ == nullptr) {
        return giveUp("no sound: " + error);
    }
    if (mix_->openAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the library table.
        return giveUp(std::string("no audio device: ") + Mix_GetError());
    }
    // Matches the size of owners_, so each device channel has a slot.
    mix_->allocateChannels(CHANNELS);
    open_ = true;
    return true;
}

SdlMixer::~SdlMixer() {
    if (open_) {
        // The order matters. Halting stops the device from reading samples, lost() keeps channels
        // still held elsewhere from calling the mixer again, and the slots let go of their chunks
        // before the device closes. No completion is announced.
        mix_->haltChannel(-1);
        for (auto& owner : owners_) {
            if (owner) {
                owner->lost();
            }
        }
        owners_.clear();
        mix_->closeAudio();
    }
    if (ownsAudioSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The last user of SDL frees what SDL keeps for itself.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

SoundPtr SdlMixer::loadFile(const std::filesystem::path& file, std::string name) {
    const codec::FileContents contents = codec::FileContents::read(file, MAX_SOUND_BYTES);
    if (!contents.ok()) {
        return nullptr;
    }
    return loadBytes(contents.bytes, std::move(name));
}

SoundPtr SdlMixer::loadBytes(const std::string& bytes, std::string name) {
    // The device must be open first: mix_ is set only then, and the samples are converted to the
    // device's format while loading.
    if (!deviceOpen() || bytes.empty() || bytes.size() > MAX_SOUND_BYTES) {
        return nullptr;
    }
    // Reads the caller's bytes in place, without a copy. The size limit above keeps the cast to
    // int in range.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here: the mixer does not free the source of a file it rejects.
    Mix_Chunk* chunk = rw != nullptr ? mix_->loadWavRw(rw, 0) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (chunk == nullptr) {
        platform::debug::Log::warn(MODULE, "cannot decode sound " + name);
        return nullptr;
    }
    double length = chunkLengthMs(*mix_, chunk);
    return std::make_shared<SdlSound>(*mix_, std::move(name), chunk, length);
}

ChannelPtr SdlMixer::play(const SoundPtr& sound, double startMs, int loops, double volume) {
    // A null sound, or one made by another kind of mixer, fails the cast and gives no channel.
    auto sdlSound = std::dynamic_pointer_cast<SdlSound>(sound);
    if (!deviceOpen() || !sdlSound) {
        return nullptr;
    }
    Mix_Chunk* chunk = sdlSound->chunk();
    Mix_Chunk* offsetChunk = nullptr;
    if (startMs > 0 && sound->lengthMs() > 0) {
        const DeviceFormat device = deviceFormat(*mix_);
        // The cast cuts to whole frames before the multiplication, so the offset never splits a
        // frame. At 44100 Hz with 4-byte frames, 250 ms is 11025 frames, or 44100 bytes.
        Uint32 offset =
            static_cast<Uint32>(startMs * device.frequency / 1000.0) * device.frameBytes;
        // A start at or beyond the end leaves nothing to play.
        if (offset >= chunk->alen) {
            return nullptr;
        }
        // Wraps the rest of the sound's own buffer without copying it, which is why the channel
        // must also hold the sound.
        offsetChunk = mix_->quickLoadRaw(chunk->abuf + offset, chunk->alen - offset);
        chunk = offsetChunk;
    }
    // The mixer takes -1 as endless. Other negative counts become 0, a single play; 2 gives three
    // plays in all.
    const int sdlLoops = loops >= LOOP_FOREVER ? -1 : std::max(loops, 0);
    // The first -1 asks for any free channel, the last one sets no time limit.
    int index = mix_->playChannelTimed(-1, chunk, sdlLoops, -1);
    if (index < 0 || index >= static_cast<int>(owners_.size())) {
        // No channel owns the offset chunk yet, so it is freed here.
        if (offsetChunk != nullptr) {
            mix_->freeChunk(offsetChunk);
        }
        return nullptr;
    }
    // The volume belongs to the device channel and outlasts the sound before, so it is set on each
    // play.
    mix_->volume(index, toSdlVolume(volume));
    // The device can hand out a channel whose sound ended before a poll noticed. Marking the old
    // owner lost keeps its stop() and setVolume() off the new sound.
    if (auto& previous = owners_[static_cast<size_t>(index)]) {
        previous->lost();
    }
    auto channel =
        std::make_shared<SdlChannel>(*mix_, index, sdlSound, offsetChunk, startMs, volume);
    owners_[static_cast<size_t>(index)] = channel;
    return channel;
}

bool SdlMixer::hasActiveChannels() const {
    for (const auto& slot : owners_) {
        // A stopped channel still counts until the next poll empties its slot.
        if (slot) {
            return true;
        }
    }
    return false;
}

void SdlMixer::poll() {
    // Tests open_ and not deviceOpen(), so polling never opens the device.
    if (!open_) {
        return;
    }
    for (auto& slot : owners_) {
        if (!slot) {
            continue;
        }
        if (!slot->playing()) {
            slot.reset();
        } else if (mix_->playing(slot->index()) == 0) {
            // Moved out before the listener runs: the listener may call play() and fill this same
            // slot, and owner keeps the ended channel alive until the listener returns.
            auto owner = std::move(slot);
            owner->ended();
        }
    }
}

}  // namespace platform::audio
