// Texts of every font drawn by the real backend on a 1920 x 1440 screen (three
// pixels per design unit) with the fonts read at density 1 and at density 3,
// written to <build>/text-samples/screen.png and screen@3x.png for a person to
// compare: the same layout, sharp letters at 3x. Skipped when the fonts are
// not baked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/FontTables.h"
#include "platform/Density.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "widgets/MChuoiKyTuAnh.h"
#include "widgets/TPBoChu.h"
#include "widgets/TestFonts.h"
#include "widgets/TextColours.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1440;

struct Line {
    std::string_view text;
    int font;  // entry of kFontWidths
    Color colour;
};
constexpr Line kLines[] = {
    {"Are you sure you want to exit? Bạn có muốn thoát trò chơi này?", 0, kTextWhite},
    {"ĐIỂM KỶ LỤC: 12,500 - Tiếng Việt ắ ằ ẳ ẵ ặ ế ề ể ễ ệ", 1, kTextWhite},
    {"Gold 1000/1000", 1, kTextGold},
    {"Bạn không đủ tiền! Quả trứng ỷ lại.", 2, kTextWhite},
    {"MỤC TIÊU 650", 3, kTextGreen},
    {"999/1000", 3, kTextRed},
};

// The frame as it stands after drawing every line at its design place.
std::shared_ptr<Texture> DrawLines(int density) {
    SdlBackend backend;
    PlatformBackend* previous = InstallBackend(&backend);
    SdlBackendOptions options;
    options.headless = true;
    options.width = kScreenWidth;
    options.height = kScreenHeight;
    options.density = density;
    options.assetsDir = ZANDREL_ASSETS_DIR;
    const TempFolder data;
    options.dataDir = data.path;
    std::string error;
    EXPECT_TRUE(backend.Open(options, error)) << error;
    const float scale = static_cast<float>(kScreenWidth) / kDesignWidth;
    backend.BeginFrame();
    backend.BeginDraw();
    int y = 10;
    for (const Line& line : kLines) {
        const FontWidthEntry& font = kFontWidths[static_cast<std::size_t>(line.font)];
        MChuoiKyTuAnh renderer = TPBoChu::MakeRenderer(testfonts::LoadFont(font.name), *font.widths);
        const auto text =
            renderer.XuatAnhKyTu(line.text, 620, 0, 1, 1, 1, 1, Rect{}, kTextGround, line.colour);
        EXPECT_EQ(text->density, density) << line.text;
        DrawTexture(
            {10 * scale, static_cast<float>(y) * scale, static_cast<float>(text->designWidth()) * scale,
             static_cast<float>(text->designHeight()) * scale},
            text);
        y += text->designHeight() + 6;
    }
    backend.EndDraw();
    std::shared_ptr<Texture> frame = backend.CaptureFrame();
    backend.Close();
    InstallBackend(previous);
    return frame;
}

TEST(TextOnScreenTest, DrawsTheSameLayoutAtDensityOneAndThree) {
    if (!testfonts::BakedFontsPresent(ZANDREL_ASSETS_DIR)) {
        GTEST_SKIP() << "the baked fonts are not under " << ZANDREL_ASSETS_DIR;
    }
    const std::string folder = std::string(ZANDREL_BINARY_DIR) + "/text-samples";
    std::filesystem::create_directories(folder);
    const auto one = DrawLines(1);
    const auto three = DrawLines(3);
    EXPECT_TRUE(SavePngFile(*one, DensityFileName(folder + "/screen", 1, ".png")));
    EXPECT_TRUE(SavePngFile(*three, DensityFileName(folder + "/screen", 3, ".png")));
    // The same rows hold ink at both densities: the lines sit at the same
    // places, one design unit being three pixels either way.
    const auto inkRows = [](const Texture& frame) {
        std::vector<bool> rows(static_cast<std::size_t>(frame.height() / 3));
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const Color32 p = frame.GetPixel32(x, y);
                if (p.r > 128 || p.g > 128) {
                    rows[static_cast<std::size_t>(y / 3)] = true;
                    break;
                }
            }
        }
        return rows;
    };
    const std::vector<bool> rowsOne = inkRows(*one);
    const std::vector<bool> rowsThree = inkRows(*three);
    int differing = 0;
    for (std::size_t unit = 0; unit < rowsOne.size(); ++unit) {
        differing += rowsOne[unit] != rowsThree[unit];
    }
    EXPECT_LE(differing, 2 * static_cast<int>(std::size(kLines)));  // a filtered edge row per line at most
    EXPECT_TRUE(std::find(rowsThree.begin(), rowsThree.end(), true) != rowsThree.end());
}

}  // namespace
