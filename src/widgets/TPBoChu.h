// The font tables of the game's four bitmap fonts and the factory of their
// renderers. Holds the shared glyph value list and the four width tables
// (FontTables.h) and makes an MChuoiKyTuAnh for a font from the glyph images
// of that font, which it asks of its glyph source (the controller). The
// controller creates one after it has loaded the glyph images, when the
// publisher intro has ended, and asks it for the fourteen renderers it keeps.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/FontTables.h"
#include "platform/Texture.h"
#include "widgets/GlyphSetSource.h"
#include "widgets/MChuoiKyTuAnh.h"

class TPBoChu {
public:
    explicit TPBoChu(const GlyphSetSource& trochoichinh);

    const GlyphSetSource& trochoi;  // source of the four glyph image sets (the controller)
    std::span<const std::string_view, kGlyphCount> gtbkt0{kGlyphValues};  // glyph values, one character each
    std::span<const int, kGlyphCount> rongbkt0{kRongBkt0};  // advance widths of BKTTahomaS24Black
    std::span<const int, kGlyphCount> rongbkt1{kRongBkt1};  // advance widths of BKTTahomaS30None
    std::span<const int, kGlyphCount> rongbkt2{kRongBkt2};  // advance widths of BKTTahomaS40Black
    std::span<const int, kGlyphCount> rongbkt3{kRongBkt3};  // advance widths of BKTTahomaS20None

    // Each makes a fresh renderer of its font from the source's glyph images
    // of that font as they are at the moment of the call.
    MChuoiKyTuAnh BKTTahomaS20None() const;
    MChuoiKyTuAnh BKTTahomaS24Black() const;
    MChuoiKyTuAnh BKTTahomaS30None() const;
    MChuoiKyTuAnh BKTTahomaS40Black() const;

    // A renderer of the font whose glyph images are `images` and whose widths
    // are `widths`, with the shared value list: the full stop (image and
    // width 218) is the dot of the overflow mark, with at most 100 glyphs on a
    // line and 30 lines. A set too short to hold the full stop gets no dot.
    static MChuoiKyTuAnh MakeRenderer(const std::vector<std::shared_ptr<Texture>>& images,
                                      std::span<const int, kGlyphCount> widths);

    static constexpr int kGlyphsPerLine = 100;
    static constexpr int kLinesPerText = 30;
};
