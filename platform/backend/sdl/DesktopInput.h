#pragma once
// The desktop's input as the runtime's: a left button pressed, dragged and released is a touch
// (MOUSE_DOWN, MOUSE_MOVE, MOUSE_UP in stage units); hover moves are dropped; focus changes are
// DEACTIVATE and ACTIVATE on the stage; presses on a shown ad or leaderboard go to that panel instead.
#include "platform/backend/sdl/Overlays.h"
#include "platform/backend/sdl/Viewport.h"

#include <SDL.h>

namespace platform {
class Runtime;
}

namespace platform::sdl {

class DesktopInput {
public:
    explicit DesktopInput(Runtime& runtime) : runtime_(runtime) {}

    enum class Action { None, Quit, ToggleFullscreen, LeaveFullscreen, Resized, Redraw };

    // Handles one event. `window` maps window coordinates (the ones mouse events carry, which are not
    // pixels on HiDPI screens) to the stage. Overlays are closed through the runtime's extension state.
    Action handle(const SDL_Event& event, const Viewport& window, const Overlays& overlays);

    // Whether the pointer at that stage point is over an object in button mode (or inside one).
    bool overButton(double stageX, double stageY) const;

    bool pressed() const { return pressed_; }
    bool active() const { return active_; }

private:
    Runtime& runtime_;
    bool pressed_ = false;   // a press went to the game and has not been released
    // The game starts active and is told only about changes, so gaining focus at launch sends nothing.
    bool active_ = true;
};

} // namespace platform::sdl
