// Helpers of SdlBackend shared by the files its definitions are split across.
#pragma once

#include <SDL_mixer.h>

#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlBackend.h"

inline ScreenShape Shape(const SdlBackendOptions& options) {
    if (options.stretch) {
        return ScreenShape::Stretch;
    }
    return options.bars ? ScreenShape::Bars : ScreenShape::Wide;
}

// The mixer's decoded samples of a clip.
class SdlSound : public RendererSound {
public:
    // Made only once the mixer is loaded.
    SdlSound(const MixerLibrary& mixer, Mix_Chunk* decoded) : chunk(decoded), free_(mixer.FreeChunk) {}
    ~SdlSound() override { free_(chunk); }
    Mix_Chunk* chunk;

private:
    decltype(MixerLibrary::FreeChunk) free_;
};
