/*
 * Takes a paused entry out of pausedSounds and replays it through SoundEvent::PLAY_SOUND, one
 * entry per event. Loops and duplicate flag come from the resuming event.
 */
#include "frame/sound/ResumeSoundCommand.h"

#include "frame/sound/SoundEvent.h"
#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound {

void ResumeSoundCommand::execute(platform::mvc::Event& event) {
    SoundPlay play = SoundPlay::of(event);
    if (soundModel == nullptr || !play.sound) {
        return;
    }
    auto& paused = soundModel->pausedSounds;
    for (auto it = paused.begin(); it != paused.end(); ++it) {
        if (it->first->name() == play.sound->name()) {
            // Copied first because erase invalidates the iterator; the entry is gone before other
            // commands run.
            const double position = it->second;
            paused.erase(it);
            SoundEvent resume(SoundEvent::PLAY_SOUND,
                              SoundPlay{play.sound, play.loops, play.duplicateSounds, position, 1});
            dispatch(resume);
            return;
        }
    }
}

}  // namespace frame::sound
