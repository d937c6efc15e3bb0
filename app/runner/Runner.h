#pragma once
// The headless runner: command-line options, the set-up of a run's world (shared with the desktop front
// end), and `gnorp play`, which drives the world from a line-based script and writes a JSON-lines trace.
// The script language and the trace are documented in app/README.md.
#include "platform/Runtime.h"
#include "platform/Trace.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {
class ExclusiveLock;
}

namespace gnorp {

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;      // the environment failed: assets, store directory, trace file
inline constexpr int kExitScriptError = 2;  // the script is wrong or the run broke one of its limits
inline constexpr int kExitUsage = 64;       // bad command line

// What the command line says about a run. Unset optionals take the defaults of the kind of run (RunKind).
struct Options {
    std::optional<std::filesystem::path> store;   // scripted: a fresh temporary directory, removed at exit
    std::optional<std::filesystem::path> storeFrom;   // scripted: saved progress copied into the store first
    std::optional<std::uint64_t> seed;            // scripted: 1; desktop: the wall clock
    std::optional<std::string> lang;              // scripted: "en"; desktop: from the environment
    std::optional<int> screenWidth;               // scripted: 1024; desktop: the display's width
    std::string os = platform::DeviceSettings{}.os;
    std::optional<int> position;                  // start this play position (1-based) right after set-up
    std::optional<std::filesystem::path> trace;   // scripted: stdout; "-" is stdout too
    std::optional<std::uint64_t> maxFrames;       // scripted runs stop with an error past this many ticks
    std::set<std::string> installed;              // URL schemes that CanOpenUrl reports as installed
    bool demo = false;                            // the built-in demo scene, even when the game has a document
    std::optional<std::filesystem::path> screenshot;  // play: a PNG of the last frame, written after the script
    bool showZones = false;                       // the window and pictures outline the tap zones
};

enum class Command { Desktop, Play, Help };

struct CommandLine {
    Command command = Command::Desktop;
    Options options;
    std::vector<std::string> optionArgs;   // the option arguments as given, to apply over a script's "#!" line
    std::filesystem::path script;          // Command::Play only
};

// A command line the program cannot run; the message says which argument and why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// args excludes the program name. Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& args);
// Options only (no command, no script), as in a script's "#!" header line. Throws UsageError.
Options parseOptions(const std::vector<std::string>& args, Options base = {});
std::string usage();

// ---- the world of one run ------------------------------------------------------------------------------

enum class RunKind { Scripted, Desktop };

// A set-up or run that cannot go on; the message is complete and ends the program with `exitCode`.
class RunError : public std::runtime_error {
public:
    RunError(const std::string& message, int code) : std::runtime_error(message), exitCode(code) {}
    int exitCode;
};

// One run's world. Construction, in this order: chooses the store directory (creating a temporary one when
// the options name none and the run is scripted) and takes its lock, so one game at a time uses a store
// (RunError, exit 1, when another holds it); resets the runtime with the asset library found by
// AssetLibrary::locate() and the device settings of the options; seeds random; sets the store directory;
// installs the trace sink;
// resets the game's statics; builds the document (the game's, or the demo scene until the game registers
// one) and adds it to the stage; starts the play position when asked. Throws RunError (asset errors: exit 1;
// a position the game cannot start: exit 64). Destruction removes a temporary store directory.
// `audio`, when given, is attached right after the reset, before the game builds anything, so the sounds the
// game starts while it sets up (the menu theme, a position's music) play on it from their first frame.
class World {
public:
    // `assets`, when given, is a library already loaded from AssetLibrary::locate() that is copied instead of
    // reading the folder again (tests that build many worlds).
    World(const Options& options, RunKind kind, platform::Trace::Sink sink = {},
          std::shared_ptr<platform::AudioBackend> audio = {}, const platform::AssetLibrary* assets = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    platform::Runtime& runtime() { return platform::Runtime::get(); }
    const std::shared_ptr<platform::DisplayObject>& document() const { return document_; }
    const std::filesystem::path& storeDirectory() const { return storeDir_; }
    bool usesDemo() const { return demo_; }
    std::uint64_t seed() const { return seed_; }

    // The demo scene's state when it runs; else the game's global state ({} until the game registers a state
    // hook).
    platform::TraceObject state() const;

private:
    // Copies the regular files of `from` into the store directory (--store-from).
    void copySavedProgress(const std::filesystem::path& from, RunKind kind) const;
    void release();
    void dropStore();   // lets the store's lock go and removes a temporary store

    std::shared_ptr<platform::DisplayObject> document_;
    std::filesystem::path storeDir_;
    std::unique_ptr<platform::files::ExclusiveLock> storeLock_;   // held for the world's life
    bool temporaryStore_ = false;
    bool demo_ = false;
    std::uint64_t seed_ = 1;
};

// The default store directory of desktop runs: $GNORP_STORE, else $XDG_DATA_HOME/gnorp when it is absolute,
// else $HOME/.local/share/gnorp when HOME is absolute, else the account's home directory (from the user
// database) with a note saying so. Throws RunError (exit 1) when there is no home at all.
struct StoreChoice {
    std::filesystem::path dir;
    std::string note;   // said to the player when the directory is not where it usually is
};
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
StoreChoice playerStoreDirectory(const EnvLookup& env, const std::optional<std::string>& accountHome);
StoreChoice playerStoreDirectory();   // the process environment and the user database

// ---- scripts --------------------------------------------------------------------------------------------

// A target: a stage point, or a dotted path of instance names resolved against the visible display list.
struct Target {
    bool isPoint = false;
    double x = 0, y = 0;
    std::vector<std::string> path;   // when !isPoint
    std::string text() const;        // as written in the script
};

struct Step {
    enum class Kind { Wait, Tap, Down, Up, Move, MoveTo, Deactivate, Activate, State, Screenshot, Repeat, End };
    Kind kind = Kind::Wait;
    int line = 0;
    std::uint64_t count = 0;         // Wait; Repeat: how many times the block runs (at least 1)
    std::size_t end = 0;             // Repeat: the index of its End
    Target target;                   // Tap, Down, MoveTo
    double dx = 0, dy = 0;           // Move
    std::filesystem::path file;      // Screenshot
};

struct Script {
    std::string name;                // the file as given, for messages
    std::filesystem::path folder;    // where the file lies: relative paths of the "#!" line start here
    std::vector<std::string> header; // arguments of a "#!" first line
    // The steps as written, one per command line: a `repeat` block stands once, between a Repeat and its End
    // step, so a script's memory is its size however often it repeats. Blocks that run nothing (`repeat 0`,
    // or a body with no command) are left out. StepWalker gives the steps in the order they run.
    std::vector<Step> steps;
};

// The steps of a script in the order they run, repeated blocks as often as they say, without copying them.
// Every step it gives is a command (never Repeat or End), and the work per step is bounded by the nesting.
class StepWalker {
public:
    explicit StepWalker(const Script& script) : steps_(script.steps) {}
    // The next step to run; null after the last.
    const Step* next();

private:
    struct Loop {
        std::size_t body;        // the index of the block's first step
        std::uint64_t left;      // passes still to run after the current one
    };
    const std::vector<Step>& steps_;
    std::size_t at_ = 0;
    std::vector<Loop> loops_;
};

// "SCRIPT:LINE: message"
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Scripts larger than this are refused.
inline constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;
// The frame limit of a scripted run without --max-frames (about 11.5 hours of play at 24 frames a second).
inline constexpr std::uint64_t kDefaultMaxFrames = 1'000'000;

// Script text as messages quote it: control bytes and broken UTF-8 as \xNN, invisible and space-like code
// points (no-break space, byte-order mark, zero-width and direction marks) as \uNNNN, cut after maxChars
// characters with the full length said.
std::string shown(std::string_view text, std::size_t maxChars = 60);

// Throws ScriptError naming the line.
Script parseScript(const std::string& text, const std::string& name);
Script loadScript(const std::filesystem::path& file);

// Where a target is: the point to press, and the full name path of the object found ("" for a point).
struct Resolved {
    double x = 0, y = 0;
    std::string object;
};
// Throws std::runtime_error (no match, several matches with their full paths, a covered object).
Resolved resolveTarget(const Target& target, platform::Runtime& runtime);
// The visible object a name path names, found as a script's target is (see app/README.md): each component
// names an object whose parent the component before it names ("@N" by its place in its parent), and the
// path may start anywhere below the stage. Null when no visible object matches; when several do and the path
// is not written in full from the stage, throws std::runtime_error listing them.
platform::DisplayObject* findVisible(const std::vector<std::string>& path, platform::Runtime& runtime);
platform::DisplayObject* findVisible(std::string_view dottedPath, platform::Runtime& runtime);
// The full name path of an object from the stage down; unnamed objects show as "#index" in their parent.
std::string namePath(const platform::DisplayObject& object);

// One line of the trace, as JSON on a single line (without the newline).
std::string traceLine(const platform::TraceObject& line);

// The desktop build sets this so `screenshot FILE.png` can render the display list into a file, as the run's
// options ask (`--show-zones`).
using Screenshotter = std::function<void(const std::filesystem::path& file, const Options& options)>;
void setScreenshotter(Screenshotter screenshotter);

// The options of a scripted run: the script's "#!" line, then the command line's option arguments over it.
// Throws ScriptError for a bad header line.
Options scriptOptions(const Script& script, const std::vector<std::string>& optionArgs = {});

// Runs a script in a world made from the options (the script's header is not read here: see
// scriptOptions). Writes the trace to `trace` and messages to `errors`. Returns the exit code.
int play(const Script& script, const Options& options, std::ostream& trace, std::ostream& errors);
// Runs the steps of a script in a world that is already built (no final state line), as play() does; throws
// ScriptError. Benchmarks use it to bring a position to a moment of its play.
void runSteps(const Script& script, const Options& options, World& world);
// `gnorp play`: loads the script file, merges its header with the option arguments, opens the trace file if
// any, then play().
int playFile(const std::filesystem::path& scriptFile, const std::vector<std::string>& optionArgs,
             std::ostream& errors);

// `gnorp` without a window: the demo (or the game) for a few seconds of ticks, then a summary of the trace.
int runHeadlessShowcase(const Options& options, std::ostream& out);

} // namespace gnorp
