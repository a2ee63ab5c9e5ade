// The glyph images of the bitmap fonts, drawn from DejaVu Sans with FreeType:
// white on transparent, one height per font, each exactly its advance width
// wide, all sitting on one baseline with their marks whole.
#pragma once

#include <span>
#include <vector>

#include "Picture.h"
#include "catalogue/ResourceCatalogue.h"

// Glyph k shows the character `codes[k]` in a picture `designWidths[k]` x
// `font.height` design units at `density` pixels per unit. Outlined fonts
// carry a black outline one design unit wide. A glyph wider than its advance
// is narrowed to fit, and one too tall is drawn smaller: the first and last
// rows of every image stay clear. Empty when the font file is missing.
std::vector<Picture> RenderGlyphFont(const GlyphFont& font, std::span<const char32_t> codes,
                                     std::span<const int> designWidths, int density);
