// What the main loop asks of a service that shows content of its own over
// the game: an ad service's banner strip and full-screen ads, a consent
// service's form. On a phone the system draws such content and suspends the
// game while it covers the screen; here the main loop does the same by
// asking the installed services each frame.
#pragma once

class ServiceOverlay {
public:
    virtual ~ServiceOverlay() = default;

    // Whether full-screen content covers the game: while it does, the
    // screens' input, activity and drawing wait.
    virtual bool CoversGame() const { return false; }
    // Once per rendered frame, before the game's input: the content takes
    // the pointer, the back key and the other keys while it covers the game.
    virtual void OverlayInput() {}
    // After the game's drawing (or instead of it while covered).
    virtual void DrawOverlay() {}
};
