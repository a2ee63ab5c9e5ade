// The keys every page reads the same way, the game's pages and the stand-in
// services' full-screen content alike: the arrows (the keyboard's and the
// gamepad's directional pad) and the press keys (Enter, Space, the gamepad's
// A). Read once per frame by whoever takes the frame's keys.
#pragma once

#include "platform/Platform.h"

// The arrows that went down this frame, keyboard or directional pad.
struct ArrowPresses {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    bool Any() const { return left || right || up || down; }
};

inline ArrowPresses ArrowsPressed() {
    return {KeyPressed(KeyboardKey::Left) || PadButtonPressed(PadButton::Left),
            KeyPressed(KeyboardKey::Right) || PadButtonPressed(PadButton::Right),
            KeyPressed(KeyboardKey::Up) || PadButtonPressed(PadButton::Up),
            KeyPressed(KeyboardKey::Down) || PadButtonPressed(PadButton::Down)};
}

// Enter, Space or the gamepad's A went down this frame.
inline bool PressKeyPressed() {
    return KeyPressed(KeyboardKey::Enter) || KeyPressed(KeyboardKey::Space) || PadButtonPressed(PadButton::A);
}
