// The bitmap-text renderer: any text (the first bytes set the frame, the
// spacings, the alignment and the margins, any float included) composes a
// texture of at least one pixel, at the game's own font widths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "catalogue/FontTables.h"
#include "platform/fake/FakeBackend.h"
#include "widgets/TPBoChu.h"
#include "widgets/TestFonts.h"

namespace {

// Reads a value of type T from the front of `bytes`, or 0 when it is too short.
template <typename T>
T Take(std::string_view& bytes) {
    T value{};
    if (bytes.size() >= sizeof(T)) {
        std::memcpy(&value, bytes.data(), sizeof(T));
        bytes.remove_prefix(sizeof(T));
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeBackend backend;
    static MChuoiKyTuAnh renderer = TPBoChu::MakeRenderer(testfonts::WhiteBoxes(kRongBkt0, 24),
                                                          std::span<const int, kGlyphCount>(kRongBkt0));
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Frames and spacings come from the game's own code: held to what a layout may ask.
    const int frameWidth = Take<std::int16_t>(bytes) % 1024;
    const int frameHeight = Take<std::int16_t>(bytes) % 1024;
    const int letterSpacing = Take<std::int8_t>(bytes) % 16;
    const int lineSpacing = Take<std::int8_t>(bytes) % 16;
    const int alignment = Take<std::uint8_t>(bytes) % 4;
    const int block = Take<std::uint8_t>(bytes) % 3;
    // Margins pass as they are when not finite (the renderer must refuse
    // those), else within 64 pixels, so that the fuzzer spends its time on
    // the layout rather than on filling huge textures.
    const auto margin = [&bytes] {
        const float value = Take<float>(bytes);
        return std::isfinite(value) ? std::fmod(value, 64.0f) : value;
    };
    const Rect margins{margin(), margin(), margin(), margin()};
    const auto texture = renderer.XuatAnhKyTu(bytes, frameWidth, frameHeight, letterSpacing, lineSpacing,
                                              alignment, block, margins, {0, 0, 0, 0}, {1, 0.86f, 0.43f, 1});
    if (texture == nullptr || texture->width() < 1 || texture->height() < 1) {
        std::abort();
    }
    return 0;
}
