#include "widgets/TPBoChu.h"

#include "shell/Zandrel.h"

TPBoChu::TPBoChu(Zandrel& trochoichinh) : trochoi(trochoichinh) {}

MChuoiKyTuAnh TPBoChu::BKTTahomaS20None() const {
    return MakeRenderer(trochoi.bkttahomas20none, rongbkt3);
}

MChuoiKyTuAnh TPBoChu::BKTTahomaS24Black() const {
    return MakeRenderer(trochoi.bkttahomas24black, rongbkt0);
}

MChuoiKyTuAnh TPBoChu::BKTTahomaS30None() const {
    return MakeRenderer(trochoi.bkttahomas30none, rongbkt1);
}

MChuoiKyTuAnh TPBoChu::BKTTahomaS40Black() const {
    return MakeRenderer(trochoi.bkttahomas40black, rongbkt2);
}

MChuoiKyTuAnh TPBoChu::MakeRenderer(const std::vector<std::shared_ptr<Texture>>& images,
                                    std::span<const int, kGlyphCount> widths) {
    const std::shared_ptr<Texture> dot =
        images.size() > static_cast<std::size_t>(kFullStopGlyph) ? images[kFullStopGlyph] : nullptr;
    return MChuoiKyTuAnh(images, widths, kGlyphValues, dot, widths[kFullStopGlyph], kGlyphsPerLine,
                         kLinesPerText);
}
