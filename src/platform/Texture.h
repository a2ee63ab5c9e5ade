// An RGBA8 image kept on the CPU, uploaded to the renderer lazily.
//
// Pixel coordinates for GetPixel and SetPixel have their origin at the
// bottom-left: row 0 is the bottom row of the picture. Writes change only the
// CPU copy; ApplyPixels marks the texture for upload before the next draw.
// Loaded textures are shared (std::shared_ptr); composed ones belong to the
// field that holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Geometry.h"

// One pixel as stored: 8 bits per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

inline bool operator==(const Color32& p, const Color32& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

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
    Texture(int width, int height);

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

    // Direct access to the stored pixels, bottom row first.
    Color32* pixels() { return pixels_.data(); }
    const Color32* pixels() const { return pixels_.data(); }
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

    // Bumped by ApplyPixels; a renderer re-uploads when it differs from the
    // version it holds.
    std::uint64_t version() const { return version_; }
    mutable std::unique_ptr<RendererTexture> rendererTexture;
    mutable std::uint64_t uploadedVersion = 0;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
};
