// Where the font factory TPBoChu finds the glyph images of the four bitmap
// fonts. The controller implements it over the glyph sets it loads; a test
// implements it over glyphs of its own, so the factory needs nothing above
// the widgets.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/FontTables.h"
#include "platform/Texture.h"

class GlyphSetSource {
public:
    virtual ~GlyphSetSource() = default;

    // The glyph images of `font` as they are now, in glyph order (kGlyphCount
    // entries once loaded; a missing glyph is a null image).
    virtual const std::vector<std::shared_ptr<Texture>>& GlyphImages(BitmapFont font) const = 0;
};
