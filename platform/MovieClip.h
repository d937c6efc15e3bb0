#pragma once
// Timeline clips and the registry of timeline symbol classes.
#include "platform/DisplayObject.h"
#include "platform/Errors.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct SymbolDef;
class AssetLibrary;
class FrameName;

class MovieClip : public Sprite {
public:
    using FrameScript = std::function<void()>;

    // A clip with one empty frame. Symbol clips come from createClip(), which binds the symbol afterwards.
    MovieClip();
    ~MovieClip() override;
    MovieClip* clipOrNull() override { return this; }
    const MovieClip* clipOrNull() const override { return this; }

    // Frames count from 1. Frame arguments may be computed doubles: they are truncated to int, then clamped
    // to 1..totalFrames(). A goto to the frame already shown changes nothing and runs no script
    // (gotoAndPlay only sets the clip playing). Entering a frame binds its children, then runs its script,
    // synchronously, before the goto returns.
    void gotoAndStop(double frame);
    void gotoAndPlay(double frame);
    // A frame the clip's symbol names (platform/FrameName.h). A name of another symbol, or one this symbol
    // lacks, raises ArgumentError naming both; FrameName::problems() finds the latter before anything plays.
    void gotoAndStop(const FrameName& frame);
    void gotoAndPlay(const FrameName& frame);
    int frameOf(const FrameName& frame) const;
    void stop();
    void play();
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }

    // Zero-based: the script of frame N goes under index N - 1. All pairs in one call, as symbol classes do:
    //   addFrameScript({{0, [this] { frame1(); }}, {9, [this] { frame10(); }}});
    // A later registration for the same index replaces the earlier one.
    void addFrameScript(std::initializer_list<std::pair<int, FrameScript>> scripts);

    // The frames that carry a script (1-based, ascending): where the clip's class acts, and where it may stop.
    std::vector<int> scriptedFrames() const;

    // The library symbol this clip shows; null for a plain clip.
    const SymbolDef* symbol() const { return symbol_; }
    const std::string& symbolName() const;

    // The look of the current frame (the symbol's look with the frame's label).
    Look currentLook() const;

    // Used by the runtime's tick: one playhead step (after the last frame comes frame 1; a one-frame clip does
    // not re-enter its frame). The caller makes sure the clip is alive when the step starts; the clip holds
    // itself while the step runs a script or changes its children.
    void advancePlayhead();

private:
    friend std::shared_ptr<MovieClip> createClip(std::string_view symbolName);
    friend class SymbolBinder;
    void bindSymbol(const SymbolDef& def);
    // Binds the children of the frame, then runs its script. The caller holds a reference to the clip: a
    // frame script may take it off the display list and drop every other one.
    void enterFrame(int frame);
    void placeChildren(int frame);
    // Writes the values of the tweened placements shown on `frame`, a frame of placedStretch_, into their
    // children.
    void applyTweens(int frame);

    void goTo(double frame);
    void computeRuns();
    void removePlaced(std::size_t run);
    // Consecutive frames that show the same placements.
    struct Stretch {
        int first = 0;
        int last = -1;
        bool contains(int frame) const { return first <= frame && frame <= last; }
    };
    // The longest stretch around `frame`: from a frame where a placement starts or after one ends, to the
    // frame before the next such frame.
    Stretch stretchOf(int frame) const;
    // Whether entering `frame` from the frame shown now places, moves or removes a child or runs a script.
    bool enteringRunsAnything(int frame) const;

    const SymbolDef* symbol_ = nullptr;
    int currentFrame_ = 1;
    bool playing_ = true;
    std::map<int, FrameScript> scripts_;   // zero-based index -> script
    // A run is a chain of placements of one name and symbol over consecutive frames: the child it places
    // keeps its identity along the whole run. runOf_[placement index] is the placement's run.
    std::vector<std::size_t> runOf_;
    std::vector<std::size_t> tweened_;   // indexes of the placements with a tween
    struct Placed {
        std::weak_ptr<DisplayObject> object;   // expired or re-parented: taken away by a script
        std::size_t placement = 0;             // the placement whose position the child last took
    };
    std::map<std::size_t, Placed> placed_;   // run -> its child while the run is on the shown frame
    // The frames where a placement starts or the frame after one ends, ascending, frame 1 first: between two
    // of them every frame shows the same placements.
    std::vector<int> keyframes_;
    // The frames whose placements placed_ holds, complete; empty while none does (not yet placed, or a
    // placement was cut short by an error).
    Stretch placedStretch_;
    // The tweened placements shown on the frames of placedStretch_ (the same on each of them) whose child took
    // the placement; placed_ does not change along the stretch.
    struct StretchTween {
        std::size_t placement = 0;
        const Placed* placed = nullptr;
    };
    std::vector<StretchTween> stretchTweens_;
};

