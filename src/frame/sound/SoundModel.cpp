/*
 * Keeps the music and sound switches in step with a stored JSON object. The constructor loads it,
 * saveCookie changes the copy in memory, and only flush writes it to the store.
 */
#include "frame/sound/SoundModel.h"

#include "platform/debug/Log.h"

namespace frame::sound {

SoundModel::SoundModel(SoundServices services) : services_(services) {
    loadCookie();
}

SoundModel::~SoundModel() {
    if (services_.tweens != nullptr) {
        // The tween works on a member of this object, so it must end before the member does.
        services_.tweens->killTweensOf(musicFadeObject.volume);
    }
}

void SoundModel::loadCookie() {
    cookie_ =
        services_.store != nullptr ? services_.store->load(STORE_NAME) : nlohmann::json::object();
    // Writing a string key into an array or a number would throw.
    if (!cookie_.is_object()) {
        cookie_ = nlohmann::json::object();
    }
    cookieOpen_ = true;
    if (cookie_.contains(MUSIC_KEY)) {
        // A member of the wrong type is stored data gone bad: the switch stays on.
        const auto& music = cookie_[MUSIC_KEY];
        isMusicOn = music.is_boolean() ? music.get<bool>() : true;
        const auto sound = cookie_.find(SOUND_KEY);
        isSoundOn = sound != cookie_.end() && sound->is_boolean() ? sound->get<bool>() : true;
    } else {
        // The music key alone decides whether stored switches count; without it both are entered
        // as on.
        cookie_[MUSIC_KEY] = true;
        cookie_[SOUND_KEY] = true;
    }
}

void SoundModel::saveCookie(const nlohmann::json& values) {
    if (!cookieOpen_) {
        loadCookie();
    }
    if (!values.is_object()) {
        return;
    }
    for (const auto& [key, value] : values.items()) {
        // Keys that values does not name keep their stored value.
        cookie_[key] = value;
    }
}

void SoundModel::flush() {
    if (services_.store != nullptr && !services_.store->save(STORE_NAME, cookie_)) {
        platform::debug::Log::warn("SoundModel", "the sound switches were not stored");
    }
}

}  // namespace frame::sound
