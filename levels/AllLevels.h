#pragma once
// The base of every level: the scene clip, the sequence counter and its checkpoint table, the zone table, the
// puzzle step, the hint overlay steps, the hidden key and the whole lifecycle from the scene's construction to
// its teardown. The shell reaches a level only through START_HINT and destroy and hears it only through the
// WIN, LOOSE and TAKE_KEY events dispatched on the level object.
//
// A level class holds what is its own: fields, its zone table, its handlers, its checkpoint table and its stop
// symbols. Its constructor builds the scene (buildScene, which also starts the frame handler), arms the zones
// that are live at the start, and sets what else its start needs; its handlers and checkpoints end the level
// with endWith(AllEvents::WIN) or endWith(AllEvents::LOOSE).
#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // The counter values at which the level's checkpoints act, ascending (for tools and tests).
    std::vector<int> checkpointValues() const;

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
    using Tap = void (AllLevels::*)(platform::MouseEvent&);

    // The path of the scene clip itself in a zone table: its rows are the scene's own listeners (drags and
    // holds), which take no hand cursor.
    static constexpr std::string_view SCENE{};

    // One row of a level's zone table: a path of instance names from the scene ("z_her", "girl.z_girls"),
    // the handler, and the mouse event it answers. A zone is armed by the hand cursor and the listener and
    // disarmed by taking both away.
    struct Zone {
        enum class On { Press, Release, Move };

        template <class L>
        Zone(std::string_view zonePath, void (L::*tap)(platform::MouseEvent&), On event = On::Press)
            : path(zonePath), handler(static_cast<Tap>(tap)), on(event)
        {
        }

        std::string path;
        Tap handler;
        On on;
    };
    using Zones = std::vector<Zone>;

    // One row of a level's sequence table: the counter value after the frame's increment, and what happens.
    struct Checkpoint {
        int at;
        std::function<void()> act;
    };
    using Checkpoints = std::vector<Checkpoint>;

    // The level's tables, read once by buildScene. A level without zones or checkpoints keeps the empty default.
    virtual Zones zones() { return {}; }
    virtual Checkpoints checkpoints() { return {}; }

    // Step 3 of every constructor: _sprite becomes a new instance of the scene symbol and container adds it;
    // the tables are read and render1 starts listening for frames on the scene.
    void buildScene(platform::DisplayObjectContainer* container, std::string_view sceneSymbol);

    // Arms every row of the zone table with this path, or only the row with this handler (for a zone that
    // changes handler between steps). Arming an armed zone changes nothing.
    void arm(std::string_view path);
    void disarm(std::string_view path);
    template <class L>
    void arm(std::string_view path, void (L::*tap)(platform::MouseEvent&))
    {
        armRow(row(path, static_cast<Tap>(tap)));
    }
    template <class L>
    void disarm(std::string_view path, void (L::*tap)(platform::MouseEvent&))
    {
        disarmRow(row(path, static_cast<Tap>(tap)));
    }
    // Disarms every zone of the table; disarming a zone that is not armed changes nothing, so it may run in
    // any state. Levels with more to stop (a running drag) extend it and call this.
    virtual void DEL_LIS();

    // The one way a level ends: render1 stops listening for frames, then the outcome is dispatched, so no
    // checkpoint can raise a second outcome over the shell's next screen.
    void endWith(const char* outcome);

    // Once per frame while the level listens: below 1 the counter rests; otherwise it is advanced and the
    // checkpoint of the new value, if any, acts. Levels that keep a second counter extend it.
    virtual void render1(platform::Event& e);

    // The sound channels the level's teardown stops (the music is never stopped there: the shell's next
    // screen sets it).
    struct Channels {
        bool loop = false;    // the loop channel (Zvuki::GAME_DOP_CH)
        bool third = false;   // the third channel (Zvuki::DOP_CH_3)
    } channels;

    // The teardown in its fixed order: DEL_LIS, the hidden key, render1 off, the scene off its parent and
    // _sprite null, the level's channels stopped. A level with more to drop extends it and calls this last.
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
    // A descendant of the scene by a dotted path of instance names; SCENE is the scene itself.
    platform::DisplayObject& sceneChild(std::string_view path) const;

private:
    static const char* eventOf(Zone::On on);
    const Zone& row(std::string_view path, Tap handler) const;
    void armRow(const Zone& zone);
    void disarmRow(const Zone& zone);
    // What a constructor that failed halfway leaves behind: listeners of this object on a scene that stays on
    // its container. Taken away without raising, so the scene never calls into a destroyed level.
    void unhookQuietly() noexcept;

    Zones zones_;
    Checkpoints checkpoints_;   // ascending by value
    bool keyLevel_ = false;
};
