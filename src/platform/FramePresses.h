// The presses of one frame, or the ones gathered for the next frame: the
// pointer (with the screen pixel it went down at, origin bottom-left), the
// back key, the game's keys and the gamepad buttons. A backend keeps this
// frame's presses in one, and the presses waiting for the next frame (from
// the window between frames, or from a script) in others.
#pragma once

#include <bitset>
#include <cstddef>

#include "platform/Platform.h"

struct FramePresses {
    using KeySet = std::bitset<static_cast<std::size_t>(KeyboardKey::Count)>;
    using PadSet = std::bitset<static_cast<std::size_t>(PadButton::Count)>;

    bool pointer = false;
    Point pointerAt;  // where the pointer went down, when it did
    bool back = false;
    KeySet keys;
    PadSet pad;

    void PressPointer(Point at) {
        pointer = true;
        pointerAt = at;
    }
    void PressKey(KeyboardKey key) { keys.set(static_cast<std::size_t>(key)); }
    void PressPadButton(PadButton button) { pad.set(static_cast<std::size_t>(button)); }
    bool KeyDown(KeyboardKey key) const { return keys.test(static_cast<std::size_t>(key)); }
    bool PadButtonDown(PadButton button) const { return pad.test(static_cast<std::size_t>(button)); }
};
