// SDL2_mixer, loaded at run time once an audio device has opened: a machine
// without sound never maps the mixer nor the codec and synthesiser
// libraries it brings along.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform::audio {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;

    // The library with every function found, loaded on the first call and
    // kept for the life of the process; nullptr (and why in error) when it
    // cannot be loaded.
    static const MixerLibrary* load(std::string& error);
};

}  // namespace platform::audio
