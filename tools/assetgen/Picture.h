// An RGBA8 picture with straight (not premultiplied) alpha, rows top first, as
// the baker builds it and as PNG stores it; with conversions to and from the
// premultiplied ARGB surfaces Cairo draws into.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width × height, row 0 at the top

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

// Copies the `width` x `height` block at (fromX, fromY) of `from` to (toX, toY) of `to`.
inline void CopyBlock(const Picture& from, int fromX, int fromY, int width, int height, Picture& to, int toX,
                      int toY) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            to.at(toX + x, toY + y) = from.at(fromX + x, fromY + y);
        }
    }
}

// A Cairo image surface of the given size, cleared to transparent.
cairo_surface_t* NewSurface(int width, int height);

// The surface's pixels un-premultiplied into a picture.
Picture PictureFromSurface(cairo_surface_t* surface);

// A new surface holding the picture (premultiplied), for drawing it with Cairo.
cairo_surface_t* SurfaceFromPicture(const Picture& picture);
