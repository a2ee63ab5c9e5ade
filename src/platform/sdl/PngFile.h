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

#include "platform/PictureSource.h"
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

// Decodes the PNG file held in `bytes` into `pixels`, room for `width` x
// `height` (the size its header was read with), row 0 at the bottom; false
// with `error` when the file is broken or no longer of that size.
bool DecodePngInto(std::string_view bytes, Color32* pixels, int width, int height, std::string& error);
// The same into memory of its own: the reader's, where it holds RGBA rows
// without padding, else new memory; null with `error`.
PixelBuffer DecodePngNew(std::string_view bytes, int width, int height, std::string& error);

// The size in the header of the PNG file `file`, read from its first bytes
// only (the same checks of the file as ReadPngFile makes, bar the decode).
bool ReadPngFileHeader(const std::string& file, int& width, int& height, std::string& error);

// The decoder of one PNG file, for the picture store: reads the file and
// decodes it when the pixels are needed, on any thread; or, given the file's
// bytes read already (`bytes`), decodes those, reading no disk.
class PngFileDecoder : public PictureDecoder {
public:
    explicit PngFileDecoder(std::string file, std::shared_ptr<const std::string> bytes = nullptr)
        : file_(std::move(file)), bytes_(std::move(bytes)) {}
    bool Decode(Color32* pixels, int width, int height, std::string& error) const override;
    // The reader's own pixels, turned bottom row first in place, where they
    // are RGBA already (every baked picture with transparency): no copy.
    PixelBuffer DecodeNew(int width, int height, std::string& error) const override;

private:
    std::string file_;
    std::shared_ptr<const std::string> bytes_;
};

// The picture in `file` as an RGBA8 texture (row 0 at the bottom), or null
// with `error` saying what is wrong: missing, not a regular file, too large,
// not a PNG file, a size beyond the limit, damaged data.
std::shared_ptr<Texture> ReadPngFile(const std::string& file, std::string& error);
// The same, for callers that need no reason (it fits the test backend's image loader).
std::shared_ptr<Texture> LoadPngFile(const std::string& file);

// Writes `texture` to `file` as PNG, top row first as image files expect.
bool SavePngFile(const Texture& texture, const std::string& file);
