/*
 * Switches a window between its normal size and the whole display, by one of two routes chosen on
 * entry. With a window manager SDL's desktop fullscreen is used and SDL's window flag holds the
 * state; without one the window is moved and resized by hand, and covering_ with the saved
 * rectangle holds it. Leaving undoes whichever route was taken.
 */
#include "platform/backend/sdl/Fullscreen.h"

#include <SDL_syswm.h>

namespace platform::sdl {

bool windowManagerRuns(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // Asked for only if it exists: an atom nobody has created means no manager has announced
    // itself on this display.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // One window id is read from the root window; an absent property leaves items at 0, and one of
    // another type fails the type test.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

bool Fullscreen::on() const
{
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Fullscreen::enter()
{
    if (on()) return;
    if (windowManagerRuns(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect screen;
    // If the bounds cannot be read, nothing has been changed yet and the window stays as it was.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
    // The old place and size must be saved before the window is moved, as leave() restores them
    // from here.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
    covering_ = true;
}

void Fullscreen::leave()
{
    if (covering_) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_ = false;
        return;
    }
    if (on()) SDL_SetWindowFullscreen(window_, 0);
}

} // namespace platform::sdl
