/*
 * Talks to the X server directly where SDL leaves the job to a window manager. Both functions
 * first get the display and window through X11Handles; when the window is not on X11 they answer
 * true or do nothing, as the builds without SDL's X11 driver do.
 */
#include "platform/sdl/WindowPlacement.h"

#include <SDL.h>
#include <SDL_syswm.h>  // with X11 also the Xlib declarations

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace {

// The X display and window of `window`; false on other video systems.
bool X11Handles(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL fills the structure only when it carries the caller's SDL version.
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
           info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)

bool WindowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Handles(window, info)) {
        return true;
    }
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &remaining, &value);
    if (value != nullptr) {
        XFree(value);
    }
    // A missing property is still a Success, with type None and no items, so the type and count
    // decide.
    return status == Success && type == XA_WINDOW && items == 1;
}

void MoveWindowOnDisplay(SDL_Window* window, const SDL_Rect& place) {
    SDL_SysWMinfo info;
    // A zero size is an X protocol error, and a negative one would turn huge in the unsigned
    // casts.
    if (!X11Handles(window, info) || place.w <= 0 || place.h <= 0) {
        return;
    }
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, place.x, place.y,
                      static_cast<unsigned>(place.w), static_cast<unsigned>(place.h));
    XFlush(info.info.x11.display);
}

#else

bool WindowManagerRuns(SDL_Window*) {
    return true;
}

void MoveWindowOnDisplay(SDL_Window*, const SDL_Rect&) {}

#endif
