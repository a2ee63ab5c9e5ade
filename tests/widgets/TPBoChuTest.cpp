/*
 * Checks the glyph list, the width tables and the renderers built from them, with plain boxes in
 * memory standing in for font pictures. Everything hangs on one numbering: entry k of the value
 * list, of a width table and of an image set belong to the same character. The tests first pin
 * that numbering at telling entries, then follow images and tables into a renderer, and last draw
 * characters to see that each number leads to its own picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/FontTables.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/GlyphSetSource.h"
#include "widgets/TPBoChu.h"
#include "widgets/TestFonts.h"

namespace {

TEST(TPBoChuTest, ValueListRunsPunctuationDigitsDownwardsLettersAndEndsWithBarAndSpace) {
    EXPECT_EQ(kGlyphValues[0], "!");
    EXPECT_EQ(kGlyphValues[14], "0");
    const std::string_view digitsDown[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1"};
    // The zero sits at 14, before the nine, so the offset is 15: k = 15 expects 9 and k = 23
    // expects 1.
    for (int k = 15; k <= 23; ++k) {
        EXPECT_EQ(kGlyphValues[k], digitsDown[k - 15]) << k;
    }
    EXPECT_EQ(kGlyphValues[103], "Đ");
    EXPECT_EQ(kGlyphValues[196], "đ");
    EXPECT_EQ(kGlyphValues[218], ".");
    EXPECT_EQ(kVerticalBarGlyph, 223);
    EXPECT_EQ(kGlyphValues[223], "|");
    EXPECT_EQ(kGlyphValues[224], " ");
    // A character listed twice would collapse in the set and leave it smaller than the list.
    const std::set<char32_t> distinct(kGlyphCodePoints.begin(), kGlyphCodePoints.end());
    EXPECT_EQ(distinct.size(), kGlyphValues.size());
}

TEST(TPBoChuTest, WidthTablesKeepTheirNumberingAndTellingEntries) {
    struct Case {
        std::string_view font;
        const GlyphWidthTable* table;
        int at;     // "@", entry 1
        int space;  // entry 224
        int stop;   // entry 218
    };
    const Case cases[] = {
        {"BKTTahomaS20None", &kRongBkt3, 12, 4, 3},
        {"BKTTahomaS24Black", &kRongBkt0, 15, 6, 5},
        {"BKTTahomaS30None", &kRongBkt1, 16, 5, 4},
        {"BKTTahomaS40Black", &kRongBkt2, 26, 10, 7},
    };
    ASSERT_EQ(std::size(cases), kFontWidths.size());
    for (std::size_t i = 0; i < kFontWidths.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(kFontWidths[i].name, c.font);
        // Compares addresses, so another table holding the same numbers would not pass.
        EXPECT_EQ(kFontWidths[i].widths, c.table) << c.font;
        EXPECT_EQ((*c.table)[1], c.at) << c.font;
        EXPECT_EQ((*c.table)[224], c.space) << c.font;
        EXPECT_EQ((*c.table)[218], c.stop) << c.font;
        EXPECT_EQ((*c.table)[223], 1) << c.font;
    }
}

TEST(TPBoChuTest, RendererUsesTheFullStopAsItsDotAndTheGameLimits) {
    FakeBackend fake;
    const std::vector<std::shared_ptr<Texture>> images = testfonts::WhiteBoxes(kRongBkt2, 40);
    const MChuoiKyTuAnh renderer = TPBoChu::MakeRenderer(images, kRongBkt2);
    EXPECT_EQ(renderer.anhkytucham, images[218]);
    EXPECT_EQ(renderer.dorongkytucham, 7);
    // Equal data pointers show that the renderer views the shared table and list instead of
    // copying them, so both must outlive it.
    EXPECT_EQ(renderer.dorongkytu.data(), kRongBkt2.data());
    EXPECT_EQ(renderer.giatrikytu.data(), kGlyphValues.data());
    EXPECT_EQ(renderer.cmax, 100);
    EXPECT_EQ(renderer.dmax, 30);
    EXPECT_EQ(renderer.dodaikytu, 40);

    // A set too short to hold the full stop makes a renderer without a dot.
    const std::vector<std::shared_ptr<Texture>> few(images.begin(), images.begin() + 10);
    EXPECT_EQ(TPBoChu::MakeRenderer(few, kRongBkt2).anhkytucham, nullptr);
}

// Four glyph sets of different heights, so that a renderer shows which set it
// was built from.
struct FourSets : GlyphSetSource {
    std::array<std::vector<std::shared_ptr<Texture>>, 4> sets;
    FourSets() {
        for (std::size_t i = 0; i < sets.size(); ++i) {
            sets[i] = testfonts::WhiteBoxes(*kFontWidths[i].widths, 10 + static_cast<int>(i));
        }
    }
    const std::vector<std::shared_ptr<Texture>>& GlyphImages(BitmapFont font) const override {
        // The cast turns the enum value into an index, so BitmapFont has to number the fonts in
        // the order of kFontWidths.
        return sets[static_cast<std::size_t>(font)];
    }
};

TEST(TPBoChuTest, EachFontBuilderTakesItsOwnGlyphSetAndWidthTable) {
    FakeBackend fake;
    FourSets source;
    const TPBoChu factory(source);
    using Builder = MChuoiKyTuAnh (TPBoChu::*)() const;
    struct Case {
        Builder builder;
        BitmapFont font;
        const GlyphWidthTable* widths;
    };
    const Case cases[] = {
        {&TPBoChu::BKTTahomaS20None, BitmapFont::TahomaS20None, &kRongBkt3},
        {&TPBoChu::BKTTahomaS24Black, BitmapFont::TahomaS24Black, &kRongBkt0},
        {&TPBoChu::BKTTahomaS30None, BitmapFont::TahomaS30None, &kRongBkt1},
        {&TPBoChu::BKTTahomaS40Black, BitmapFont::TahomaS40Black, &kRongBkt2},
    };
    for (const Case& c : cases) {
        const MChuoiKyTuAnh renderer = (factory.*c.builder)();
        const auto& images = source.GlyphImages(c.font);
        // Vector equality compares the shared pointers: the renderer must hold the very same
        // textures in the same order, not boxes that look alike.
        EXPECT_EQ(renderer.anhkytu, images) << static_cast<int>(c.font);
        EXPECT_EQ(renderer.anhkytucham, images[kFullStopGlyph]) << static_cast<int>(c.font);
        EXPECT_EQ(renderer.dorongkytu.data(), c.widths->data()) << static_cast<int>(c.font);
    }
    // The builders read the source at the moment of the call.
    source.sets[0][0] = nullptr;
    // A factory that had copied the sets at construction would still hand out the old first image
    // here.
    EXPECT_EQ(factory.BKTTahomaS20None().anhkytu[0], nullptr);
}

TEST(TPBoChuTest, EveryCharacterOfTheListDrawsItsOwnGlyph) {
    FakeBackend fake;
    // Glyph k is filled with red k, so the composed pixel names the glyph.
    std::vector<std::shared_ptr<Texture>> images;
    for (int k = 0; k < kGlyphCount; ++k) {
        auto image = std::make_shared<Texture>(kRongBkt3[k], 20);
        // The highest k is 224, so the glyph number fits the 8-bit red channel without wrapping.
        image->Fill({static_cast<std::uint8_t>(k), 0, 0, 255});
        images.push_back(std::move(image));
    }
    MChuoiKyTuAnh renderer = TPBoChu::MakeRenderer(images, kRongBkt3);
    // Stops at 222, leaving out the bar (223) and the space (224).
    for (int k = 0; k < kVerticalBarGlyph; ++k) {
        const auto texture =
            renderer.XuatAnhKyTu(kGlyphValues[k], 0, 0, 1, 1, 1, 1, Rect{}, Color{}, Color{1, 1, 1, 1});
        EXPECT_EQ(texture->width(), 1 + kRongBkt3[k]) << kGlyphValues[k];
        EXPECT_EQ(texture->GetPixel32(0, 2).r, k) << kGlyphValues[k];
    }
}

}  // namespace
