/*
 * Vets the bytes of a WAV file and hands them to the mixer only when they pass. CheckWav walks the
 * RIFF chunks, CheckFormat judges the format fields, and DecodeWav runs that check before it opens
 * a stream. WavInfo is filled along the way, format first and data size last, so a failed check
 * can leave it partly filled.
 */
#include "platform/sdl/WavFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/sdl/MixerLibrary.h"

namespace {

constexpr std::size_t kChunkHeader = 8;   // four-letter id, 32-bit size
constexpr std::size_t kFormatBytes = 16;  // the fields of a "fmt " chunk read here

// Sample encodings accepted: integer PCM, IEEE float, and the extensible
// header (whose sub-format the decoder checks itself).
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
// Only whole bytes per sample, so bits / 8 below divides without a remainder.
constexpr std::array<int, 4> kSampleBits = {8, 16, 24, 32};

// Puts four bytes together, lowest first: 44 AC 00 00 (hex) gives 0xAC44, or 44100. The cast to
// unsigned char keeps a byte such as AC from spreading its sign over the higher bits. The range is
// not checked here, so callers make sure that at + 4 lies within the bytes.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Checks the fields of a "fmt " chunk into `info`.
bool CheckFormat(std::string_view chunk, WavInfo& info, std::string& error) {
    if (chunk.size() < kFormatBytes) {
        error = "the format chunk holds " + std::to_string(chunk.size()) + " bytes, fewer than 16";
        return false;
    }
    const std::uint16_t encoding = Read16(chunk, 0);
    const std::uint16_t channels = Read16(chunk, 2);
    const std::uint32_t rate = Read32(chunk, 4);
    const std::uint16_t blockAlign = Read16(chunk, 12);
    const std::uint16_t bits = Read16(chunk, 14);
    // The first field out of range names the error, and info is written only when all pass. The
    // frame size comes last because it needs checked channels and bits: 2 channels of 16 bits make
    // frames of 4 bytes.
    if (encoding != kPcm && encoding != kFloat && encoding != kExtensible) {
        error = "sample encoding " + std::to_string(encoding) + " is neither PCM nor float";
    } else if (channels < 1 || channels > WavLimits::kMostChannels) {
        error = std::to_string(channels) + " channels, not 1 to " + std::to_string(WavLimits::kMostChannels);
    } else if (rate < WavLimits::kLowestRate || rate > WavLimits::kHighestRate) {
        error = "a sample rate of " + std::to_string(rate) + " Hz, not " +
                std::to_string(WavLimits::kLowestRate) + " to " + std::to_string(WavLimits::kHighestRate);
    } else if (std::find(kSampleBits.begin(), kSampleBits.end(), bits) == kSampleBits.end()) {
        error = std::to_string(bits) + " bits per sample, not 8, 16, 24 or 32";
    } else if (blockAlign != channels * (bits / 8)) {
        error = "frames of " + std::to_string(blockAlign) + " bytes, not " +
                std::to_string(channels * (bits / 8)) + " for " + std::to_string(channels) + " channels of " +
                std::to_string(bits) + " bits";
    } else {
        info.channels = channels;
        info.sampleRate = static_cast<int>(rate);
        info.bitsPerSample = bits;
        info.frameBytes = blockAlign;
        return true;
    }
    return false;
}

}  // namespace

double WavInfo::Seconds() const {
    if (frameBytes <= 0 || sampleRate <= 0) {
        return 0;
    }
    // The integer division drops an incomplete last frame: 10 bytes in frames of 4 count as 2
    // frames. 176400 bytes in such frames at 44100 Hz last 1 second.
    return static_cast<double>(dataBytes / static_cast<std::size_t>(frameBytes)) / sampleRate;
}

bool CheckWav(std::string_view bytes, WavInfo& info, std::string& error) {
    info = WavInfo{};
    if (bytes.size() > WavLimits::kLargestFile) {
        error = std::to_string(bytes.size()) + " bytes, more than the limit of " +
                std::to_string(WavLimits::kLargestFile);
        return false;
    }
    // The length test goes first, as substr throws when its start lies past the end; it also keeps
    // the subtraction of kChunkHeader below from wrapping.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = bytes.empty() ? "the file is empty" : "not a WAV file (no RIFF WAVE header)";
        return false;
    }
    const std::size_t riffBytes = Read32(bytes, 4);
    if (riffBytes > bytes.size() - kChunkHeader) {
        error = "the RIFF header claims " + std::to_string(riffBytes) + " bytes, the file holds " +
                std::to_string(bytes.size() - kChunkHeader) + " after it (truncated?)";
        return false;
    }
    // Only the chunks inside the RIFF size count; trailing bytes are ignored.
    const std::string_view riff = bytes.substr(0, kChunkHeader + riffBytes);
    bool haveFormat = false;
    for (std::size_t at = 12; at + kChunkHeader <= riff.size();) {
        const std::string_view id = riff.substr(at, 4);
        const std::size_t size = Read32(riff, at + 4);
        // The loop condition guarantees that a whole chunk header fits, so this cannot wrap.
        // Comparing the size with the room left, rather than adding it to the position, avoids an
        // overflow where std::size_t has 32 bits.
        const std::size_t room = riff.size() - at - kChunkHeader;
        if (size > room) {
            error = "the \"" + std::string(id) + "\" chunk claims " + std::to_string(size) +
                    " bytes, the file holds " + std::to_string(room) + " after its header";
            return false;
        }
        const std::string_view body = riff.substr(at + kChunkHeader, size);
        if (id == "fmt ") {
            if (!CheckFormat(body, info, error)) {
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            // The first data chunk ends the walk. An empty one is accepted and gives a length of 0
            // seconds.
            info.dataBytes = size;
            return true;
        }
        // Chunks are padded to an even size.
        at += kChunkHeader + size + (size % 2);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

Mix_Chunk* DecodeWav(const MixerLibrary& mixer, std::string_view bytes, WavInfo& info, std::string& error) {
    if (!CheckWav(bytes, info, error)) {
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must stay alive through the decoding.
    // The 1 makes the mixer close the stream whether or not it succeeds. The caller owns the chunk
    // and frees it with the mixer's FreeChunk, as SdlSound does.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream != nullptr ? mixer.LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr) {
        error = std::string("cannot decode it (") + SDL_GetError() + ")";
    }
    return chunk;
}
