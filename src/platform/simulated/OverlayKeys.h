// The keys of the stand-in services' full-screen content, as the game reads
// the same keys: the back key (Escape, Backspace, the gamepad's B), a press
// (Enter, Space, A, Start) and the arrows (the keyboard's and the gamepad's
// directional pad). Read by the ads and the consent form in their overlay
// input, once per frame.
#pragma once

#include "platform/Platform.h"

inline bool OverlayBackPressed() {
    return BackKeyPressed() || PadButtonPressed(PadButton::B);
}

inline bool OverlayPressPressed() {
    return KeyPressed(KeyboardKey::Enter) || KeyPressed(KeyboardKey::Space) ||
           PadButtonPressed(PadButton::A) || PadButtonPressed(PadButton::Start);
}

// -1 for left, +1 for right, 0 for neither; `any` tells whether any arrow went down.
inline int OverlayArrowAcross(bool& any) {
    const bool left = KeyPressed(KeyboardKey::Left) || PadButtonPressed(PadButton::Left);
    const bool right = KeyPressed(KeyboardKey::Right) || PadButtonPressed(PadButton::Right);
    any = left || right || KeyPressed(KeyboardKey::Up) || PadButtonPressed(PadButton::Up) ||
          KeyPressed(KeyboardKey::Down) || PadButtonPressed(PadButton::Down);
    return right ? 1 : left ? -1 : 0;
}
