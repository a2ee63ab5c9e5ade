// An RGBA8 image kept on the CPU, uploaded to the renderer lazily.
//
// Pixel coordinates for GetPixel and SetPixel have their origin at the
// bottom-left: row 0 is the bottom row of the picture. Writes change only the
// CPU copy; ApplyPixels marks the texture for upload before the next draw.
// Loaded textures are shared (std::shared_ptr); composed ones belong to the
// field that holds them.
//
// A loaded picture knows its size at once and gets its pixels from its
// PictureSource when they are first needed. Once a renderer has uploaded it,
// its CPU pixels are dropped, unless the game has read or written them (the
// glyphs a text is composed of): they are then kept. A dropped picture read
// later is decoded again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/Color32.h"
#include "platform/Geometry.h"
#include "platform/PictureSource.h"

Color32 ToColor32(const Color& color);
Color ToColor(const Color32& pixel);

enum class FilterMode { Point, Linear };

// What a renderer keeps for a texture (its uploaded copy); owned by the
// texture so that it goes away with it.
class RendererTexture {
public:
    virtual ~RendererTexture() = default;
};

class Texture {
public:
    // Every pixel transparent (0, 0, 0, 0). The pixels come zeroed from the
    // allocator, so a large texture costs no pass over its memory.
    Texture(int width, int height);
    // For a decoder that writes every pixel at once: the pixels are left as
    // the allocator gives them, not cleared first.
    struct Unfilled {};
    Texture(int width, int height, Unfilled);
    // A loaded picture of the source's size, decoded on first need.
    explicit Texture(std::shared_ptr<PictureSource> source);
    ~Texture();
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;

    // The size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size in design units: the pixel size over the density. Every place
    // that lays a texture out by its own size reads it here, so that a layout
    // is the same at every density.
    int designWidth() const { return width_ / density; }
    int designHeight() const { return height_ / density; }

    // Out-of-range reads clamp to the edge (clamp wrapping); out-of-range
    // writes are dropped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Replaces the whole texture; `colors` holds width × height values, bottom
    // row first. A span of another size changes nothing.
    void SetPixels(std::span<const Color> colors);
    void ApplyPixels();

    // Direct access to the stored pixels, bottom row first (a loaded picture
    // read here keeps its CPU pixels after its upload).
    Color32* pixels() { return KeptPixels(); }
    const Color32* pixels() const { return KeptPixels(); }
    std::size_t pixelCount() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 pixel);
    void Fill(Color32 pixel);

    // Point: exact when drawn 1:1 (a draw at another size is filtered
    // linearly all the same); Linear: always filtered.
    FilterMode filterMode = FilterMode::Point;
    // Pixels per design unit (1, 2 or 3): a picture baked or composed for a
    // denser screen holds that many pixels for each design unit.
    int density = 1;
    std::string name;  // resource path, or empty for a composed texture
    // For a full-screen background: the scenery that goes on beside the
    // field on a screen of another shape (platform/WideScenery.h); null for
    // every other picture.
    std::shared_ptr<const Texture> wideParts;

    // Bumped by ApplyPixels; a renderer re-uploads when it differs from the
    // version it holds.
    std::uint64_t version() const { return version_; }
    mutable std::unique_ptr<RendererTexture> rendererTexture;
    mutable std::uint64_t uploadedVersion = 0;

    // For renderers: the pixels to upload (decoded now if they are not yet),
    // and, after the upload, the CPU pixels dropped where nothing reads them.
    const Color32* UploadPixels() const;
    void ReleaseUploadedPixels() const;
    // The same, handing the CPU pixels dropped to the caller (to be freed
    // off the game thread); null where they are kept.
    PixelBuffer TakeUploadedPixels() const;
    // Whether the CPU pixels are there now (not waiting for their decode, not dropped).
    bool HasPixels() const { return pixels_ != nullptr; }
    // For renderers, after UploadPixels: the facts of the pixels as their
    // decode ahead found them; null when they were decoded on the game
    // thread or the game may have changed them.
    const PixelFacts* DecodedFacts() const {
        return decodedFacts_ && !keepPixels_ ? &*decodedFacts_ : nullptr;
    }
    // The source of a loaded picture; null for a composed one.
    const std::shared_ptr<PictureSource>& source() const { return source_; }

private:
    Color32* KeptPixels() const;

    int width_;
    int height_;
    std::shared_ptr<PictureSource> source_;
    mutable PixelBuffer pixels_;
    mutable bool keepPixels_ = false;  // read or written by the game: never dropped
    mutable bool decodedOnce_ = false;
    mutable std::optional<PixelFacts> decodedFacts_;
    std::uint64_t version_ = 1;
};

// The filter a draw of `texture` into `pixelRect` through `matrix` uses: a
// picture drawn at exactly its own pixel size, unturned, stays exact; any
// other draw is filtered linearly. Every backend draws by this rule.
FilterMode DrawFilter(const Rect& pixelRect, const Texture& texture, const DrawMatrix& matrix);
