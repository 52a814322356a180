/*
 * Flips the music switch, copies it to the cookie data if the event says so, and moves the channel
 * volume through the model's fade value.
 */
#include "frame/sound/ToggleMusicCommand.h"

#include <nlohmann/json.hpp>

#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void ToggleMusicCommand::execute(platform::mvc::Event& event) {
    if (soundModel == nullptr) {
        return;
    }
    SoundModel& model = *soundModel;
    model.isMusicOn = !model.isMusicOn.get();
    if (SoundToggle::remembers(event)) {
        model.saveCookie({{SoundModel::MUSIC_KEY, model.isMusicOn.get()}});
    }
    platform::tween::TweenEngine* tweens = model.services().tweens;
    double& fade = model.musicFadeObject.volume;
    // An earlier fade still running would write the same value against the new one.
    if (tweens != nullptr) {
        tweens->killTweensOf(fade);
    }
    // Starting from the current volume avoids a jump: a toggle at 0.4 during a fade continues from
    // 0.4.
    fade = model.musicChannel ? model.musicChannel->volume() : 1.0;
    const double target = model.isMusicOn.get() ? model.musicVolume.get() : 0.0;
    // The tween runs on after this call, so the callback holds the model pointer by value and
    // looks up the channel at each update.
    SoundModel* owner = soundModel;
    auto apply = [owner] {
        if (owner->musicChannel) {
            owner->musicChannel->setVolume(owner->musicFadeObject.volume);
        }
    };
    if (tweens == nullptr) {
        fade = target;
        apply();
        return;
    }
    platform::tween::TweenVars vars;
    vars.onUpdate = apply;
    tweens->toValue(fade, SoundModel::FADE_SECONDS, target, std::move(vars));
}

}  // namespace frame::sound
