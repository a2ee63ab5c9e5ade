#include "GlyphFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Coverage from which a pixel is the letter's fill: opaque white up to a hard
// edge, so that the text renderer's recolouring (which replaces only opaque
// white) recolours the whole letter and leaves no pale fringe. Plain fonts
// take a little more of the edge, so that thin strokes stay whole.
constexpr float kOutlinedFill = 0.5f;
constexpr float kPlainFill = 0.35f;
// Rows kept clear at the top and bottom of every glyph image, in pixels, so
// that no mark or outline touches the image's edge.
constexpr int kClearRows = 1;
// How much the strokes of plain fonts are thickened, per density (26.6: 0.45 pixels).
constexpr FT_Pos kPlainEmbolden = 29;

// One rendered glyph: coverage rows and where they sit relative to the pen and baseline.
struct Coverage {
    int width = 0;
    int rows = 0;
    int top = 0;  // rows above the baseline
    std::vector<float> values;
};

// Pixel sizes in FreeType's 26.6 fixed point: the main size is searched in
// quarter pixels so that the drawn advances can match the table closely.
constexpr int kOnePixel = 64;
constexpr int kSizeStep = kOnePixel / 4;
constexpr int kSmallestSize = 4 * kOnePixel;

// Letters carrying two marks stacked above them. They alone may be drawn
// smaller than the rest of their font when the line is too short for them.
constexpr std::u32string_view kStackedMarks = U"ẤẦẨẪấầẩẫẮẰẲẴắằẳẵẾỀỂỄếềểễỐỒỔỖốồổỗ";

bool HasStackedMarks(char32_t code) {
    return kStackedMarks.find(code) != std::u32string_view::npos;
}

// The characters whose advances set a font's size: what running text is mostly made of.
bool SetsTheSize(char32_t code) {
    return (code >= U'0' && code <= U'9') || (code >= U'a' && code <= U'z');
}

// The glyphs are drawn this much narrower than DejaVu's own proportions,
// closer to the narrow faces small screen fonts use, so that at the table's
// advances the letters stand taller and fill their line.
constexpr double kCondensed = 0.9;

// Sets the pixel size (26.6) of every later load, its width condensed. The
// glyphs are hinted on that grid, so their stems land on whole pixels.
// `narrowing` condenses a glyph further when it is wider than its advance.
void SetSize(FT_Face face, int size, double narrowing = 1.0) {
    FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(kCondensed * narrowing * size)), size, 72, 72);
}

// The least narrowing tried before a glyph is squeezed column by column.
constexpr double kMostNarrowing = 0.7;

