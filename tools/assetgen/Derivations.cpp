/*
 * Makes new pictures of the source's size and leaves the source unchanged. Derive chooses among
 * the button and item effects, while Mirrored is called directly. Pressed, Glint and the glow of
 * Selected work pixel by pixel on straight-alpha values, and the shrinking in Selected and the
 * cross in Muted are drawn through cairo. Sizes given in design units are multiplied by density to
 * get pixels.
 */
#include "Derivations.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rounds to the nearest integer before limiting, so a brightened 255 * 1.1 + 22 = 302.5 ends at
// 255 instead of wrapping round.
std::uint8_t Clamp8(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The picture drawn scaled by `scale` about its centre, into a canvas of its size.
Picture ScaledAboutCentre(const Picture& source, double scale) {
    cairo_surface_t* image = SurfaceFromPicture(source);
    cairo_surface_t* canvas = NewSurface(source.width, source.height);
    cairo_t* cr = cairo_create(canvas);
    // Cairo applies the last transformation first: the centre moves to the origin, the scale acts
    // there, and the centre moves back. At scale 0.84 a picture 100 wide then starts at 50 - 42 =
    // 8.
    cairo_translate(cr, source.width / 2.0, source.height / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -source.width / 2.0, -source.height / 2.0);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    Picture result = PictureFromSurface(canvas);
    cairo_surface_destroy(canvas);
    cairo_surface_destroy(image);
    return result;
}

// Source-over compositing of straight-alpha pixels.
Rgba Over(const Rgba& top, const Rgba& bottom) {
    const float ta = top.a / 255.0f;
    const float ba = bottom.a / 255.0f;
    const float a = ta + ba * (1 - ta);
    // Two fully transparent pixels have no colour to mix, and the division by `a` below would be
    // by zero.
    if (a <= 0) {
        return {};
    }
    // Each colour counts by the alpha it contributes, and dividing by the total makes the result
    // straight alpha again. A half-opaque top over an opaque bottom gives the average of both.
    auto mix = [&](float t, float b) { return (t * ta + b * ba * (1 - ta)) / a; };
    return {Clamp8(mix(top.r, bottom.r)), Clamp8(mix(top.g, bottom.g)), Clamp8(mix(top.b, bottom.b)),
            Clamp8(a * 255)};
}

}  // namespace

Picture Mirrored(const Picture& source) {
    Picture result(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            result.at(x, y) = source.at(source.width - 1 - x, y);
        }
    }
    return result;
}

Picture Pressed(const Picture& source, int density) {
    // The integer divisions count whole steps of 24 design units: 96 rows at density 2 are 48
    // units, so the shift is 2 * 2 = 4 pixels. The source's lowest `shift` rows drop off the
    // canvas.
    const int shift = density * std::max(1, source.height / density / 24);
    Picture result(source.width, source.height);
    for (int y = shift; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const Rgba& p = source.at(x, y - shift);
            result.at(x, y) = {Clamp8(p.r * 0.72f), Clamp8(p.g * 0.72f), Clamp8(p.b * 0.78f), p.a};
        }
    }
    return result;
}

Picture Selected(const Picture& source, int density) {
    // A 90 by 90 source at density 1 gets radius 10, and its room is 1 - 22 / 90, about 0.76. That
    // is below 0.84, so it sets the scale and leaves 11 pixels on each side for a glow reaching
    // 10.
    const int radius = std::max(3 * density, std::min(source.width, source.height) / 9);
    // Shrunk enough that the glow around it stays inside the canvas on every side.
    const double roomX = 1.0 - 2.0 * (radius + density) / source.width;
    const double roomY = 1.0 - 2.0 * (radius + density) / source.height;
    const Picture inner = ScaledAboutCentre(source, std::min({0.84, roomX, roomY}));
    Picture result(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            // Glow: the strongest nearby alpha, fading with distance.
            float glow = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) {
                        continue;
                    }
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (distance > radius + 0.5f) {
                        continue;
                    }
                    // The factor 1.6 with the cap holds the glow at full strength near the shape
                    // before it fades: with radius 10 it is 1 up to about 4 pixels away and about
                    // 0.15 at 10.
                    const float falloff = std::min(1.0f, 1.6f * (1.0f - distance / (radius + 1.0f)));
                    glow = std::max(glow, inner.at(sx, sy).a / 255.0f * falloff);
                }
            }
            const Rgba halo = {255, 226, 40, Clamp8(glow * 255)};
            Rgba p = inner.at(x, y);
            // Alpha is kept, so colour added to fully transparent pixels has no weight in Over.
            // The halo shows only where the shrunk picture is not opaque.
            p = {Clamp8(p.r * 1.1f + 22), Clamp8(p.g * 1.1f + 22), Clamp8(p.b * 1.05f + 10), p.a};
            result.at(x, y) = Over(p, halo);
        }
    }
    return result;
}

