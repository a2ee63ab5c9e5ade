// Small null-safe operations on the controller's buttons, shared by the page
// slices: a button not built yet (its loader has not run, or its image is
// missing) is simply skipped.
#pragma once

#include <memory>
#include <string>

#include "widgets/HinhAnh.h"

using PageButton = std::unique_ptr<HinhAnh>;

// The taps a menu or back button needs: it fires on the first.
inline constexpr int kOneTapFires = 1;

// Whether a counted button holds exactly one tap: selected, or blinking
// towards its report.
inline bool InBlink(const PageButton& button) {
    return button != nullptr && button->slchon == 1;
}

// Back to idle: no tap counted and the blink at its start.
inline void ReturnToIdle(const PageButton& button) {
    if (button != nullptr) {
        button->slchon = 0;
        button->nhapnhay = 0;
    }
}

// Whether `button` wrote its name into the choice slot: the names are the
// buttons' own, as the loaders gave them.
inline bool Reported(const std::string& luachon, const PageButton& button) {
    return button != nullptr && luachon == button->tenhinhanh;
}

inline void DrawPlain(const PageButton& button) {
    if (button != nullptr) {
        button->HienThiThuong();
    }
}

inline void DrawBlinking(const PageButton& button) {
    if (button != nullptr) {
        button->HienThiNhapNhay();
    }
}