// The glyph's coverage; `embolden` (26.6 pixels) thickens its strokes first.
Coverage LoadCoverage(FT_Face face, char32_t code, FT_Pos embolden) {
    Coverage glyph;
    if (code == U' ' || FT_Load_Char(face, code, FT_LOAD_TARGET_NORMAL) != 0) {
        return glyph;
    }
    if (embolden > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&face->glyph->outline, embolden);
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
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
    // A glyph made only of strokes thinner than a pixel (the vertical bar at
    // small sizes) is strengthened so that its strongest pixel is solid.
    const float strongest =
        glyph.values.empty() ? 0.0f : *std::max_element(glyph.values.begin(), glyph.values.end());
    if (strongest > 0 && strongest < 1) {
        for (float& value : glyph.values) {
            value /= strongest;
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

// How far a set of glyphs reaches above and below the baseline, in rows.
struct Extent {
    int above = 0;
    int below = 0;
};

Extent ExtentOf(const Coverage& glyph) {
    if (glyph.rows == 0) {
        return {};
    }
    return {glyph.top, glyph.rows - glyph.top};
}

// The size (26.6) at which the font's own advances of digits and lower-case
// letters come closest to the table's, so that the letters fill their cells
// the way they would in running text set at that size.
int SizeMatchingAdvances(FT_Face face, std::span<const char32_t> codes, std::span<const int> widths,
                         int density, int largest) {
    int best = kSmallestSize;
    double bestError = -1;
    for (int size = kSmallestSize; size <= largest; size += kSizeStep) {
        SetSize(face, size);
        double error = 0;
        for (std::size_t k = 0; k < codes.size(); ++k) {
            if (SetsTheSize(codes[k]) && FT_Load_Char(face, codes[k], FT_LOAD_NO_HINTING) == 0) {
                // The renderer leaves one column between glyphs, so the
                // font's own advance is matched to the pitch on screen.
                const double advance = face->glyph->linearHoriAdvance / 65536.0;
                const double pitch = widths[k] + density;
                error += (advance - pitch) * (advance - pitch);
            }
        }
        if (bestError < 0 || error < bestError) {
            best = size;
            bestError = error;
        }
    }
    return best;
}

// How far the glyphs without stacked marks reach at the current size.
Extent OrdinaryExtent(FT_Face face, std::span<const char32_t> codes, FT_Pos embolden) {
    Extent extent;
    for (const char32_t code : codes) {
        if (!HasStackedMarks(code)) {
            const Extent glyph = ExtentOf(LoadCoverage(face, code, embolden));
            extent.above = std::max(extent.above, glyph.above);
            extent.below = std::max(extent.below, glyph.below);
        }
    }
    return extent;
}

// How far the glyphs with stacked marks reach at the current size.
int StackedAbove(FT_Face face, std::span<const char32_t> codes, FT_Pos embolden) {
    int above = 0;
    for (const char32_t code : codes) {
        if (HasStackedMarks(code)) {
            above = std::max(above, ExtentOf(LoadCoverage(face, code, embolden)).above);
        }
    }
    return above;
}

// The glyph at the main size, or, when it would reach past `room`, at the
// largest smaller size at which it fits; when wider than `width`, drawn
// narrower on the pixel grid as far as that stays legible, else squeezed.
// The face is left at the main size.
Coverage FittingCoverage(FT_Face face, char32_t code, int mainSize, Extent room, int width, FT_Pos embolden) {
    Coverage glyph;
    int size = mainSize;
    for (; size >= kSmallestSize; size -= kSizeStep) {
        SetSize(face, size);
        glyph = LoadCoverage(face, code, embolden);
        const Extent extent = ExtentOf(glyph);
        if (extent.above <= room.above && extent.below <= room.below) {
            break;
        }
    }
    for (double narrowing = 0.95; glyph.width > width && narrowing >= kMostNarrowing; narrowing -= 0.05) {
        SetSize(face, size, narrowing);
        glyph = LoadCoverage(face, code, embolden);
    }
    if (glyph.width > width) {
        glyph = Narrowed(glyph, width);
    }
    SetSize(face, mainSize);
    return glyph;
}

}  // namespace

std::vector<Picture> RenderGlyphFont(const GlyphFont& font, std::span<const char32_t> codes,
                                     std::span<const int> designWidths, int density) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return {};
    }
    // The font's own instructions in full, which fit stems to whole pixels
    // across as well as up, so that every letter of a font has one weight.
    FT_UInt fullHinting = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &fullHinting);
    if (FT_New_Face(library, font.outlined ? kBoldFont : kRegularFont, 0, &face) != 0) {
        FT_Done_FreeType(library);
        return {};
    }
    // Everything in pixels at this density: the outline is one design unit.
    const int outline = font.outlined ? density : 0;
    const int height = font.height * density;
    const std::size_t count = std::min(codes.size(), designWidths.size());
    codes = codes.first(count);
    std::vector<int> scaledWidths(count);
    for (std::size_t k = 0; k < count; ++k) {
        scaledWidths[k] = designWidths[k] * density;
    }
    const std::span<const int> widths(scaledWidths);
    const int inner = height - 2 * outline - 2 * kClearRows;  // rows the ink may use inside the outline
    // Plain fonts (the dialog body, the shopkeeper) are drawn a little heavier,
    // so that dark text on a light board reads as solid strokes.
    const FT_Pos embolden = font.outlined ? 0 : kPlainEmbolden * density;

    // The size set by the advances, lowered until every glyph without stacked
    // marks (ascenders, descenders and single marks included) fits the height.
    int size = SizeMatchingAdvances(face, codes, widths, density, height * kOnePixel);
    Extent ordinary;
    for (; size >= kSmallestSize; size -= kSizeStep) {
        SetSize(face, size);
        ordinary = OrdinaryExtent(face, codes, embolden);
        if (ordinary.above + ordinary.below <= inner || size == kSmallestSize) {
            break;
        }
    }
    // The rows left over go first above the letters, as far as the stacked
    // marks can use them, and the rest are shared evenly above and below.
    const int spare = std::max(0, inner - ordinary.above - ordinary.below);
    const int stackedRoom = std::clamp(StackedAbove(face, codes, embolden) - ordinary.above, 0, spare);
    const int above = ordinary.above + stackedRoom + (spare - stackedRoom) / 2;
    const int baseline = kClearRows + outline + above;  // row of the baseline, from the top
    const Extent room{above, inner - above};

    std::vector<Picture> glyphs;
    for (std::size_t k = 0; k < count; ++k) {
        const int advance = std::max(density, widths[k]);
        Picture picture(advance, height);
        const int pad = advance > 2 * outline + 1 ? outline : 0;
        const Coverage glyph = FittingCoverage(face, codes[k], size, room, advance - 2 * pad, embolden);
        // Coverage laid into the cell, centred horizontally on its ink.
        std::vector<float> cell(static_cast<std::size_t>(advance) * height, 0.0f);
        const int left = (advance - glyph.width) / 2;
        const int top = baseline - glyph.top;
        for (int y = 0; y < glyph.rows; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                const int cx = left + x;
                const int cy = top + y;
                if (cx >= 0 && cx < advance && cy >= 0 && cy < height) {
                    cell[static_cast<std::size_t>(cy) * advance + cx] =
                        glyph.values[static_cast<std::size_t>(y) * glyph.width + x];
                }
            }
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < advance; ++x) {
                const float fill = cell[static_cast<std::size_t>(y) * advance + x];
                Rgba& p = picture.at(x, y);
                if (!font.outlined) {
                    if (fill >= kPlainFill) {
                        p = {255, 255, 255, 255};
                    }
                    continue;
                }
                if (fill >= kOutlinedFill) {
                    p = {255, 255, 255, 255};
                    continue;
                }
                // The black outline: the strongest fill within one design
                // unit around, round at the corners.
                float ring = 0;
                for (int dy = -outline; dy <= outline; ++dy) {
                    for (int dx = -outline; dx <= outline; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (dx * dx + dy * dy <= outline * outline + outline && nx >= 0 && nx < advance &&
                            ny >= 0 && ny < height) {
                            ring = std::max(ring, cell[static_cast<std::size_t>(ny) * advance + nx]);
                        }
                    }
                }
                if (ring > 0) {
                    p = {0, 0, 0, static_cast<std::uint8_t>(std::lround(255 * std::min(1.0f, ring * 1.5f)))};
                }
            }
        }
        glyphs.push_back(std::move(picture));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}
