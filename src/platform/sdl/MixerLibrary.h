// The audio mixer library, loaded by name when it is first needed (the audio
// device opens after the first frame, never headless) rather than linked:
// the library and the many decoders it links take a good part of the
// program's start, before its first frame, in a run that may play no sound.
#pragma once

#include <SDL_mixer.h>

#include <string>

// The mixer's functions the game calls.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
};

// The mixer, loaded on the first call and kept for the process's life; null
// when the library or one of its functions is missing, with the reason in
// `error` (on every call).
const MixerLibrary* Mixer(std::string& error);
