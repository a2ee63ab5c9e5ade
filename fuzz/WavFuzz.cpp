// A sound file: any bytes go through the platform's WAV check and, when it
// accepts them, the mixer's decoder (opened once on SDL's silent driver).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/WavFile.h"

namespace {

bool OpenMixer() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool mixerOpen = OpenMixer();
    if (!mixerOpen) {
        std::abort();
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WavInfo info;
    std::string error;
    static const MixerLibrary* mixer = Mixer(error);
    if (mixer == nullptr) {
        std::abort();
    }
    Mix_Chunk* chunk = DecodeWav(*mixer, bytes, info, error);
    if ((chunk == nullptr) == error.empty()) {
        std::abort();
    }
    if (chunk != nullptr) {
        if (info.dataBytes > bytes.size() || !(info.Seconds() >= 0)) {
            std::abort();
        }
        Mix_FreeChunk(chunk);
    }
    return 0;
}
