/*
 * Turns PNG bytes into RGBA pixels with the bottom row first, and textures back into PNG files.
 * Decoding goes through DecodedSurface, which checks the header, the chunk lengths and the
 * expected size before SDL_image sees the bytes, and checks the size again afterwards.
 * DecodePngInto then copies the rows into the caller's memory, while DecodePngNew keeps the
 * decoder's own memory where its layout allows. The file readers and PngFileDecoder only fetch the
 * bytes and pass them on. Failures come back as false or null, with a reason where the caller gave
 * an `error`.
 */
#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "platform/SmallFile.h"

namespace {

// The view's length is counted up to the first zero byte; the signature holds none, so its 8 bytes
// are in the view.
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kHeaderEnd = 24;  // signature, chunk length and type, width and height

// The caller makes sure that four bytes follow `at`. The cast to unsigned char keeps bytes from
// 0x80 up from turning negative and spoiling the higher bits: 00 00 07 80 gives 7 * 256 + 128 =
// 1920.
std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A chunk type as it can be shown in a message: letters as they are, any
// other byte as "?".
std::string PrintableType(std::string_view type) {
    std::string shown(type);
    for (char& c : shown) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            c = '?';
        }
    }
    return shown;
}

// Every chunk up to the image end must lie inside the file: the decoder would
// otherwise go on reading for as long as a chunk claims, up to 2 GB of
// nothing.
bool CheckPngChunks(std::string_view bytes, std::string& error) {
    constexpr std::size_t kChunkFrame = 12;  // length, type, and the checksum after the data
    // `at` never passes the end, so the subtractions below cannot wrap around. That needs at least
    // the 8 signature bytes, which is why CheckPngHeader has to run first.
    for (std::size_t at = kSignature.size();;) {
        if (bytes.size() - at < kChunkFrame) {
            error = "truncated: the file ends before its image end chunk";
            return false;
        }
        const std::size_t length = ReadBigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        // In a file of 50 bytes the image header chunk at 8 has room for 50 - 8 - 12 = 30 bytes;
        // its 13 fit, and the next chunk starts at 8 + 12 + 13 = 33.
        const std::size_t room = bytes.size() - at - kChunkFrame;
        if (length > room) {
            error = "the \"" + PrintableType(type) + "\" chunk claims " + std::to_string(length) +
                    " bytes, the file holds " + std::to_string(room) + " after its header (truncated?)";
            return false;
        }
        // Bytes after the image end chunk are not looked at.
        if (type == "IEND") {
            return true;
        }
        at += kChunkFrame + length;
    }
}

// Copies the decoded rows of `surface` (RGBA32 or RGB24, top row first, as
// image files run) into `texture`, which keeps the bottom row first.
void CopyRowsBottomFirst(const SDL_Surface& surface, Color32* pixels) {
    // `pixels` must have room for the surface's width times its height. Source rows are stepped by
    // the pitch, which may include padding (5 RGB pixels are 15 bytes in a row of perhaps 16);
    // target rows are packed. Of 3 rows, row 0 goes to row 2.
    const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels);
    const int width = surface.w;
    const bool rgb = surface.format->format == SDL_PIXELFORMAT_RGB24;
    for (int row = 0; row < surface.h; ++row) {
        const std::uint8_t* from = bytes + static_cast<std::size_t>(row) * surface.pitch;
        Color32* to = pixels + static_cast<std::size_t>(surface.h - 1 - row) * width;
        if (!rgb) {
            std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
            continue;
        }
        for (int i = 0; i < width; ++i, from += 3) {
            to[i] = {from[0], from[1], from[2], 255};
        }
    }
}

}  // namespace

