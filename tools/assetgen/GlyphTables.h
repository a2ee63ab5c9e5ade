// The characters and advance widths of each bitmap font, from the game's own
// font tables (src/catalogue/FontTables.h), so the glyphs match them exactly.
#pragma once

#include <span>

#include "catalogue/ResourceCatalogue.h"

struct GlyphTable {
    std::span<const char32_t> codes;
    std::span<const int> widths;  // empty when the font has no width table
};

GlyphTable GlyphTableOf(ImageId series);
