#pragma once
// The base of every level: the scene clip, the sequence counter, the puzzle step, the hint overlay steps, the
// hidden key and the entry point of teardown. The shell reaches a level only through START_HINT and destroy
// and hears it only through the WIN, LOOSE and TAKE_KEY events dispatched on the level object.
#include "platform/Platform.h"

#include <memory>
#include <string_view>

class AllLevels : public platform::EventDispatcher {
public:
    // Sets nothing: a level may assign its fields before or after this runs with the same result.
    AllLevels();
    ~AllLevels() override;

    // Called by the shell once, when it drops the level, in any state (idle, mid-sequence, after the outcome).
    void destroy();
    // The shell's hint request, made after it has set the hint lock: shows the step recorded in HINT.
    void START_HINT();
    // MOUSE_DOWN handler of z_duck: takes the level's hidden key. Live until teardown, also mid-sequence and
    // after the outcome.
    void TakeKey(platform::MouseEvent& e);

    // The level's scene clip; null after teardown.
    std::shared_ptr<platform::MovieClip> _sprite;
    int r1 = 0;
    // Sequence counter: 0 idle; while it is 1 or more render1 advances it once per frame and acts at fixed
    // values after the increment.
    int otchet = 0;
    int SOST = 0;
    // The step the next hint request shows; -1 once hints are hidden and locked for a closing sequence.
    int HINT = 0;
    // Levels that show hints on their own arrangement of clips set this; the base hint step then does nothing.
    bool HINT_PEREDELAN = false;
    int _keyNumber = 0;

protected:
    // Every level overrides this (DEL_LIS, DESTROY_KEYS, render1 off, scene off its parent, _sprite null,
    // channels stopped) and calls the base last.
    virtual void cleanUpBeforeRemoving();
    // (HINT, HINT, 1) from START_HINT; (-1, k, 2) a step reached; (-1, -1, 3) a closing sequence; (k, k, 1)
    // switches a shown hint to step k.
    virtual void HINTS_FUNCITON(int frameOffset, int step, int mode);
    // Mode 3 sets the hint lock, mode 2 clears it, any other mode leaves it.
    void HINTS_OVER(int mode);
    // Last step of a key level's constructor: arms z_duck, or shows the key found when it already is.
    void KEYS_START(int n);
    void DESTROY_KEYS();

    // The scene clip as the runtime reaches it: a null _sprite raises NullReferenceError instead of crashing.
    platform::MovieClip& sprite() const { return platform::deref(_sprite, "_sprite"); }
    // Steps 4 and 5 of every clean-up: the scene leaves its parent, then _sprite becomes null. A scene that
    // is already off the display list raises NullReferenceError, as removing it from a null parent would.
    void detachScene();
    // Step 3 of every constructor: _sprite becomes a new instance of the scene symbol and container adds it.
    void buildScene(platform::DisplayObjectContainer* container, std::string_view sceneSymbol);

    // A tap zone of the scene is armed by the hand cursor and a MOUSE_DOWN listener, and disarmed by
    // taking both away; disarming a zone that is not armed changes nothing.
    template <class L>
    void armZone(std::string_view zone, void (L::*handler)(platform::MouseEvent&))
    {
        auto& z = sprite().child(zone);
        z.buttonMode = true;
        z.addEventListener(platform::MouseEvent::MOUSE_DOWN, static_cast<L*>(this), handler);
    }
    template <class L>
    void disarmZone(std::string_view zone, void (L::*handler)(platform::MouseEvent&))
    {
        auto& z = sprite().child(zone);
        z.buttonMode = false;
        z.removeEventListener(platform::MouseEvent::MOUSE_DOWN, static_cast<L*>(this), handler);
    }
};
