// Real texts composed from the baked fonts, written as PNG files into
// <build>/text-samples/ for a person to look at: English and Vietnamese in
// every font, a wrapped paragraph, an overflow with its dots, recoloured
// texts and the notice-board layout. Skipped when the fonts are not baked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/FontTables.h"
#include "platform/Density.h"
#include "platform/fake/FakeBackend.h"
#include "platform/sdl/PngFile.h"
#include "widgets/MChuoiKyTuAnh.h"
#include "widgets/TPBoChu.h"
#include "widgets/TestFonts.h"
#include "widgets/TextColours.h"

namespace {

constexpr std::string_view kEnglish =
    "The quick brown fox jumps over the lazy dog! 0123456789 (a+b=c) <50%> ?";
constexpr std::string_view kVietnamese =
    "Tiếng Việt: Đặng Thị Ngọc Ánh ưỡn ngực, quả trứng ỷ lại; ĐIỂM KỶ LỤC!";
constexpr std::string_view kAccents =
    "ắ ằ ẳ ẵ ặ ấ ầ ẩ ẫ ậ ế ề ể ễ ệ ố ồ ổ ỗ ộ ớ ờ ở ỡ ợ ứ ừ ử ữ ự ý ỳ ỷ ỹ ỵ Ắ Ằ Ẳ Ẵ Ặ Ấ Ầ Ẩ Ẫ Ậ Ế Ề Ể Ễ Ệ";
constexpr std::string_view kParagraph =
    "Bạn cần trang bị những gì? Hoa may mắn làm tăng giá trị của túi bí mật, nước rửa vàng làm vàng "
    "sáng hơn và sách sưu tập trả thưởng cho mỗi bộ đá quý. Good luck!";

// The texture laid over an opaque ground (alpha blending), so that the
// sample shows what the game would show over a dark picture.
Texture OnGround(const Texture& text, Color32 ground) {
    Texture result(text.width(), text.height());
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            const Color32 p = text.GetPixel32(x, y);
            const auto mix = [&](std::uint8_t over, std::uint8_t under) {
                return static_cast<std::uint8_t>((over * p.a + under * (255 - p.a) + 127) / 255);
            };
            result.SetPixel32(x, y, {mix(p.r, ground.r), mix(p.g, ground.g), mix(p.b, ground.b), 255});
        }
    }
    return result;
}

// Run at each picture density: the samples of density d are written with
// "@dx" after their name, for comparing the lettering side by side.
class TextSamplesTest : public ::testing::TestWithParam<int> {
protected:
    FakeBackend fake;
    std::string outputDir = std::string(ZANDREL_BINARY_DIR) + "/text-samples";

    void SetUp() override {
        if (!testfonts::BakedFontsPresent(ZANDREL_ASSETS_DIR)) {
            GTEST_SKIP() << "the baked fonts are not under " << ZANDREL_ASSETS_DIR;
        }
        fake.UseAssetsDir(ZANDREL_ASSETS_DIR, LoadPngFile);
        fake.density = GetParam();
        std::filesystem::create_directories(outputDir);
    }

    MChuoiKyTuAnh Font(const FontWidthEntry& font) {
        return TPBoChu::MakeRenderer(testfonts::LoadFont(font.name), *font.widths);
    }

    void Save(const Texture& texture, const std::string& name, Color32 ground = {40, 52, 84, 255}) {
        const Texture shown = OnGround(texture, ground);
        const std::string file = DensityFileName(outputDir + "/" + name, GetParam(), ".png");
        EXPECT_TRUE(SavePngFile(shown, file)) << file;
    }
};

TEST_P(TextSamplesTest, BakedGlyphsShareTheirFontsHeightAndFitTheirAdvance) {
    for (const FontWidthEntry& font : kFontWidths) {
        const std::vector<std::shared_ptr<Texture>> images = testfonts::LoadFont(font.name);
        ASSERT_NE(images[0], nullptr) << font.name;
        for (int k = 0; k < kGlyphCount; ++k) {
            ASSERT_NE(images[k], nullptr) << font.name << " " << k;
            EXPECT_EQ(images[k]->density, GetParam()) << font.name << " " << kGlyphValues[k];
            EXPECT_EQ(images[k]->height(), images[0]->height()) << font.name << " " << kGlyphValues[k];
            EXPECT_LE(images[k]->designWidth(), (*font.widths)[k] + 1) << font.name << " " << kGlyphValues[k];
        }
    }
}

