/*
 * Turns SDL events into calls on the runtime and returns as an Action what the caller has to do
 * itself, such as resizing or redrawing. Presses are tested against the overlays first and reach
 * the game only where none is hit. Focus and the link panel share one active flag: the game is
 * activated only when the window has the focus and no link is open, and each change is sent once.
 */
#include "platform/backend/sdl/DesktopInput.h"

#include "platform/DrawList.h"
#include "platform/Extensions.h"
#include "platform/Runtime.h"

namespace platform::sdl {

bool DesktopInput::overControl(double stageX, double stageY) const
{
    // Climbs from the object hit towards the root, which is not tested itself because it has no
    // parent. Button mode is checked before the size, so a stage-wide object in button mode still
    // counts; any other stage-wide object ends the climb, and its ancestors are not asked.
    for (const DisplayObject* o = runtime_.hitTarget(stageX, stageY); o && o->parent(); o = o->parent()) {
        if (o->buttonMode) return true;
        if (coversStage(o->stageBounds())) return false;   // a backdrop, a scene or a layer: presses anywhere
        if (answersPresses(*o)) return true;
    }
    return false;
}

void DesktopInput::showLink(std::string url)
{
    link_ = std::move(url);
    // A second link while the first one shows replaces the address without deactivating the game
    // again.
    if (!active_) return;
    active_ = false;
    runtime_.deactivate();
}

void DesktopInput::closeLink()
{
    link_.clear();
    // Without the focus the game stays inactive; since the link is already cleared, the next focus
    // gain activates it.
    if (active_ || !focused_) return;
    active_ = true;
    runtime_.activate();
}

DesktopInput::Action DesktopInput::handle(const SDL_Event& event, const Viewport& window, const Overlays& overlays)
{
    switch (event.type) {
    case SDL_QUIT:
        return Action::Quit;

    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            // An open link has already deactivated the game, so losing the focus then sends
            // nothing.
            if (!active_) return Action::None;
            active_ = false;
            runtime_.deactivate();
            return Action::Redraw;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            if (active_ || !link_.empty()) return Action::None;   // the player is still "away" on the link
            active_ = true;
            runtime_.activate();
            return Action::Redraw;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Action::Resized;
        case SDL_WINDOWEVENT_EXPOSED:
            return Action::Redraw;
        default:
            return Action::None;
        }

    case SDL_KEYDOWN:
        // Holding F11 or F3 would otherwise toggle again with every repeat.
        if (event.key.repeat) return Action::None;
        if (event.key.keysym.sym == SDLK_F11) return Action::ToggleFullscreen;
        if (event.key.keysym.sym == SDLK_ESCAPE) return Action::LeaveFullscreen;
        if (event.key.keysym.sym == SDLK_F3) return Action::ToggleZones;
        return Action::None;

    case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT) return Action::None;
        const Point p = window.toStage(event.button.x, event.button.y);
        switch (overlays.hit(p.x, p.y)) {
        case Overlays::Hit::InterstitialClose:
            runtime_.admob().closeInterstitial();
            return Action::Redraw;
        case Overlays::Hit::LeaderboardClose:
            runtime_.gameCenter().leaderboardShown = false;
            return Action::Redraw;
        case Overlays::Hit::LinkClose:
            closeLink();
            return Action::Redraw;
        case Overlays::Hit::LinkOpen:
            // The link stays set and its panel open, so the caller can still read link().
            return Action::OpenLink;
        case Overlays::Hit::None:
            break;
        default:
            return Action::None;   // the panel or banner takes the press
        }
        // Set only once no overlay took the press, so a drag or release that began on a panel is
        // ignored below.
        pressed_ = true;
        runtime_.mouseDown(p.x, p.y);
        return Action::Redraw;
    }

    case SDL_MOUSEMOTION: {
        if (!pressed_) return Action::None;
        const Point p = window.toStage(event.motion.x, event.motion.y);
        // A move over an overlay is dropped but the press is kept, so the drag goes on once the
        // pointer is off it.
        if (overlays.hit(p.x, p.y) != Overlays::Hit::None) return Action::None;
        runtime_.mouseMove(p.x, p.y);
        return Action::Redraw;
    }

    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT || !pressed_) return Action::None;
        // Cleared before the overlay test: a release swallowed by a panel must still end the
        // press, or later hover moves would reach the game as a drag.
        pressed_ = false;
        const Point p = window.toStage(event.button.x, event.button.y);
        // A panel that opened during the press swallows the release; the game keeps whatever drag or hold
        // it had, as it would for a release it never saw on a device.
        if (overlays.hit(p.x, p.y) != Overlays::Hit::None) return Action::None;
        runtime_.mouseUp(p.x, p.y);
        return Action::Redraw;
    }

    default:
        return Action::None;
    }
}

} // namespace platform::sdl
