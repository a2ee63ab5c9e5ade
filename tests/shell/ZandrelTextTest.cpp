/*
 * Checks how the game controller turns numbers and strings into text images: which glyph set each
 * renderer slot uses, how wide, high and coloured the results are, and when they are drawn again.
 * The fixture registers plain glyph boxes with a fake backend, and tests that compose text first
 * call BuildText to create the renderers and the miner. They then set the score, goal, seconds or
 * dynamite count, call a drawing method, and inspect both the texture and the text its renderer
 * kept. The last tests cover replacing images only on change, and repeating those already
 * composed.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "catalogue/FontTables.h"
#include "catalogue/ResourceCatalogue.h"
#include "platform/fake/FakeBackend.h"
#include "shell/BoxGlyphs.h"
#include "shell/NumberText.h"
#include "shell/Zandrel.h"

namespace {

// The glyph boxes are white, so the ink of a composed image shows the text colour itself and can
// be compared exactly with these values.
constexpr Color32 kGold32{255, 219, 110, 255};
constexpr Color32 kGreen32{0, 255, 0, 255};
constexpr Color32 kRed32{255, 0, 0, 255};
constexpr Color32 kWhite32{255, 255, 255, 255};

// The first pixel that is not transparent, scanning from the bottom row.
Color32 FirstInk(const Texture& texture) {
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const Color32 pixel = texture.GetPixel32(x, y);
            if (pixel.a != 0) {
                return pixel;
            }
        }
    }
    // Reached when every pixel is transparent. The helper does not fail by itself, so the caller's
    // comparison has to reject this default colour.
    return {};
}

// The glyph number of an ASCII character.
std::size_t GlyphOf(char character) {
    for (std::size_t k = 0; k < kGlyphValues.size(); ++k) {
        if (kGlyphValues[k] == std::string_view(&character, 1)) {
            return k;
        }
    }
    // One past the last glyph number, so it names no glyph. The width sum below indexes with the
    // result unchecked, so its texts must use characters found in the table.
    return kGlyphValues.size();
}

// A controller whose four glyph sets are registered as white boxes of the
// tables' widths and the fonts' heights, with its renderers and miner built
// as the end of the intro builds them.
class ZandrelTextTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so declaring the backend first keeps it alive until
    // the controller is gone.
    FakeBackend fake;
    Zandrel game;

    void SetUp() override { boxglyphs::Register(fake); }
    void BuildText() {
        // The miner keeps the addresses of two elements of bokytu, so the renderers must exist
        // before it is built and must not move afterwards.
        game.NapCacBoKyTu();
        game.BuildMiner();
    }
};

TEST_F(ZandrelTextTest, NapCacBoKyTuLoadsTheGlyphSetsAndFillsTheFourteenSlots) {
    BuildText();
    // Picture names count from 1 while the vectors count from 0, so index 224 holds the picture
    // named 225.
    EXPECT_EQ(game.bkttahomas20none[0]->name, "HinhAnh/BKTTahomaS20None/1");
    EXPECT_EQ(game.bkttahomas24black[224]->name, "HinhAnh/BKTTahomaS24Black/225");
    EXPECT_EQ(game.bkttahomas30none[7]->name, "HinhAnh/BKTTahomaS30None/8");
    EXPECT_EQ(game.bkttahomas40black[218]->name, "HinhAnh/BKTTahomaS40Black/219");
    ASSERT_NE(game.laybochu, nullptr);
    EXPECT_EQ(&game.laybochu->trochoi, &game);

    struct Font {
        const std::vector<Zandrel::TextureRef>* images;
        const GlyphWidthTable* widths;
    };
    // The number in a width table's name does not follow the font size: size 20 goes with table 3,
    // and size 24 with table 0. A wrong pair would space the glyphs by another font's widths.
    const Font s20{&game.bkttahomas20none, &kRongBkt3};
    const Font s24{&game.bkttahomas24black, &kRongBkt0};
    const Font s30{&game.bkttahomas30none, &kRongBkt1};
    const Font s40{&game.bkttahomas40black, &kRongBkt2};
    const std::array<Font, 14> slots = {s24, s24, s24, s24, s24, s24, s30, s40, s40, s40, s40, s40, s24, s20};
    ASSERT_EQ(game.bokytu.size(), slots.size());
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const MChuoiKyTuAnh& renderer = game.bokytu[slot];
        // Comparing data addresses requires the renderer to use the shared width table itself; a
        // copy with equal numbers would fail.
        EXPECT_EQ(renderer.dorongkytu.data(), slots[slot].widths->data()) << slot;
        EXPECT_EQ(renderer.anhkytu, *slots[slot].images) << slot;
        // Glyph 218 and its width are also held in fields of their own, which must come from the
        // same font as the slot's full set.
        EXPECT_EQ(renderer.anhkytucham, (*slots[slot].images)[218]) << slot;
        EXPECT_EQ(renderer.dorongkytucham, (*slots[slot].widths)[218]) << slot;
    }
    // The miner's two renderers are slots 11 and 2.
    ASSERT_NE(game.nvonglao, nullptr);
    EXPECT_EQ(game.nvonglao->kytuhienthi1, &game.bokytu[11]);
    EXPECT_EQ(game.nvonglao->kytuhienthi2, &game.bokytu[2]);
}

TEST_F(ZandrelTextTest, NumberTextIsTheShortestPlainDecimal) {
    struct Case {
        double value;
        const char* text;
    };
    // The edge cases are negative zero, which loses its sign, 0.1, which must not show its binary
    // rounding error, and 1e21, which is written out in full without an exponent.
    const Case cases[] = {
        {650, "650"}, {1000, "1000"},       {0, "0"},
        {-0.0, "0"},  {-5, "-5"},           {0.25, "0.25"},
        {0.1, "0.1"}, {1234567, "1234567"}, {1e21, "1000000000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    }
}

TEST_F(ZandrelTextTest, ScoreAgainstGoalIsGoldOnceReachedElseGreen) {
    BuildText();
    struct Case {
        double score;
        double goal;
        const char* text;
        Color32 colour;
    };
    // Equality counts as reached: 1000 of 1000 is gold, while 999 is still green.
    const Case cases[] = {
        {1000, 1000, "1000/1000", kGold32},
        {999, 1000, "999/1000", kGreen32},
        {650, 1000, "650/1000", kGreen32},
    };
    for (const Case& c : cases) {
        game.nvonglao->diemso = c.score;
        game.muctieu = c.goal;
        game.VeAnhDiemTienTrinh();
        ASSERT_NE(game.adiemtientrinh, nullptr);
        EXPECT_EQ(game.bokytu[10].scchuoi, c.text);
        EXPECT_EQ(game.ScoreGoalText(), c.text);
        EXPECT_EQ(FirstInk(*game.adiemtientrinh), c.colour) << c.text;
        // Automatic frame: as wide as the text, one 40-pixel line high.
        int width = 0;
        for (const char character : std::string_view(c.text)) {
            // Each character takes its table width plus one pixel, so the nine characters of
            // "1000/1000" add nine pixels to the sum of their widths.
            width += 1 + kRongBkt2[GlyphOf(character)];
        }
        EXPECT_EQ(game.adiemtientrinh->width(), width) << c.text;
        EXPECT_EQ(game.adiemtientrinh->height(), 42) << c.text;
    }
}

TEST_F(ZandrelTextTest, SecondsLeftAreColouredByWhatIsLeft) {
    BuildText();
    struct Case {
        int seconds;
        Color32 colour;
    };
    // The cases sit on both sides of each limit: green from 61 up, white from 41 to 60, gold from
    // 11 to 40, red from 10 down.
    const Case cases[] = {{61, kGreen32}, {60, kWhite32}, {41, kWhite32}, {40, kGold32},
                          {11, kGold32},  {10, kRed32},   {0, kRed32}};
    for (const Case& c : cases) {
        game.thoigianchoi = c.seconds;
        game.VeAnhThoGianChoi();
        ASSERT_NE(game.athoigianchoi, nullptr);
        EXPECT_EQ(game.bokytu[4].scchuoi, std::to_string(c.seconds));
        EXPECT_EQ(FirstInk(*game.athoigianchoi), c.colour) << c.seconds;
        // Unlike the score, this frame is fixed: "61" and "0" both give a 30 by 30 image.
        EXPECT_EQ(game.athoigianchoi->width(), 30);
        EXPECT_EQ(game.athoigianchoi->height(), 30);
    }
}

TEST_F(ZandrelTextTest, VersionLevelAndDynamiteImagesHaveTheirFramesAndColours) {
    BuildText();
    // The level and dynamite count must be set before the drawing calls, which take them from the
    // game's state.
    game.manchoi = 7;
    game.nvonglao->dphao = 3;
    game.VeAnhChuPhienBan();
    game.VeAnhDiemManChoi();
    game.VeAnhSoPhaoNo();
    struct Case {
        const char* name;
        const Zandrel::TextureRef& image;
        const MChuoiKyTuAnh& renderer;
        const char* text;
        int width;
        int height;
        int canle;
        Color32 colour;
    };
    const Case cases[] = {
        {"version", game.achuphienban, game.bokytu[0], "Brisquen 1.0.1.1", 300, 30, 3, kGold32},
        {"level", game.adiemmanchoi, game.bokytu[3], "7", 50, 30, 2, kGold32},
        {"dynamite", game.asophaono, game.bokytu[5], "3", 30, 30, 2, kRed32},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.image, nullptr) << c.name;
        EXPECT_EQ(c.renderer.scchuoi, c.text) << c.name;
        EXPECT_EQ(c.image->width(), c.width) << c.name;
        EXPECT_EQ(c.image->height(), c.height) << c.name;
        EXPECT_EQ(c.renderer.sccanle, c.canle) << c.name;
        EXPECT_EQ(c.renderer.sccandong, 2) << c.name;
        EXPECT_EQ(FirstInk(*c.image), c.colour) << c.name;
    }
}

TEST_F(ZandrelTextTest, ChangeCachesRebuildOnlyWhatChanged) {
    BuildText();
    game.nvonglao->diemso = 500;
    game.muctieu = 0;
    game.nvonglao->dphao = 2;

    game.RefreshChangedHudText();
    EXPECT_EQ(game.scdiemtientrinh, "500/0");
    EXPECT_EQ(game.scsophao, 2);
    // Holding the old textures keeps them alive, so a new one cannot reuse their address and the
    // pointer comparisons below reliably tell a rebuilt image from a kept one.
    const Zandrel::TextureRef score = game.adiemtientrinh;
    const Zandrel::TextureRef sticks = game.asophaono;
    ASSERT_NE(score, nullptr);
    ASSERT_NE(sticks, nullptr);

    // Nothing changed since the last call, so the very same textures must remain.
    game.RefreshChangedHudText();
    EXPECT_EQ(game.adiemtientrinh, score);
    EXPECT_EQ(game.asophaono, sticks);

    // Only the score text changes, from "500/0" to "650/0", so the dynamite image must survive
    // this refresh.
    game.nvonglao->diemso = 650;
    game.RefreshChangedHudText();
    EXPECT_EQ(game.scdiemtientrinh, "650/0");
    EXPECT_NE(game.adiemtientrinh, score);
    EXPECT_EQ(game.asophaono, sticks);

    game.nvonglao->dphao = 1;
    game.RefreshChangedHudText();
    EXPECT_EQ(game.scsophao, 1);
    EXPECT_NE(game.asophaono, sticks);
    EXPECT_EQ(game.bokytu[5].scchuoi, "1");
}

TEST_F(ZandrelTextTest, ScoreImageIsDrawnAtItsWidthUpTo155) {
    struct Case {
        int pixels;
        int design;
    };
    // With no score image yet, the width is 0 rather than a read through a null pointer.
    EXPECT_EQ(game.ScoreGoalDrawWidth(), 0);
    // Widths of 156 and 200 are cut to 155, 155 is the limit itself, and 100 passes unchanged.
    for (const Case& c : {Case{200, 155}, Case{156, 155}, Case{155, 155}, Case{100, 100}}) {
        game.adiemtientrinh = std::make_shared<Texture>(c.pixels, 42);
        EXPECT_EQ(game.ScoreGoalDrawWidth(), c.design) << c.pixels;
    }
}

TEST_F(ZandrelTextTest, NapLaiAnhChuoiKyTuBeforeTheIntroHasEndedDoesNothing) {
    game.StartUp();
    // No renderers exist yet, so the call must return without composing an image or reporting a
    // backend error.
    game.NapLaiAnhChuoiKyTu();
    EXPECT_TRUE(game.bokytu.empty());
    EXPECT_EQ(game.achuphienban, nullptr);
    EXPECT_EQ(game.adiemtientrinh, nullptr);
    EXPECT_EQ(game.anhtdbtb, nullptr);
    EXPECT_EQ(game.dsanhbtb[0], nullptr);
    EXPECT_TRUE(fake.errors.empty());
}

TEST_F(ZandrelTextTest, NapLaiAnhChuoiKyTuRepeatsEveryComposedImageAndSkipsTheRest) {
    BuildText();
    game.VeAnhChuPhienBan();
    game.VeAnhDiemTienTrinh();
    // The dialog's title and body are composed directly through slots 12 and 13, so no dialog has
    // to be opened.
    game.anhtdbtb =
        game.bokytu[12].XuatAnhKyTu("Title", 0, 0, 1, 1, 1, 1, Rect{}, Color{}, Color{1, 1, 1, 1});
    game.anhndbtb = game.bokytu[13].XuatAnhKyTu("Body", 0, 0, 1, 1, 1, 1, Rect{}, Color{}, Color{1, 1, 1, 1});
    const Zandrel::TextureRef version = game.achuphienban;
    const Zandrel::TextureRef score = game.adiemtientrinh;
    const Zandrel::TextureRef title = game.anhtdbtb;

    game.NapLaiAnhChuoiKyTu();
    ASSERT_NE(game.achuphienban, nullptr);
    EXPECT_NE(game.achuphienban, version);
    EXPECT_EQ(game.achuphienban->width(), version->width());
    EXPECT_EQ(FirstInk(*game.achuphienban), kGold32);
    EXPECT_NE(game.adiemtientrinh, score);
    // The score's frame fits its text, so an equal width on a new texture shows that the text was
    // repeated at the same length.
    EXPECT_EQ(game.adiemtientrinh->width(), score->width());
    // Never composed: nothing to repeat, nothing made.
    EXPECT_EQ(game.anhcauhoithoai, nullptr);
    EXPECT_EQ(game.athoigianchoi, nullptr);
    // The dialog pair is repeated together and handed to the dialog's list.
    EXPECT_NE(game.anhtdbtb, title);
    // The list holds its own references, so without this handover it would go on showing the old
    // pair.
    EXPECT_EQ(game.dsanhbtb[0], game.anhtdbtb);
    EXPECT_EQ(game.dsanhbtb[1], game.anhndbtb);
}

}  // namespace