TEST_P(TextSamplesTest, ComposesSamplesInEveryFont) {
    for (const FontWidthEntry& font : kFontWidths) {
        MChuoiKyTuAnh renderer = Font(font);
        const std::string name(font.name);
        struct Sample {
            const char* suffix;
            std::string_view text;
        };
        for (const Sample& sample :
             {Sample{"english", kEnglish}, Sample{"vietnamese", kVietnamese}, Sample{"accents", kAccents}}) {
            const auto texture =
                renderer.XuatAnhKyTu(sample.text, 0, 0, 1, 1, 1, 1, Rect{}, kTextGround, kTextWhite);
            EXPECT_FALSE(renderer.TranKhung()) << name << " " << sample.suffix;
            // Whole lines: the 640-pixel working frame wraps the longer ones.
            EXPECT_EQ((texture->designHeight() - 1) % (renderer.dodaikytu + 1), 0)
                << name << " " << sample.suffix;
            Save(*texture, name + "-" + sample.suffix);
        }
    }
}

TEST_P(TextSamplesTest, ComposesWrappedOverflowingRecolouredAndNoticeTexts) {
    MChuoiKyTuAnh body = Font(kFontWidths[0]);  // BKTTahomaS20None, the dialog body
    const auto paragraph = body.XuatAnhKyTu(kParagraph, 300, 0, 1, 1, 1, 1, Rect{}, kTextGround, kTextWhite);
    EXPECT_FALSE(body.TranKhung());
    EXPECT_GT(paragraph->designHeight(), 3 * body.dodaikytu);
    Save(*paragraph, "wrapped-paragraph");
    // The dialog body: black on the board's paper.
    const auto dialogBody = body.XuatAnhKyTu(kParagraph, 300, 0, 1, 1, 1, 1, Rect{}, kTextGround, kTextBlack);
    Save(*dialogBody, "dialog-body", {250, 238, 214, 255});

    MChuoiKyTuAnh speech = Font(kFontWidths[2]);  // BKTTahomaS30None, the shopkeeper
    const auto overflow = speech.XuatAnhKyTu("Bạn không đủ tiền! Hãy xem quảng cáo để nhận thêm tiền thưởng.",
                                             300, 31, 1, 1, 1, 1, Rect{}, kTextGround, kTextWhite);
    EXPECT_TRUE(speech.TranKhung());
    Save(*overflow, "overflow-dots");

    MChuoiKyTuAnh hud = Font(kFontWidths[3]);  // BKTTahomaS40Black, score and notice board
    Save(*hud.XuatAnhKyTu("1000/1000", 0, 0, 1, 1, 1, 1, Rect{}, kTextGround, kTextGold), "recoloured-gold");
    Save(*hud.XuatAnhKyTu("999/1000", 0, 0, 1, 1, 1, 1, Rect{}, kTextGround, kTextGreen), "recoloured-green");
    Save(*hud.XuatAnhKyTu("MỤC TIÊU|650/1000", 500, 166, 1, 1, 2, 2, Rect{}, kTextGround, kTextWhite),
         "notice-board");

    MChuoiKyTuAnh small = Font(kFontWidths[1]);  // BKTTahomaS24Black, the HUD counts
    Save(*small.XuatAnhKyTu("Brisquen 1.0.1.1", 300, 30, 1, 1, 3, 2, Rect{}, kTextGround, kTextGold),
         "version-line");
    Save(*small.XuatAnhKyTu("10", 30, 30, 1, 1, 2, 2, Rect{}, kTextGround, kTextRed), "seconds-red");
}

INSTANTIATE_TEST_SUITE_P(EveryDensity, TextSamplesTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Density" + std::to_string(info.param);
                         });

}  // namespace
