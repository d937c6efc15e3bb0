#pragma once
// F11 and Esc. Under a window manager the window asks it to cover the screen. Without one nobody would: SDL
// would believe in a size the window never took and the picture would be drawn for it, cropped. So without a
// manager the window resizes itself over the screen and back, which X grants at once.
#include <SDL.h>

namespace platform::sdl {

class Fullscreen {
public:
    explicit Fullscreen(SDL_Window* window) : window_(window) {}

    void toggle() { on() ? leave() : enter(); }
    void enter();
    void leave();
    bool on() const;

private:
    SDL_Window* window_;
    bool covering_ = false;   // the window covers the screen by its own size (no window manager)
    SDL_Rect windowed_{};
};

// Whether a window manager looks after the window: false on an X display where none runs (no
// _NET_SUPPORTING_WM_CHECK window); true elsewhere, where SDL's own fullscreen works.
bool windowManagerRuns(SDL_Window* window);

} // namespace platform::sdl
