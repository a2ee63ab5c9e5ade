// The part of a backend that answers the game's input calls: this frame's
// presses and where the pointer is. The SDL, the browser and the test
// backends derive from it; each fills the presses from its own input at the
// start of a frame and clears them at its end.
#pragma once

#include "platform/FramePresses.h"
#include "platform/Platform.h"

class InputBackend : public PlatformBackend {
public:
    bool PointerPressed() override { return pressed_.pointer; }
    Point PointerPosition() override { return pointer_; }
    bool BackKeyPressed() override { return pressed_.back; }
    bool KeyPressed(KeyboardKey key) override { return pressed_.KeyDown(key); }
    bool PadButtonPressed(PadButton button) override { return pressed_.PadButtonDown(button); }

protected:
    // The pointer goes down at a screen pixel this frame.
    void PressPointer(Point at) {
        pressed_.PressPointer(at);
        pointer_ = at;
    }
    // Adds `presses` to this frame's and empties them; a pointer press in
    // them moves the pointer to where it went down.
    void TakePresses(FramePresses& presses) {
        if (presses.pointer) {
            PressPointer(presses.pointerAt);
        }
        pressed_.back = pressed_.back || presses.back;
        pressed_.keys |= presses.keys;
        pressed_.pad |= presses.pad;
        presses = {};
    }
    // Ends this frame's presses; the pointer stays where it is.
    void ClearPresses() { pressed_ = {}; }

    FramePresses pressed_;  // this frame's
    Point pointer_;         // screen pixels, origin bottom-left
};
