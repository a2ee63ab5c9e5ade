/*
 * Opens the SDL2_mixer shared library at run time and fills a table with the addresses of its
 * functions. The constructor of LoadedMixer does both in one go, and Mixer hands out the finished
 * table or the stored reason for the failure. A caller must check for null before it uses an
 * entry.
 */
#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace {

constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";

// Stores what dlsym finds, null if nothing; `missing` keeps only the first name that failed.
template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr && missing.empty()) {
        missing = name;
    }
    return function != nullptr;
}

struct LoadedMixer {
    MixerLibrary functions;
    bool loaded = false;
    std::string error;

    LoadedMixer() {
        // Never closed: the library's audio thread and hooks live as long
        // as the process.
        void* library = dlopen(kMixerFile, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            // dlerror forgets its message once it is read, so it is called once and the pointer
            // kept.
            const char* why = dlerror();
            error =
                std::string("cannot load ") + kMixerFile + " (" + (why != nullptr ? why : "unknown") + ")";
            return;
        }
        std::string missing;
        MixerLibrary& f = functions;
        // The chain stops at the first failed lookup, leaving the later pointers null.
        loaded = Find(library, "Mix_OpenAudio", f.OpenAudio, missing) &&
                 Find(library, "Mix_AllocateChannels", f.AllocateChannels, missing) &&
                 Find(library, "Mix_CloseAudio", f.CloseAudio, missing) &&
                 Find(library, "Mix_LoadWAV_RW", f.LoadWAV_RW, missing) &&
                 Find(library, "Mix_FreeChunk", f.FreeChunk, missing) &&
                 Find(library, "Mix_GroupAvailable", f.GroupAvailable, missing) &&
                 Find(library, "Mix_GroupOldest", f.GroupOldest, missing) &&
                 Find(library, "Mix_Volume", f.Volume, missing) &&
                 Find(library, "Mix_PlayChannelTimed", f.PlayChannelTimed, missing);
        if (!loaded) {
            error = std::string(kMixerFile) + " lacks " + missing;
        }
    }
};

}  // namespace

const MixerLibrary* Mixer(std::string& error) {
    // Built once, even if threads race here; a failed load is kept too and not tried again.
    static const LoadedMixer mixer;
    if (!mixer.loaded) {
        error = mixer.error;
        return nullptr;
    }
    return &mixer.functions;
}
