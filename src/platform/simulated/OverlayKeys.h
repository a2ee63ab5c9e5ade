// The keys of the stand-in services' full-screen content, as the game reads
// the same keys: the back key (Escape, Backspace, the gamepad's B), a press
// (Enter, Space, A, Start) and the arrows (the keyboard's and the gamepad's
// directional pad). Read by the ads and the consent form in their overlay
// input, once per frame.
#pragma once

#include "platform/NavigationKeys.h"
#include "platform/Platform.h"

inline bool OverlayBackPressed() {
    return BackKeyPressed() || PadButtonPressed(PadButton::B);
}

inline bool OverlayPressPressed() {
    return PressKeyPressed() || PadButtonPressed(PadButton::Start);
}

// -1 for left, +1 for right, 0 for neither; `any` tells whether any arrow went down.
inline int OverlayArrowAcross(bool& any) {
    const ArrowPresses arrows = ArrowsPressed();
    any = arrows.Any();
    return arrows.right ? 1 : arrows.left ? -1 : 0;
}
