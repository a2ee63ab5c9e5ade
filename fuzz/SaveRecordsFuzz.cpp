// The two save records as the store holds them: the input split at its first
// NUL byte into the saved game and the settings. Reading them gives a game
// that play can go on from: a level and a dynamite count within their
// bounds, no negative or non-finite money, goal or high score, a volume in
// 0..1 and one of the two languages.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/fake/FakeBackend.h"
#include "shell/Zandrel.h"

namespace {

bool Amount(double value) {
    return std::isfinite(value) && value >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeBackend backend;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    Zandrel game;
    backend.prefs.clear();
    backend.prefs[game.tepluutrochoi] = std::string(input.substr(0, split));
    backend.prefs[game.tepluucaidat] =
        split == std::string_view::npos ? std::string() : std::string(input.substr(split + 1));
    game.LayDuLieuLuu();
    backend.errors.clear();
    if (game.manchoi < 1 || game.sophaoluu < 0 || game.sophaoluu > NhanVat::kMostSticks ||
        !Amount(game.diemsoluu) || !Amount(game.muctieu) || !Amount(game.diemkyluc) ||
        !(game.kichthuocam >= 0 && game.kichthuocam <= 1) ||
        (game.ngonngu != "english" && game.ngonngu != "tiengviet")) {
        std::abort();
    }
    return 0;
}
