#pragma once
// `gnorp play`: drives a world from a script and writes the JSON-lines trace (documented in app/README.md).
#include "app/runner/Options.h"
#include "app/runner/Script.h"
#include "platform/TraceObject.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace gnorp {

class World;

// One line of the trace, as JSON on a single line (without the newline).
std::string traceLine(const platform::TraceObject& line);

// Renders the display list into a PNG file, as the run's options ask (`--show-zones`).
using Screenshotter = std::function<void(const std::filesystem::path& file, const Options& options)>;

// A picture of the stage in memory: `height` rows of `width` pixels of R, G, B, A, top to bottom.
struct StagePicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the whole stage fitted into width x height, as the window would show it at that size.
using StageDrawer = std::function<StagePicture(int width, int height, const Options& options)>;

// What a scripted run borrows from the program around it. The desktop build gives a screenshotter and a
// drawer, so `screenshot FILE.png`, `--screenshot` and `--film-strip` work; without them they are errors.
struct PlayHooks {
    Screenshotter screenshot;
    StageDrawer draw;
    // Called after the ticks of every frame, before the next frame's input: what watches a run frame by frame.
    std::function<void()> afterFrame;
};

// The options of a scripted run: the script's "#!" line, then the command line's option arguments over it.
// Throws ScriptError for a bad header line.
Options scriptOptions(const Script& script, const std::vector<std::string>& optionArgs = {});

// Runs a script in a world made from the options (the script's header is not read here: see
// scriptOptions). Writes the trace to `trace` and messages to `errors`. Returns the exit code.
int play(const Script& script, const Options& options, std::ostream& trace, std::ostream& errors,
         const PlayHooks& hooks = {});
// Runs the steps of a script in a world that is already built (no final state line), as play() does; throws
// ScriptError. Benchmarks use it to bring a position to a moment of its play.
void runSteps(const Script& script, const Options& options, World& world, const PlayHooks& hooks = {});
// `gnorp play`: loads the script file, merges its header with the option arguments, opens the trace file if
// any, then play().
int playFile(const std::filesystem::path& scriptFile, const std::vector<std::string>& optionArgs,
             std::ostream& errors, const PlayHooks& hooks = {});

// `gnorp` without a window: the demo (or the game) for a few seconds of ticks, then a summary of the trace.
int runHeadlessShowcase(const Options& options, std::ostream& out);

} // namespace gnorp