bool CheckPngHeader(std::string_view bytes, int& width, int& height, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (!bytes.starts_with(kSignature)) {
        // Bytes that are only the beginning of the signature count as cut short. An empty file
        // would match here too, so it is answered above.
        error = kSignature.starts_with(bytes) ? "truncated inside the PNG signature" : "not a PNG file";
        return false;
    }
    if (bytes.size() < kHeaderEnd) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than a PNG header";
        return false;
    }
    // The chunk length stands at byte 8, its type at 12, the width at 16 and the height at 20.
    if (ReadBigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        error = "not a PNG file (no image header chunk first)";
        return false;
    }
    const std::uint32_t w = ReadBigEndian32(bytes, 16);
    const std::uint32_t h = ReadBigEndian32(bytes, 20);
    // Compared while still unsigned: a side of 0xFFFFFFFF is refused as too large, where an int
    // would have made it -1. `width` and `height` are written only once both have passed.
    const auto limit = static_cast<std::uint32_t>(PngLimits::kLargestSide);
    if (w < 1 || h < 1 || w > limit || h > limit) {
        error = "a size of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, not 1 to " +
                std::to_string(limit) + " on each side";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {

// The PNG file held in `bytes` decoded by the reader, RGBA or RGB, top row
// first, checked to be `width` x `height` (the size its header was read
// with); null with `error` when the file is broken or no longer of that size.
SDL_Surface* DecodedSurface(std::string_view bytes, int width, int height, std::string& error) {
    // The surface belongs to the caller, who frees it; on the failing paths it is freed here.
    int headerWidth = 0;
    int headerHeight = 0;
    if (!CheckPngHeader(bytes, headerWidth, headerHeight, error) || !CheckPngChunks(bytes, error)) {
        return nullptr;
    }
    // The caller's memory was sized from an earlier reading of the header, so a file that has
    // changed since is refused before the decode.
    if (headerWidth != width || headerHeight != height) {
        error = "now " + std::to_string(headerWidth) + " x " + std::to_string(headerHeight) +
                " pixels, it was " + std::to_string(width) + " x " + std::to_string(height);
        return nullptr;
    }
    // The stream reads straight from `bytes` without a copy, so they must stay alive until the
    // decode is over. The size is passed as an int, which the 67,108,864 bytes of kLargestFile fit
    // well.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr;
    // The loader leaves the stream open, so it is closed here whether the decode worked or not.
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (loaded == nullptr) {
        error = std::string("damaged PNG data (") + SDL_GetError() + ")";
        return nullptr;
    }
    // RGBA and RGB pictures (every baked one) are taken as they are; only
    // other layouts (palettes, grey) go through a conversion.
    SDL_Surface* decoded = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32 && loaded->format->format != SDL_PIXELFORMAT_RGB24) {
        decoded = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // The conversion made a new surface or failed; the loaded one is done with either way.
        SDL_FreeSurface(loaded);
        if (decoded == nullptr) {
            error = std::string("cannot convert the pixels (") + SDL_GetError() + ")";
            return nullptr;
        }
    }
    // Both callers go over the rows by these sizes, so a mismatch would take them past the end of
    // a buffer.
    if (decoded->w != width || decoded->h != height) {
        error = "decoded as " + std::to_string(decoded->w) + " x " + std::to_string(decoded->h) +
                ", its header says " + std::to_string(width) + " x " + std::to_string(height);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    return decoded;
}

// Given to a PixelBuffer as its way of freeing, so that the surface lives exactly as long as the
// pixels inside it are in use.
void FreeSurface(void* surface) {
    SDL_FreeSurface(static_cast<SDL_Surface*>(surface));
}

}  // namespace

// `pixels` are left untouched on failure, as nothing is written before DecodedSurface has
// succeeded.
bool DecodePngInto(std::string_view bytes, Color32* pixels, int width, int height, std::string& error) {
    SDL_Surface* decoded = DecodedSurface(bytes, width, height, error);
    if (decoded == nullptr) {
        return false;
    }
    SDL_LockSurface(decoded);
    CopyRowsBottomFirst(*decoded, pixels);
    SDL_UnlockSurface(decoded);
    SDL_FreeSurface(decoded);
    return true;
}

PixelBuffer DecodePngNew(std::string_view bytes, int width, int height, std::string& error) {
    SDL_Surface* decoded = DecodedSurface(bytes, width, height, error);
    if (decoded == nullptr) {
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Color32);
    // The surface's memory can serve as the result only if it is already laid out as packed
    // Color32 rows and can be read without a lock. RGB pictures fail the first test and are
    // copied, gaining an alpha of 255.
    const bool own = decoded->format->format == SDL_PIXELFORMAT_RGBA32 &&
                     static_cast<std::size_t>(decoded->pitch) == rowBytes && !SDL_MUSTLOCK(decoded);
    if (!own) {
        PixelBuffer pixels =
            AllocatePixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
        SDL_LockSurface(decoded);
        CopyRowsBottomFirst(*decoded, pixels.get());
        SDL_UnlockSurface(decoded);
        SDL_FreeSurface(decoded);
        return pixels;
    }
    // The rows swapped end for end in place: bottom row first. (The reader
    // wrote every byte of them, so that they need no pass of their own.)
    auto* rows = static_cast<std::uint8_t*>(decoded->pixels);
    std::vector<std::uint8_t> line(rowBytes);
    // With 5 rows, 0 and 4 change places, then 1 and 3, and row 2 stays; a single row needs no
    // swap.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = rows + static_cast<std::size_t>(top) * rowBytes;
        std::uint8_t* lower = rows + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(line.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, line.data(), rowBytes);
    }
    // From here the buffer owns the surface, so it is not freed in this function.
    return PixelBuffer(static_cast<Color32*>(decoded->pixels), FreePixels{FreeSurface, decoded});
}