Picture Muted(const Picture& source) {
    Picture grey(source.width, source.height);
    for (std::size_t i = 0; i < source.pixels.size(); ++i) {
        const Rgba& p = source.pixels[i];
        const float luma = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
        // A fifth of the own colour stays in the grey: pure red has luma 76.5 and becomes about
        // (112, 61, 61).
        grey.pixels[i] = {Clamp8(luma * 0.8f + p.r * 0.2f), Clamp8(luma * 0.8f + p.g * 0.2f),
                          Clamp8(luma * 0.8f + p.b * 0.2f), p.a};
    }
    cairo_surface_t* surface = SurfaceFromPicture(grey);
    cairo_t* cr = cairo_create(surface);
    const double w = source.width;
    const double h = source.height;
    const double inset = std::max(2.0, w * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wide dark cross goes first and the red one, half as wide, on top, which leaves a dark
    // rim: for w = 40 the widths are 8 and 4, so 2 pixels show on each side. The path is built
    // again in each pass because cairo_stroke clears it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, inset, inset);
        cairo_line_to(cr, w - inset, h - inset);
        cairo_move_to(cr, w - inset, inset);
        cairo_line_to(cr, inset, h - inset);
        if (pass == 0) {
            cairo_set_source_rgb(cr, 0.23, 0.14, 0.07);
            cairo_set_line_width(cr, std::max(3.0, w * 0.2));
        } else {
            cairo_set_source_rgb(cr, 0.92, 0.16, 0.12);
            cairo_set_line_width(cr, std::max(1.5, w * 0.1));
        }
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    Picture result = PictureFromSurface(surface);
    cairo_surface_destroy(surface);
    return result;
}

// Where the picture is opaque at least `inset` pixels deep: its face, inside
// the outline drawn along its edge (a square erosion, rows then columns).
std::vector<char> FaceMask(const Picture& source, int inset) {
    const int w = source.width;
    const int h = source.height;
    std::vector<char> solid(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < solid.size(); ++i) {
        solid[i] = source.pixels[i].a >= 250 ? 1 : 0;
    }
    const auto erode = [&](const std::vector<char>& in, bool alongX) {
        std::vector<char> out(in.size(), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bool all = true;
                for (int k = -inset; k <= inset && all; ++k) {
                    const int sx = alongX ? x + k : x;
                    const int sy = alongX ? y : y + k;
                    // Places outside the picture count as not solid, so the face also keeps
                    // `inset` pixels away from the canvas edge. The bounds are tested first,
                    // before the index is used.
                    all = sx >= 0 && sy >= 0 && sx < w && sy < h &&
                          in[static_cast<std::size_t>(sy) * w + sx] != 0;
                }
                out[static_cast<std::size_t>(y) * w + x] = all ? 1 : 0;
            }
        }
        return out;
    };
    // Eroding the row result by columns equals testing the full square, with fewer reads: for
    // inset 4 at most 9 + 9 per pixel instead of 81.
    return erode(erode(solid, true), false);
}

Picture Glint(const Picture& source, int step, int steps, int density) {
    Picture result = source;
    const std::vector<char> face = FaceMask(source, 4 * density);
    // The band's centre travels along x + y across the face, from one corner
    // to the other, one place per step.
    int first = source.width + source.height;
    int last = 0;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            if (face[static_cast<std::size_t>(y) * source.width + x] != 0) {
                first = std::min(first, x + y);
                last = std::max(last, x + y);
            }
        }
    }
    // With no face pixel, `first` is still width + height and `last` still 0, so the copy is
    // returned without a band.
    if (first > last) {
        return result;
    }
    const float span = static_cast<float>(last - first);
    // `band` is the reach on each side of the centre, not the full width. For a face from 20 to
    // 220 at density 1 it is 20 and the travel is 180, so with 10 steps the centre goes from 30 at
    // step 1 to 210 at step 9, half a band inside both ends.
    const float band = std::max(6.0f * density, span * 0.1f);
    const float travel = std::max(0.0f, span - band);
    const float centre = static_cast<float>(first) + band / 2 +
                         travel * static_cast<float>(step - 1) / static_cast<float>(std::max(1, steps - 2));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const float d = std::abs(static_cast<float>(x + y) - centre);
            if (d >= band || face[static_cast<std::size_t>(y) * source.width + x] == 0) {
                continue;
            }
            // Moves each channel towards white by up to 60 percent at the centre, falling to
            // nothing at distance `band`: a channel of 100 becomes 193 at the centre. Alpha stays
            // as it was.
            const float light = 0.6f * (1.0f - d / band);
            Rgba& p = result.at(x, y);
            p.r = Clamp8(p.r + (255 - p.r) * light);
            p.g = Clamp8(p.g + (255 - p.g) * light);
            p.b = Clamp8(p.b + (255 - p.b) * light);
        }
    }
    return result;
}

Picture Derive(Derivation derivation, const Picture& source, int step, int steps, int density) {
    switch (derivation) {
        case Derivation::Pressed:
            return Pressed(source, density);
        case Derivation::Selected:
            return Selected(source, density);
        case Derivation::Muted:
            return Muted(source);
        case Derivation::Glint:
            return Glint(source, step, steps, density);
        case Derivation::None:
            break;
    }
    // Reached for None, which yields a plain copy of the source.
    return source;
}
