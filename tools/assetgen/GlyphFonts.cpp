#include "GlyphFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Coverage at which a pixel counts as fully inside the letter, so that the
// text renderer's recolouring (which replaces only opaque white) takes it.
constexpr float kSolid = 0.8f;

// One rendered glyph: coverage rows and where they sit relative to the pen and baseline.
struct Coverage {
    int width = 0;
    int rows = 0;
    int top = 0;  // rows above the baseline
    std::vector<float> values;
};

Coverage LoadCoverage(FT_Face face, char32_t code) {
    Coverage glyph;
    if (code == U' ' || FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return glyph;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.top = face->glyph->bitmap_top;
    glyph.values.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            glyph.values[static_cast<std::size_t>(y) * glyph.width + x] =
                bitmap.buffer[static_cast<std::size_t>(y) * bitmap.pitch + x] / 255.0f;
        }
    }
    return glyph;
}

// The coverage narrowed to `width` columns: a box filter over the source
// columns that keeps most of the strongest coverage it covers, so that thin
// strokes stay solid.
Coverage Narrowed(const Coverage& glyph, int width) {
    Coverage result = glyph;
    result.width = width;
    result.values.assign(static_cast<std::size_t>(width) * glyph.rows, 0.0f);
    const float scale = static_cast<float>(glyph.width) / width;
    for (int y = 0; y < glyph.rows; ++y) {
        for (int x = 0; x < width; ++x) {
            const float from = x * scale;
            const float to = from + scale;
            float sum = 0;
            float strongest = 0;
            for (int sx = static_cast<int>(from); sx < glyph.width && sx < std::ceil(to); ++sx) {
                const float overlap = std::min<float>(to, sx + 1) - std::max<float>(from, sx);
                const float value = glyph.values[static_cast<std::size_t>(y) * glyph.width + sx];
                sum += overlap * value;
                strongest = std::max(strongest, value);
            }
            result.values[static_cast<std::size_t>(y) * width + x] =
                std::min(1.0f, std::max(sum / scale, 0.9f * strongest));
        }
    }
    return result;
}

}  // namespace

std::vector<Picture> RenderGlyphFont(const GlyphFont& font, std::span<const char32_t> codes,
                                     std::span<const int> widths) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return {};
    }
    if (FT_New_Face(library, font.outlined ? kBoldFont : kRegularFont, 0, &face) != 0) {
        FT_Done_FreeType(library);
        return {};
    }
    const int outline = font.outlined ? 1 : 0;
    const std::size_t count = std::min(codes.size(), widths.size());

    // The largest pixel size at which every glyph, marks included, fits the height.
    int size = font.height;
    int maxTop = 0;
    int maxBottom = 0;
    for (; size > 4; --size) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        maxTop = 0;
        maxBottom = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const Coverage glyph = LoadCoverage(face, codes[k]);
            if (glyph.rows > 0) {
                maxTop = std::max(maxTop, glyph.top);
                maxBottom = std::max(maxBottom, glyph.rows - glyph.top);
            }
        }
        if (maxTop + maxBottom + 2 * outline <= font.height) {
            break;
        }
    }
    const int spare = font.height - 2 * outline - maxTop - maxBottom;
    const int baseline = outline + maxTop + spare / 2;  // row of the baseline, from the top

    std::vector<Picture> glyphs;
    for (std::size_t k = 0; k < count; ++k) {
        const int advance = std::max(1, widths[k]);
        Picture picture(advance, font.height);
        Coverage glyph = LoadCoverage(face, codes[k]);
        const int pad = advance > 2 * outline + 1 ? outline : 0;
        if (glyph.width + 2 * pad > advance) {
            glyph = Narrowed(glyph, advance - 2 * pad);
        }
        // Coverage laid into the cell, centred horizontally on its ink.
        std::vector<float> cell(static_cast<std::size_t>(advance) * font.height, 0.0f);
        const int left = (advance - glyph.width) / 2;
        const int top = baseline - glyph.top;
        for (int y = 0; y < glyph.rows; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const int cx = left + x;
                const int cy = top + y;
                if (cx >= 0 && cx < advance && cy >= 0 && cy < font.height) {
                    cell[static_cast<std::size_t>(cy) * advance + cx] =
                        glyph.values[static_cast<std::size_t>(y) * glyph.width + x];
                }
            }
        }
        for (int y = 0; y < font.height; ++y) {
            for (int x = 0; x < advance; ++x) {
                const float fill = cell[static_cast<std::size_t>(y) * advance + x];
                Rgba& p = picture.at(x, y);
                if (!font.outlined) {
                    // Solid white inside, a faint white edge outside.
                    p = fill >= 0.5f
                            ? Rgba{255, 255, 255, 255}
                            : Rgba{255, 255, 255, static_cast<std::uint8_t>(std::lround(fill * 255))};
                    continue;
                }
                float ring = fill;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= 0 && nx < advance && ny >= 0 && ny < font.height) {
                            ring = std::max(ring, cell[static_cast<std::size_t>(ny) * advance + nx]);
                        }
                    }
                }
                if (fill >= kSolid) {
                    p = {255, 255, 255, 255};
                } else if (ring > 0) {
                    // Grey where the letter's edge meets its black outline.
                    const auto grey = static_cast<std::uint8_t>(std::lround(255 * fill / kSolid));
                    p = {grey, grey, grey,
                         static_cast<std::uint8_t>(std::lround(255 * std::min(1.0f, ring * 1.5f)))};
                }
            }
        }
        glyphs.push_back(std::move(picture));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}
