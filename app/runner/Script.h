#pragma once
// Scripts of scripted runs: their steps, how they are read, and the order the steps run in. The language is
// documented in app/README.md.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gnorp {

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

} // namespace gnorp
