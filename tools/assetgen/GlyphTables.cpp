/*
 * Finds a series' font by comparing its resource path with each font's folder; no match leaves the
 * widths empty.
 */
#include "GlyphTables.h"

#include "catalogue/FontTables.h"

GlyphTable GlyphTableOf(ImageId series) {
    const std::string_view path = ResourceCatalogue::Image(series).path;
    for (const FontWidthEntry& font : kFontWidths) {
        if (path == "HinhAnh/" + std::string(font.name) + "/") {
            return {kGlyphCodePoints, *font.widths};
        }
    }
    return {kGlyphCodePoints, {}};
}
