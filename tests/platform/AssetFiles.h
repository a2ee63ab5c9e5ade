// Bytes of small WAV and PNG files for the tests of the asset readers, good
// ones and ones whose header fields are set to anything a broken or hostile
// file may claim.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/TempFolder.h"
#include "platform/Texture.h"
#include "platform/sdl/PngFile.h"

// The fields of a WAV file with one format chunk and one data chunk; by
// default one second of 16-bit mono silence at 22050 frames per second.
struct WavFields {
    std::uint16_t encoding = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 2;
    std::uint32_t dataBytes = 44100;  // bytes really written
    std::optional<std::uint32_t> claimedDataBytes =
        std::nullopt;  // what the data chunk claims, if not dataBytes
    std::optional<std::uint32_t> claimedRiffBytes =
        std::nullopt;  // what the RIFF header claims, if not the truth
};

inline std::string WavBytes(const WavFields& fields) {
    std::string bytes;
    const auto word = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    bytes += "RIFF";
    word(fields.claimedRiffBytes.value_or(36 + fields.dataBytes), 4);
    bytes += "WAVEfmt ";
    word(16, 4);
    word(fields.encoding, 2);
    word(fields.channels, 2);
    word(fields.rate, 4);
    word(fields.rate * fields.blockAlign, 4);
    word(fields.blockAlign, 2);
    word(fields.bits, 2);
    bytes += "data";
    word(fields.claimedDataBytes.value_or(fields.dataBytes), 4);
    bytes.append(fields.dataBytes, '\0');
    return bytes;
}

// A real PNG file of `width` × `height` opaque grey pixels, as SDL2_image writes it.
inline std::string PngBytes(int width, int height) {
    Texture texture(width, height);
    texture.Fill({128, 128, 128, 255});
    TempFolder folder;
    SavePngFile(texture, folder.File("picture.png"));
    return folder.Read("picture.png");
}

// The first bytes of a PNG file whose image header claims `width` × `height`.
inline std::string PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes = PngBytes(1, 1);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
        bytes[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
    }
    return bytes;
}

// A real PNG file of `width` × `height` whose image data is damaged: its
// chunks are whole, but the bytes inside the data chunk are not what its
// checksum says.
inline std::string DamagedPngBytes(int width, int height) {
    std::string bytes = PngBytes(width, height);
    const std::size_t data = bytes.find("IDAT");
    for (std::size_t i = data + 4; i < data + 10; ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    return bytes;
}
