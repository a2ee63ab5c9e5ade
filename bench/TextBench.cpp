// Composition of three real texts by the bitmap-text renderer. The counter
// "allocs" is the number of heap allocations per composition (the new texture
// and its pixels; nothing per glyph).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "catalogue/FontTables.h"
#include "platform/fake/FakeBackend.h"
#include "platform/sdl/PngFile.h"
#include "widgets/MChuoiKyTuAnh.h"
#include "widgets/TPBoChu.h"
#include "widgets/TestFonts.h"
#include "widgets/TextColours.h"
#include "widgets/TextRequest.h"

namespace {

// Font `index` of kFontWidths: the baked glyphs when present, else white
// boxes of the table's widths at the font's height.
MChuoiKyTuAnh Font(std::size_t index, int height) {
    const FontWidthEntry& font = kFontWidths[index];
    if (testfonts::BakedFontsPresent(ZANDREL_ASSETS_DIR)) {
        return TPBoChu::MakeRenderer(testfonts::LoadFont(font.name), *font.widths);
    }
    return TPBoChu::MakeRenderer(testfonts::WhiteBoxes(*font.widths, height), *font.widths);
}

void Compose(benchmark::State& state, MChuoiKyTuAnh& renderer, std::string_view text, int width, int height,
             int canle, int candong, const Color& colour) {
    const TextRequest request{width, height, canle, candong};
    ComposeText(renderer, text, request, colour);  // warms the buffers
    const allocationcounter::Scope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeText(renderer, text, request, colour));
    }
    state.counters["allocs"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["baked"] = testfonts::BakedFontsPresent(ZANDREL_ASSETS_DIR) ? 1 : 0;
}

void ScoreText(benchmark::State& state) {
    FakeBackend fake;
    fake.UseAssetsDir(ZANDREL_ASSETS_DIR, LoadPngFile);
    MChuoiKyTuAnh renderer = Font(3, 40);  // BKTTahomaS40Black
    Compose(state, renderer, "1250/1000", 0, 0, 1, 1, kTextGold);
}

void NoticeBoard(benchmark::State& state) {
    FakeBackend fake;
    fake.UseAssetsDir(ZANDREL_ASSETS_DIR, LoadPngFile);
    MChuoiKyTuAnh renderer = Font(3, 40);  // BKTTahomaS40Black
    Compose(state, renderer, "MỤC TIÊU|1250/1000", 500, 166, 2, 2, kTextWhite);
}

void DialogBody(benchmark::State& state) {
    FakeBackend fake;
    fake.UseAssetsDir(ZANDREL_ASSETS_DIR, LoadPngFile);
    MChuoiKyTuAnh renderer = Font(0, 20);  // BKTTahomaS20None
    Compose(
        state, renderer,
        "Bạn có muốn lưu trò chơi và thoát không? Những vật phẩm đã mua sẽ được giữ lại cho màn chơi sau.",
        280, 0, 1, 1, kTextBlack);
}

}  // namespace

BENCHMARK(ScoreText)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NoticeBoard)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(DialogBody)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
