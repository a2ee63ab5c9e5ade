// The glyph images of the bitmap fonts, drawn from DejaVu Sans with FreeType:
// white on transparent, one height per font, each exactly its advance width
// wide, all sitting on one baseline with their marks whole.
#pragma once

#include <span>
#include <vector>

#include "Picture.h"
#include "shell/ResourceCatalogue.h"

// Glyph k shows the character `codes[k]` in a picture `widths[k]` wide and
// `font.height` high. Outlined fonts carry a one-pixel black outline. A glyph
// wider than its advance is narrowed to fit. Empty when the font file is missing.
std::vector<Picture> RenderGlyphFont(const GlyphFont& font, std::span<const char32_t> codes,
                                     std::span<const int> widths);
