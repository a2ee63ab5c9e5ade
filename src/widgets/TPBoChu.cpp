/*
 * Pairs each font's glyph images with the width table of the same font and passes both to
 * MakeRenderer, which adds the shared glyph values, the overflow dot and the line limits. The
 * images are fetched anew on each call.
 */
#include "widgets/TPBoChu.h"

TPBoChu::TPBoChu(const GlyphSetSource& trochoichinh) : trochoi(trochoichinh) {}

MChuoiKyTuAnh TPBoChu::BKTTahomaS20None() const {
    return MakeRenderer(trochoi.GlyphImages(BitmapFont::TahomaS20None), rongbkt3);
}

MChuoiKyTuAnh TPBoChu::BKTTahomaS24Black() const {
    return MakeRenderer(trochoi.GlyphImages(BitmapFont::TahomaS24Black), rongbkt0);
}

MChuoiKyTuAnh TPBoChu::BKTTahomaS30None() const {
    return MakeRenderer(trochoi.GlyphImages(BitmapFont::TahomaS30None), rongbkt1);
}

MChuoiKyTuAnh TPBoChu::BKTTahomaS40Black() const {
    return MakeRenderer(trochoi.GlyphImages(BitmapFont::TahomaS40Black), rongbkt2);
}

MChuoiKyTuAnh TPBoChu::MakeRenderer(const std::vector<std::shared_ptr<Texture>>& images,
                                    std::span<const int, kGlyphCount> widths) {
    // Index 218 needs at least 219 images, so a set of 218 gets a null dot. The width is read
    // regardless, since that table has a fixed size.
    const std::shared_ptr<Texture> dot =
        images.size() > static_cast<std::size_t>(kFullStopGlyph) ? images[kFullStopGlyph] : nullptr;
    return MChuoiKyTuAnh(images, widths, kGlyphValues, dot, widths[kFullStopGlyph], kGlyphsPerLine,
                         kLinesPerText);
}
