// Test helper: the four glyph sets registered with the fake backend as white
// boxes of the font tables' advance widths and the fonts' heights, so that the
// controller's renderers compose real text images without the baked fonts.
#pragma once

#include <array>
#include <string>

#include "catalogue/FontTables.h"
#include "platform/fake/FakeBackend.h"
#include "shell/Zandrel.h"

namespace boxglyphs {

// Glyph heights, in the order of kFontWidths.
inline constexpr std::array<int, 4> kHeights = {20, 24, 30, 40};

inline void Register(FakeBackend& fake) {
    for (std::size_t f = 0; f < kFontWidths.size(); ++f) {
        for (int k = 0; k < kGlyphCount; ++k) {
            fake.AddTexture("HinhAnh/" + std::string(kFontWidths[f].name) + "/" + std::to_string(k + 1),
                            (*kFontWidths[f].widths)[k], kHeights[f]);
        }
    }
}

}  // namespace boxglyphs
