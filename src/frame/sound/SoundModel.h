// The state of the sound layer: the two switches, kept in the local store
// "tarnwell.vm.0001" as "music" and "sound", the music channel with its fade
// value and the effects that are playing. A switch that is off mutes: music
// and effects keep playing at volume 0.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/sound/SoundLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/bind/Bindable.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/TweenEngine.h"

namespace frame::assets {
class ExternalAssetManager;
}

namespace frame::sound {

class SoundsManager;

// What the sound layer plays through. None is owned; each must outlive the
// model. Without a store the switches live for the run only.
struct SoundServices {
    platform::audio::Mixer* mixer = nullptr;
    platform::tween::TweenEngine* tweens = nullptr;
    platform::store::LocalStore* store = nullptr;
    SoundLibrary* library = nullptr;
    frame::assets::ExternalAssetManager* assets = nullptr;
};

class SoundModel {
public:
    static constexpr const char* NAME = "SoundModel";
    static constexpr const char* STORE_NAME = "tarnwell.vm.0001";
    static constexpr const char* MUSIC_KEY = "music";
    static constexpr const char* SOUND_KEY = "sound";
    static constexpr double FADE_SECONDS = 0.5;

    using SoundPtr = platform::audio::SoundPtr;
    using ChannelPtr = platform::audio::ChannelPtr;

    // Reads the switches (loadCookie).
    explicit SoundModel(SoundServices services);
    // Stops a running music fade, which writes into this model.
    ~SoundModel();
    SoundModel(const SoundModel&) = delete;
    SoundModel& operator=(const SoundModel&) = delete;

    platform::bind::Bindable<bool> isSoundOn{true};
    platform::bind::Bindable<SoundPtr> activeMusic;
    platform::bind::Bindable<bool> isMusicOn{true};
    platform::bind::Bindable<double> musicVolume{1.0};

    // Effects playing now, by sound object, the latest channel of each.
    std::map<SoundPtr, ChannelPtr> activeSounds;
    // Positions in milliseconds of paused effects.
    std::multimap<SoundPtr, double> pausedSounds;
    ChannelPtr musicChannel;
    struct FadeValue {
        double volume = 0;
    } musicFadeObject;
    // The saloon id of the music that plays now, as PlayExternalMusicCommand
    // found it; empty while no saloon music plays.
    std::optional<std::string> playingMusicId;
    // Made by the first LoadSoundsCommand, kept for the run.
    std::shared_ptr<SoundsManager> soundsManager;

    // Opens the store; takes the switches from it when it holds "music",
    // else writes both as true into its data.
    void loadCookie();
    // Copies each member of values into the store's data, without writing it.
    void saveCookie(const nlohmann::json& values = nlohmann::json::object());
    // Writes the store's data.
    void flush();
    const nlohmann::json& cookie() const { return cookie_; }

    const SoundServices& services() const { return services_; }
    bool hasOutput() const { return services_.mixer != nullptr && services_.mixer->hasOutput(); }

private:
    SoundServices services_;
    nlohmann::json cookie_ = nlohmann::json::object();
    bool cookieOpen_ = false;
};

}  // namespace frame::sound
