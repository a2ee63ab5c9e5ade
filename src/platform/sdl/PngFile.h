// Reading and writing textures as PNG files (through SDL2_image's PNG reader).
//
// Pictures are outside input. They are read with the PNG reader only, never
// by guessing the format from the content, and their size is checked in the
// header before anything is decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Texture.h"

struct PngLimits {
    static constexpr std::size_t kLargestFile = std::size_t{64} << 20;
    static constexpr int kLargestSide = 4096;  // pixels; the largest picture of the game is 1920 wide
};

// Checks that `bytes` begin like a PNG file: the signature and an image
// header chunk whose width and height are from 1 to PngLimits::kLargestSide.
// Answers true with the size, or false with `error` saying what is wrong.
bool CheckPngHeader(std::string_view bytes, int& width, int& height, std::string& error);

// Decodes the PNG file held in `bytes` as an RGBA8 texture (row 0 at the
// bottom), or null with `error` saying what is wrong. Before the decoder
// sees them, the header is checked and every chunk up to the image end must
// lie inside the bytes.
std::shared_ptr<Texture> DecodePng(std::string_view bytes, std::string& error);

// The picture in `file` as an RGBA8 texture (row 0 at the bottom), or null
// with `error` saying what is wrong: missing, not a regular file, too large,
// not a PNG file, a size beyond the limit, damaged data.
std::shared_ptr<Texture> ReadPngFile(const std::string& file, std::string& error);
// The same, for callers that need no reason (it fits the test backend's image loader).
std::shared_ptr<Texture> LoadPngFile(const std::string& file);

// Writes `texture` to `file` as PNG, top row first as image files expect.
bool SavePngFile(const Texture& texture, const std::string& file);
