#pragma once
// The desktop's input as the runtime's: a left button pressed, dragged and released is a touch
// (MOUSE_DOWN, MOUSE_MOVE, MOUSE_UP in stage units); hover moves are dropped; focus changes are
// DEACTIVATE and ACTIVATE on the stage; presses on a shown ad, leaderboard or link panel go to that panel
// instead. A link the game opens leaves the game as it would on the device: the game is deactivated while
// the link's panel shows and activated when the player closes it.
#include "platform/backend/sdl/Overlays.h"
#include "platform/backend/sdl/Viewport.h"

#include <SDL.h>

#include <string>

namespace platform {
class Runtime;
}

namespace platform::sdl {

class DesktopInput {
public:
    explicit DesktopInput(Runtime& runtime) : runtime_(runtime) {}

    enum class Action { None, Quit, ToggleFullscreen, LeaveFullscreen, ToggleZones, Resized, Redraw, OpenLink };

    // Handles one event. `window` maps window coordinates (the ones mouse events carry, which are not
    // pixels on HiDPI screens) to the stage. Overlays are closed through the runtime's extension state.
    Action handle(const SDL_Event& event, const Viewport& window, const Overlays& overlays);

    // Whether a press at that stage point reaches a control that answers it, so the pointer shows the hand: the
    // object pressed has a press or release listener that answers now (one whose condition, if it has one,
    // holds), or an ancestor of it does that is a control of its own (neither a full-stage backdrop nor a
    // layer or scene that spans the stage), or one of them is in button mode. A scene's background listens
    // for presses anywhere; that makes no hand over what it does not answer.
    bool overControl(double stageX, double stageY) const;

    bool pressed() const { return pressed_; }
    bool active() const { return active_; }

    // The game opened a link: its panel shows and the game is deactivated (once, if it was active). Call it
    // between ticks, never from inside the game's own handler. OpenLink from handle() asks the caller to hand
    // link() to the desktop's browser; LinkClose closes the panel and activates the game when the window has
    // the focus (else regaining the focus does).
    void showLink(std::string url);
    const std::string& link() const { return link_; }

private:
    void closeLink();

    Runtime& runtime_;
    std::string link_;
    bool focused_ = true;
    bool pressed_ = false;   // a press went to the game and has not been released
    // The game starts active and is told only about changes, so gaining focus at launch sends nothing.
    bool active_ = true;
};

} // namespace platform::sdl
