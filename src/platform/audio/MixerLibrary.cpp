/*
 * Maps the mixer library at run time and fills a table of function pointers, so callers go through
 * the table instead of linking to the library. load() runs open() once and keeps its outcome, good
 * or bad, while open() looks up each name through find().
 */
#include "platform/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace platform::audio {

namespace {
constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

template <typename Function>
void find(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    // Only the first missing name is kept, so the error reports one function even when several are
    // absent.
    if (out == nullptr && missing.empty()) {
        missing = name;
    }
}

std::optional<MixerLibrary> open(std::string& error) {
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails this call and not a
    // later one in the middle of play.
    void* handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : std::string("cannot load ") + LIBRARY;
        return std::nullopt;
    }
    MixerLibrary library;
    std::string missing;
    find(handle, "Mix_OpenAudio", library.openAudio, missing);
    find(handle, "Mix_CloseAudio", library.closeAudio, missing);
    find(handle, "Mix_AllocateChannels", library.allocateChannels, missing);
    find(handle, "Mix_QuerySpec", library.querySpec, missing);
    find(handle, "Mix_LoadWAV_RW", library.loadWavRw, missing);
    find(handle, "Mix_QuickLoad_RAW", library.quickLoadRaw, missing);
    find(handle, "Mix_FreeChunk", library.freeChunk, missing);
    find(handle, "Mix_PlayChannelTimed", library.playChannelTimed, missing);
    find(handle, "Mix_HaltChannel", library.haltChannel, missing);
    find(handle, "Mix_Volume", library.volume, missing);
    find(handle, "Mix_Playing", library.playing, missing);
    if (!missing.empty()) {
        error = std::string(LIBRARY) + " has no " + missing;
        dlclose(handle);
        return std::nullopt;
    }
    // The handle is not kept, so nothing unmaps the library and the pointers hold until the
    // process ends.
    return library;
}
}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    static std::string why;
    // The static is initialised once, so a failed load is not tried again: later calls get the
    // same reason from why.
    static const std::optional<MixerLibrary> library = open(why);
    if (!library) {
        error = why;
        return nullptr;
    }
    return &*library;
}

}  // namespace platform::audio
