#pragma once
// The base of every level: the scene clip, the sequence counter and its checkpoint table, the zone table, the
// puzzle step, the hint overlay steps, the hidden key and the whole lifecycle from the scene's construction to
// its teardown. The shell reaches a level only through START_HINT and destroy and hears it only through the
// WIN, LOOSE and TAKE_KEY events dispatched on the level object.
//
// A level class holds what is its own: fields, its zone table (which rows are live at the start, which answer
// only at rest), its handlers, its checkpoint and counter tables and its stop symbols. Its constructor builds
// the scene (buildScene, which also starts the frame handler and arms the rows live at the start) and sets
// what else its start needs; a handler that starts the closing sequence calls startClosing, and handlers and
// checkpoints end the level with endWith(AllEvents::WIN) or endWith(AllEvents::LOOSE).
#include "core/Checkpoints.h"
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

    // What a hint call does to the hint lock.
    enum class HintMode : int {
        SHOW_STEP = 1,      // (HINT, HINT) from START_HINT, or (k, k) switching a shown hint to step k: lock kept
        STEP_REACHED = 2,   // (-1, k): the next request shows step k; the lock is cleared
        CLOSING = 3,        // (-1, -1): hints hidden and locked for a closing sequence
    };
    using enum HintMode;

    // The rows of a level's tables (public so tools and tests can read the tables a level was built with).
    using Tap = void (AllLevels::*)(platform::MouseEvent&);

    // The path of the scene clip itself in a zone table: its rows are the scene's own listeners (drags and
    // holds), which take no hand cursor.
    static constexpr std::string_view SCENE{};

    // One row of a level's zone table: a path of instance names from the scene ("z_her", "girl.z_girls"),
    // the handler, the mouse event it answers, and how it lives:
    //   Live::AtStart  the scene is built with the row armed (otherwise a handler or checkpoint arms it);
    //   Live::AtRest   the handler runs only while the counter rests (otchet == 0): a tap during a sequence
    //                  does nothing, except within the row's `During` stretch, if it has one (a tap that
    //                  restarts a reaction while it runs).
    // A zone is armed by the hand cursor and the listener and disarmed by taking both away.
    struct Zone {
        enum class On { Press, Release, Move };
        struct Live {
            static constexpr unsigned AtStart = 1;
            static constexpr unsigned AtRest = 2;
        };
        // Counter values, both ends included.
        struct During {
            int from;
            int to;

            bool includes(int counter) const { return counter >= from && counter <= to; }
        };

        template <class L>
        Zone(std::string_view zonePath, void (L::*tap)(platform::MouseEvent&), On event = On::Press,
             unsigned how = 0)
            : path(zonePath), handler(static_cast<Tap>(tap)), on(event), live(how)
        {
        }
        template <class L>
        Zone(std::string_view zonePath, void (L::*tap)(platform::MouseEvent&), unsigned how)
            : Zone(zonePath, tap, On::Press, how)
        {
        }
        template <class L>
        Zone(std::string_view zonePath, void (L::*tap)(platform::MouseEvent&), unsigned how, During alsoDuring)
            : Zone(zonePath, tap, On::Press, how)
        {
            also = alsoDuring;
        }

        bool armedAtStart() const { return (live & Live::AtStart) != 0; }
        bool onlyAtRest() const { return (live & Live::AtRest) != 0; }

        std::string path;
        Tap handler;
        On on;
        unsigned live;
        // None unless given.
        During also{1, 0};
    };
    // Short names for the rows: {"z_her", &Level5::clickHer, START | AT_REST}.
    static constexpr unsigned START = Zone::Live::AtStart;
    static constexpr unsigned AT_REST = Zone::Live::AtRest;
    using During = Zone::During;
    using Zones = std::vector<Zone>;

    // One row of a level's sequence table: the counter value after the frame's increment, and what happens.
    using Checkpoint = ::Checkpoint;
    using Checkpoints = ::Checkpoints;

    // A second counter the level runs beside otchet (a window for quick taps, a laugh that times out): while
    // it is above 0, render1 advances it once per frame after the checkpoints, also on a frame that ends the
    // level; on reaching `endsAt` it rests at 0 again and `atEnd`, if any, runs.
    using Counter = SideCounter;
    using Counters = std::vector<Counter>;

    // The zone and counter tables as buildScene read them (for tools and tests).
    const Zones& zoneTable() const { return zones_; }
    const Counters& counterTable() const { return counters_; }

protected:
    // The level's tables, read once by buildScene. A level without zones or checkpoints keeps the empty default.
    virtual Zones zones() { return {}; }
    virtual Checkpoints checkpoints() { return {}; }
    virtual Counters counters() { return {}; }

    // Step 3 of every constructor: _sprite becomes a new instance of the scene symbol and container adds it;
    // the tables are read, render1 starts listening for frames on the scene, and the rows live at the start
    // are armed in table order.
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
    // checkpoint of the new value, if any, acts. Then the rows of the counters table advance. Levels whose
    // frame does more than that extend it.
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
    virtual void HINTS_FUNCITON(int frameOffset, int step, HintMode mode);
    // The puzzle reached hint step k.
    void hintStep(int step) { HINTS_FUNCITON(-1, step, STEP_REACHED); }
    // Hints hidden and locked: the puzzle is over and a closing sequence runs (or the level ends at once).
    void closeHints() { HINTS_FUNCITON(-1, -1, CLOSING); }
    // A checkpoint row at which the counter rests again (the sequence is over and the zones answer).
    Checkpoint restAt(int at)
    {
        return {at, [this] { otchet = 0; }};
    }
    // The closing move of a sequence that ends the puzzle: every zone disarmed, the counter set to `at`, hints
    // hidden and locked.
    void startClosing(int at);
    // CLOSING sets the hint lock, STEP_REACHED clears it, any other mode leaves it.
    void HINTS_OVER(HintMode mode);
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
    CheckpointTable checkpoints_;
    Counters counters_;
    bool keyLevel_ = false;
};
