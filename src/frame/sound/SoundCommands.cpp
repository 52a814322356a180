/*
 * Registers the sound commands, each under a string equal to its class name. They form a chain: a
 * command that knows a saloon or an identifier raises an event with less left to resolve, until
 * one that holds a sound object drives the mixer.
 */
#include "frame/sound/SoundCommands.h"

#include "frame/core/CommandRegistry.h"
#include "frame/sound/LoadSoundsCommand.h"
#include "frame/sound/PauseSoundCommand.h"
#include "frame/sound/PlayExternalMusicCommand.h"
#include "frame/sound/PlayExternalSoundCommand.h"
#include "frame/sound/PlayMusicCommand.h"
#include "frame/sound/PlaySoundCommand.h"
#include "frame/sound/PlayWorldEngineMusicCommand.h"
#include "frame/sound/ResumeSoundCommand.h"
#include "frame/sound/StopMusicCommand.h"
#include "frame/sound/StopSoundCommand.h"
#include "frame/sound/ToggleMusicCommand.h"
#include "frame/sound/ToggleSoundCommand.h"

namespace frame::sound {

void registerSoundCommands(frame::core::CommandRegistry& registry) {
    // The identifier-based commands find a sound only once its package has been loaded.
    registry.registerCommand<LoadSoundsCommand>("LoadSoundsCommand");
    registry.registerCommand<PlayWorldEngineMusicCommand>("PlayWorldEngineMusicCommand");
    registry.registerCommand<ToggleMusicCommand>("ToggleMusicCommand");
    registry.registerCommand<ToggleSoundCommand>("ToggleSoundCommand");
    // These work on sound objects, taken from the event as a SoundPlay.
    registry.registerCommand<PlayMusicCommand>("PlayMusicCommand");
    registry.registerCommand<PlaySoundCommand>("PlaySoundCommand");
    registry.registerCommand<PauseSoundCommand>("PauseSoundCommand");
    registry.registerCommand<ResumeSoundCommand>("ResumeSoundCommand");
    registry.registerCommand<StopSoundCommand>("StopSoundCommand");
    registry.registerCommand<StopMusicCommand>("StopMusicCommand");
    // These take a SoundRequest, resolve it and raise a SoundEvent.
    registry.registerCommand<PlayExternalMusicCommand>("PlayExternalMusicCommand");
    registry.registerCommand<PlayExternalSoundCommand>("PlayExternalSoundCommand");
}

}  // namespace frame::sound
