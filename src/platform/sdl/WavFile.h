// Checking WAV files before anything decodes them. A sound file is outside
// input: its header may claim any rate, any size, any layout. The check walks
// the RIFF chunks of the bytes actually there and accepts only PCM or float
// samples whose every field is within sane limits and whose data chunk lies
// inside the file, so that the decoder behind it never sizes a buffer from a
// claim the file does not back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the header of an accepted WAV file says.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;  // frames per second
    int bitsPerSample = 0;
    int frameBytes = 0;  // bytes of one frame, all channels
    std::size_t dataBytes = 0;

    // The length of the sound: whole frames over the rate.
    double Seconds() const;
};

// The limits of an accepted file.
struct WavLimits {
    static constexpr std::size_t kLargestFile = std::size_t{32} << 20;  // far above any sound of the game
    static constexpr int kMostChannels = 8;
    static constexpr int kLowestRate = 1000;
    static constexpr int kHighestRate = 384000;
};

struct Mix_Chunk;
struct MixerLibrary;

// Checks the WAV file held in `bytes`. Answers true with `info` filled, or
// false with `error` saying what is wrong ("the data chunk claims 4294967295
// bytes, the file holds 40 after its header").
bool CheckWav(std::string_view bytes, WavInfo& info, std::string& error);

// Checks the WAV file held in `bytes` and decodes it for `mixer` (which
// must be open), in the mixer's format. Answers the decoded chunk, or null
// with `error` saying what is wrong; `info` holds what the header says.
Mix_Chunk* DecodeWav(const MixerLibrary& mixer, std::string_view bytes, WavInfo& info, std::string& error);
