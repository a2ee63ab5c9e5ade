// Placing a window on an X display that has no window manager. SDL asks the
// window manager to make a window fullscreen and to give it back its size
// afterwards; without one nobody does, so the window keeps its old size
// while SDL (and the frame drawn from its sizes) takes the display's, and
// the picture is cropped. Used by the SDL backend when it opens a window
// fullscreen and at every fullscreen switch.
#pragma once

#include <SDL_rect.h>

struct SDL_Window;

// False only on an X display where no window manager runs (one that follows
// the desktop conventions names itself on the root window, which is what SDL
// asks too); on other video systems the window manager is taken to be there.
bool WindowManagerRuns(SDL_Window* window);

// Moves and resizes the X window of `window` to `place` (display pixels)
// without telling SDL, for a fullscreen window whose size SDL already holds
// as the display's. Does nothing on other video systems.
void MoveWindowOnDisplay(SDL_Window* window, const SDL_Rect& place);