// The header is read here for the size of the texture and checked again within DecodePngInto. If
// the decode fails, the texture is dropped and not handed out.
std::shared_ptr<Texture> DecodePng(std::string_view bytes, std::string& error) {
    int width = 0;
    int height = 0;
    if (!CheckPngHeader(bytes, width, height, error)) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height, Texture::Unfilled{});
    if (!DecodePngInto(bytes, texture->pixels(), width, height, error)) {
        return nullptr;
    }
    return texture;
}

// CheckPngHeader looks no further than kHeaderEnd, so these bytes are enough. A file damaged later
// on passes here and fails only when it is decoded.
bool ReadPngFileHeader(const std::string& file, int& width, int& height, std::string& error) {
    std::string bytes;
    return ReadFileStart(file, PngLimits::kLargestFile, kHeaderEnd, bytes, error) &&
           CheckPngHeader(bytes, width, height, error);
}

// The returned pixels never point into the PNG bytes, so the local `bytes` may go when the
// function ends.
PixelBuffer PngFileDecoder::DecodeNew(int width, int height, std::string& error) const {
    if (bytes_ != nullptr) {
        return DecodePngNew(*bytes_, width, height, error);
    }
    std::string bytes;
    if (!ReadSmallFile(file_, PngLimits::kLargestFile, bytes, error)) {
        return nullptr;
    }
    return DecodePngNew(bytes, width, height, error);
}

// Without held bytes the file is read anew on each call, so `width` and `height` may be out of
// date by then; the decode reports that as an error.
bool PngFileDecoder::Decode(Color32* pixels, int width, int height, std::string& error) const {
    if (bytes_ != nullptr) {
        return DecodePngInto(*bytes_, pixels, width, height, error);
    }
    std::string bytes;
    return ReadSmallFile(file_, PngLimits::kLargestFile, bytes, error) &&
           DecodePngInto(bytes, pixels, width, height, error);
}

std::shared_ptr<Texture> LoadPngFile(const std::string& file) {
    std::string error;
    return ReadPngFile(file, error);
}

std::shared_ptr<Texture> ReadPngFile(const std::string& file, std::string& error) {
    std::string bytes;
    if (!ReadSmallFile(file, PngLimits::kLargestFile, bytes, error)) {
        return nullptr;
    }
    return DecodePng(bytes, error);
}

// Undoes the flip made on reading: of 3 rows, the file's row 0 comes from texture row 2. Rows are
// copied one at a time because the surface's pitch need not equal the texture's row length.
bool SavePngFile(const Texture& texture, const std::string& file) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    SDL_LockSurface(surface);
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < texture.height(); ++row) {
        const int textureRow = texture.height() - 1 - row;
        std::memcpy(bytes + static_cast<std::size_t>(row) * surface->pitch,
                    texture.pixels() + static_cast<std::size_t>(textureRow) * texture.width(),
                    static_cast<std::size_t>(texture.width()) * 4);
    }
    SDL_UnlockSurface(surface);
    // IMG_SavePNG answers 0 on success; the surface is freed after a failed write too.
    const bool written = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}
