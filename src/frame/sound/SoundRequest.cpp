/*
 * Turns untyped event data into sound payloads by trying one type after another; data of another
 * shape gives an empty result instead of an error.
 */
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

std::optional<SoundRequest> SoundRequest::of(const platform::mvc::Event& event) {
    if (const auto* request = event.dataAs<SoundRequest>()) {
        return *request;
    }
    if (const auto* identifier = event.dataAs<std::string>()) {
        return SoundRequest{*identifier};
    }
    // A null pointer gives nullopt because a std::string cannot be built from one.
    if (const auto* identifier = event.dataAs<const char*>()) {
        return *identifier != nullptr ? std::optional(SoundRequest{*identifier}) : std::nullopt;
    }
    return std::nullopt;
}

SoundPlay SoundPlay::of(const platform::mvc::Event& event) {
    if (const auto* play = event.dataAs<SoundPlay>()) {
        return *play;
    }
    if (const auto* sound = event.dataAs<platform::audio::SoundPtr>()) {
        return SoundPlay{*sound};
    }
    return {};
}

// Only a SoundToggle with remember set to false gives false, so an event without data is
// remembered.
bool SoundToggle::remembers(const platform::mvc::Event& event) {
    const auto* toggle = event.dataAs<SoundToggle>();
    return toggle == nullptr || toggle->remember;
}

}  // namespace frame::sound