// Timeline symbol classes: a C++ class per library symbol that carries frame scripts.
using ClipFactory = std::function<std::shared_ptr<MovieClip>()>;

// The frames a stop-only symbol stops at (1-based): a list, a range with extra frames, or every frame.
class StopFrames {
public:
    StopFrames(std::initializer_list<int> frames) : frames_(frames) {}
    static StopFrames every() { return StopFrames(Every{}); }
    static StopFrames range(int first, int last, std::initializer_list<int> more = {});

    bool everyFrame() const { return every_; }
    const std::vector<int>& frames() const { return frames_; }

private:
    struct Every {};
    explicit StopFrames(Every) : every_(true) {}
    std::vector<int> frames_;
    bool every_ = false;
};

// One row of a table of stop-only symbols:  {"shlem_271", {1, 2}},  {"hint_all8_274", StopFrames::every()}
struct StopSymbol {
    std::string_view name;
    StopFrames stops;
};

class SymbolClasses {
public:
    // Registers the class of a symbol. Returns true so it can initialise a static (see GNORP_SYMBOL_CLASS).
    // A name registered twice keeps its first class; check() reports it.
    static bool add(std::string symbolName, ClipFactory factory);
    // Classes whose every script only stops the clip at the given frames.
    static bool addStops(std::initializer_list<StopSymbol> table);
    static const ClipFactory* find(std::string_view symbolName);
    // Whether the symbol's class is a stop-only class that stops on every frame (StopFrames::every()): a clip
    // driven frame by frame (for tools and tests).
    static bool stopsOnEveryFrame(std::string_view symbolName);
    static std::vector<std::string> names();
    // The registrations measured against a loaded library, one message per fault, each naming the symbol: a
    // class whose symbol the library lacks, a stop frame outside the symbol's frames, a name registered twice.
    static std::vector<std::string> problems(const AssetLibrary& library);
};

// Makes an instance of a library symbol: its class when one is registered, a plain clip otherwise; binds the
// symbol's frames and enters frame 1 synchronously (children of frame 1 first, recursively, then the frame-1
// script). An unknown symbol raises NullReferenceError.
std::shared_ptr<MovieClip> createClip(std::string_view symbolName);

template <class T>
std::shared_ptr<T> createClipAs(std::string_view symbolName)
{
    auto clip = std::dynamic_pointer_cast<T>(createClip(symbolName));
    if (!clip) throw NullReferenceError(std::string("symbol is not of the requested class: ") + std::string(symbolName));
    return clip;
}

} // namespace platform

// At namespace scope in the class's .cpp:  GNORP_SYMBOL_CLASS(lvl5)
// The class must be default-constructible and named exactly as its library symbol.
#define GNORP_SYMBOL_CLASS(Class)                                                                     \
    [[maybe_unused]] static const bool gnorp_symbol_class_##Class =                                   \
        ::platform::SymbolClasses::add(#Class, [] { return std::make_shared<Class>(); })

#define GNORP_CONCAT_INNER(a, b) a##b
#define GNORP_CONCAT(a, b) GNORP_CONCAT_INNER(a, b)

// A table of stop-only symbols, at namespace scope:
//   GNORP_STOP_SYMBOLS({
//       {"lvl30", {1, 40, 41, 42}},
//       {"hint_all30_787", platform::StopFrames::every()},
//   });
#define GNORP_STOP_SYMBOLS(...)                                                                       \
    [[maybe_unused]] static const bool GNORP_CONCAT(gnorp_stop_symbols_, __COUNTER__) =               \
        ::platform::SymbolClasses::addStops(__VA_ARGS__)
