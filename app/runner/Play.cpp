/*
 * Runs a script against a World and turns the outcome into an exit code. playFile loads the
 * script, merges its header with the command line and picks the trace stream; play builds the
 * World with a sink that writes each trace line, then a Player feeds the steps to a FrameDriver
 * through deliver(). A FilmRecorder, when asked for, listens to that same sink and to the
 * after-frame hook, and writes its sheet once the steps are done. ScriptError and RunError are
 * caught at the outer functions and become a message and a code. The showcase uses the same Player
 * but only counts the trace lines.
 */
#include "app/runner/Play.h"

#include "app/runner/FilmStrip.h"
#include "app/runner/Targets.h"
#include "app/runner/World.h"
#include "platform/FrameDriver.h"
#include "platform/PngFile.h"
#include "platform/Runtime.h"
#include "platform/SafeFile.h"
#include "platform/Stage.h"

#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gnorp {
namespace {

// Carries out the steps of one script on one world. The script is the run's input: the steps between two
// frames are delivered at once, and each step of a `wait` lets one frame run.
class Player : public platform::FrameInput {
public:
    // Keeps references to all four arguments, so they must live until run() returns.
    Player(const Script& script, const Options& options, World& world, const PlayHooks& hooks)
        : script_(script), options_(options), hooks_(hooks), world_(world), runtime_(world.runtime()),
          walker_(script)
    {
    }

    void run()
    {
        platform::SteppedPace pace(runtime_.stage().frameRate);
        platform::FrameDriver driver(runtime_, pace, *this);
        if (hooks_.afterFrame) driver.setAfterTicks(hooks_.afterFrame);
        driver.run();
    }

    // Runs the steps up to the next step of a wait; false after the last step. The frame limit counts every
    // step of a wait, ticked or idle, so a script that stops the frames and then waits without end still ends.
    bool deliver(double) override
    {
        // Takes steps until a wait has frames left. For "tap T", "wait 2", "up" the first call
        // taps and returns true, the second returns true, and the third releases and returns
        // false. A wait of 0 lets the loop go straight on to the next step.
        while (waitLeft_ == 0) {
            const Step* step = walker_.next();
            if (!step) return false;
            // Set before the step runs, so that an error names its line. While a wait is running
            // it stays at the wait's line, which is the one a frame limit error reports.
            line_ = step->line;
            if (step->kind == Step::Kind::Wait) waitLeft_ = step->count;
            else execute(*step);
        }
        const std::uint64_t limit = options_.maxFrames.value_or(kDefaultMaxFrames);
        // Tested before the frame is counted, so a limit of N lets exactly N wait steps through
        // and the next one fails. Inputs between waits do not count.
        if (frames_ >= limit) {
            if (options_.maxFrames) fail("--max-frames " + std::to_string(limit) + " exceeded");
            fail("the default frame limit of " + std::to_string(limit) +
                 " frames exceeded (a script that needs more raises it with --max-frames N)");
        }
        ++frames_;
        --waitLeft_;
        return true;
    }

private:
    [[noreturn]] void fail(const std::string& message) const
    {
        throw ScriptError(shown(script_.name, 200) + ":" + std::to_string(line_) + ": " + message);
    }

    // Gives a failed lookup the script's name and line. fail() does not return, so there is no
    // path that ends without a value.
    Resolved resolve(const Target& target)
    {
        try {
            return resolveTarget(target, runtime_);
        } catch (const std::runtime_error& e) {
            fail(e.what());
        }
    }

    void input(const char* kind, double x, double y, const Target* target)
    {
        // The target's text is traced only when the script named an instance. For a point it would
        // repeat x and y, and for inputs that follow the pointer there is no target.
        if (target && !target->isPoint) {
            runtime_.trace().emit({{"in", kind}, {"x", x}, {"y", y}, {"target", target->text()}});
        } else {
            runtime_.trace().emit({{"in", kind}, {"x", x}, {"y", y}});
        }
    }

    // Each input is traced before it is delivered, so its line comes before the lines it causes.
    void down(double x, double y, const Target* target)
    {
        input("down", x, y, target);
        runtime_.mouseDown(x, y);
    }

    void up(double x, double y, const Target* target)
    {
        input("up", x, y, target);
        runtime_.mouseUp(x, y);
    }

    void move(double x, double y, const Target* target)
    {
        input("move", x, y, target);
        runtime_.mouseMove(x, y);
    }

    void execute(const Step& step)
    {
        using K = Step::Kind;
        switch (step.kind) {
        case K::Wait:
            break;   // deliver() runs a wait as frames
        case K::Tap: {
            // Resolved once for both halves of the tap: the release lands where the press did,
            // even if the press moves or removes the instance.
            const Resolved r = resolve(step.target);
            down(r.x, r.y, &step.target);
            up(r.x, r.y, &step.target);
            break;
        }
        case K::Down: {
            const Resolved r = resolve(step.target);
            down(r.x, r.y, &step.target);
            break;
        }
        case K::Up: {
            // Releases at the runtime's current pointer position, so a drag ends wherever the last
            // move left it.
            const auto p = runtime_.pointer();
            up(p.x, p.y, nullptr);
            break;
        }
        case K::Move: {
            const auto p = runtime_.pointer();
            // Relative to the pointer: from 100, 50 a "move 200 0" goes to 300, 50.
            move(p.x + step.dx, p.y + step.dy, nullptr);
            break;
        }
        case K::MoveTo: {
            const Resolved r = resolve(step.target);
            move(r.x, r.y, &step.target);
            break;
        }
        case K::Deactivate:
            runtime_.trace().emit({{"in", "deactivate"}});
            runtime_.deactivate();
            break;
        case K::Activate:
            runtime_.trace().emit({{"in", "activate"}});
            runtime_.activate();
            break;
        case K::State:
            runtime_.trace().emit({{"state", world_.state()}});
            break;
        case K::Screenshot: {
            const auto& shoot = hooks_.screenshot;
            if (!shoot) fail("screenshot needs the desktop build (SDL); this gnorp was built without it");
            try {
                // Whatever the hook throws becomes a script error with this step's line, and so
                // exit code 2. A failing --screenshot at the end of play() gives 1 instead.
                shoot(step.file, options_);
            } catch (const std::exception& e) {
                fail(std::string("screenshot ") + shown(step.file.string()) + ": " + shown(e.what(), 300));
            }
            break;
        }
        case K::Repeat:
        case K::End:
            break;   // StepWalker runs the blocks; it never gives these
        }
    }

    const Script& script_;
    const Options& options_;
    const PlayHooks& hooks_;
    World& world_;
    platform::Runtime& runtime_;
    StepWalker walker_;
    int line_ = 0;
    std::uint64_t waitLeft_ = 0;                // steps of the current wait still to run
    // Starts from the ticks the world has already run, so they count towards the limit: at tick
    // 100 with a limit of 120, 20 wait steps remain. The initializer reads runtime_, which
    // therefore has to be declared above it.
    std::uint64_t frames_ = runtime_.ticks();   // steps of waits so far, ticked or idle
};

} // namespace

// The indent of -1 keeps the object on one line, and line breaks inside strings are escaped.
// Invalid UTF-8 is replaced, where the library's default handler would throw in the middle of a
// run.
std::string traceLine(const platform::TraceObject& line)
{
    // Game text may hold anything; the trace stays valid JSON.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Options scriptOptions(const Script& script, const std::vector<std::string>& optionArgs)
{
    Options options;
    try {
        options = parseOptions(script.header);
    } catch (const UsageError& e) {
        throw ScriptError(script.name + ":1: " + e.what());
    }
    // Has to come before the merge, as afterwards a trace from the header could not be told from
    // one given on the command line.
    if (options.trace) throw ScriptError(script.name + ":1: --trace belongs on the command line, not in a script");
    // A script names its saved progress beside itself, wherever it is run from.
    if (options.storeFrom && options.storeFrom->is_relative()) options.storeFrom = script.folder / *options.storeFrom;
    // Merged last, so a --store-from on the command line stays relative to the working directory.
    // A header with "--seed 1" and an argument "--seed 7" give 7, but --installed schemes add up
    // and a flag set by the header cannot be turned off.
    return parseOptions(optionArgs, std::move(options));
}

void runSteps(const Script& script, const Options& options, World& world, const PlayHooks& hooks)
{
    Player(script, options, world, hooks).run();
}

namespace {

// `--film-strip`: watches the run's frames and trace, then writes the sheet.
class FilmRecorder {
public:
    // Checks for a drawer at construction, so that a run which could not make its pictures stops
    // before any step.
    FilmRecorder(const Options& options, const PlayHooks& hooks)
        : options_(options), hooks_(hooks), strip_(options.filmEvery, options.filmFrom, options.filmTo)
    {
        if (!hooks.draw) throw RunError("--film-strip needs the desktop build (SDL); this gnorp was built without it", kExitUsage);
    }

    // Sets marks that stay pending in the strip until the next picture is added, so an input
    // between two pictures shows under the later one.
    void traced(const platform::TraceObject& line)
    {
        if (line.contains("in")) strip_.noteInput();
        if (line.contains("ev")) strip_.noteEvent();
    }

    void frameDone(platform::Runtime& runtime)
    {
        const std::uint64_t tick = runtime.ticks();
        // Ask wants() after every frame, since it also drops the marks from before the first tick
        // of the sheet. Drawing is done only for a yes: --film-from 10 with --film-every 3 draws
        // at ticks 10, 13, 16 and so on.
        if (strip_.wants(tick)) strip_.add(tick, hooks_.draw(FilmStrip::kWidth, FilmStrip::kHeight, options_));
    }

    // Relies on options_.filmStrip being set, which play() checks before it makes a recorder. A
    // run with no pictures still writes a sheet with one empty place.
    void write(std::ostream& errors) const
    {
        const std::filesystem::path& file = *options_.filmStrip;
        try {
            const StagePicture sheet = strip_.sheet();
            const auto png = platform::encodePng(sheet.width, sheet.height, sheet.rgba.data(),
                                                 static_cast<std::size_t>(sheet.width) * 4);
            platform::files::writeRegular(file, {reinterpret_cast<const char*>(png.data()), png.size()},
                                          platform::files::Access::Shared, platform::files::Durable::No);
        } catch (const std::exception& e) {
            throw RunError("--film-strip " + file.string() + ": " + e.what(), kExitFailure);
        }
        // Only a message: the sheet has been written and the exit code stays as it was.
        if (strip_.leftOut()) {
            errors << "gnorp: --film-strip " << file.string() << ": the sheet holds its first " << FilmStrip::kMaxFrames
                   << " pictures; " << strip_.leftOut() << " more were left out (narrow it with --film-from, --film-to "
                   << "or --film-every)\n";
        }
    }

private:
    const Options& options_;
    const PlayHooks& hooks_;
    FilmStrip strip_;
};

} // namespace

int play(const Script& script, const Options& options, std::ostream& trace, std::ostream& errors,
         const PlayHooks& hooks)
{
    try {
        // Declared before the world because the world's trace sink refers to it. Locals are
        // destroyed in reverse order, so the sink never outlives the recorder it calls.
        std::optional<FilmRecorder> film;
        if (options.filmStrip) film.emplace(options, hooks);
        World world(options, RunKind::Scripted, [&trace, &film](const platform::TraceObject& line) {
            trace << traceLine(line) << '\n';
            if (film) film->traced(line);
        });
        // Tested before the first step, so a long script does not run only to fail at its last
        // picture.
        if (options.screenshot && !hooks.screenshot) {
            throw RunError("--screenshot needs the desktop build (SDL); this gnorp was built without it", kExitUsage);
        }
        // A copy, because the caller's hooks are const and may have an afterFrame of their own.
        // The recorder takes its picture first, then the caller's hook is called.
        PlayHooks watched = hooks;
        if (film) {
            watched.afterFrame = [&film, &world, outer = hooks.afterFrame] {
                film->frameDone(world.runtime());
                if (outer) outer();
            };
        }
        runSteps(script, options, world, watched);
        // Reached only when every step succeeded: a script error or a broken frame limit leaves
        // neither a sheet nor a final screenshot.
        if (film) film->write(errors);
        if (options.screenshot) {
            try {
                hooks.screenshot(*options.screenshot, options);
            } catch (const std::exception& e) {
                throw RunError("--screenshot " + options.screenshot->string() + ": " + e.what(), kExitFailure);
            }
        }
        world.runtime().trace().emit({{"state", world.state()}});
        trace.flush();
        return kExitOk;
    } catch (const ScriptError& e) {
        // Pushes out the lines traced so far, which show how the run got to the error, before the
        // message is written.
        trace.flush();
        errors << e.what() << '\n';
        return kExitScriptError;
    } catch (const RunError& e) {
        trace.flush();
        errors << "gnorp: " << e.what() << '\n';
        return e.exitCode;
    }
}

int playFile(const std::filesystem::path& scriptFile, const std::vector<std::string>& optionArgs,
             std::ostream& errors, const PlayHooks& hooks)
{
    Script script;
    Options options;
    try {
        script = loadScript(scriptFile);
        options = scriptOptions(script, optionArgs);
    } catch (const ScriptError& e) {
        errors << e.what() << '\n';
        return kExitScriptError;
    }
    // No --trace and "-" both mean standard output, so no file is opened or checked.
    if (!options.trace || *options.trace == "-") return play(script, options, std::cout, errors, hooks);
    // Opened only after the script and its options have loaded, so a bad script does not empty an
    // existing trace. Binary mode keeps line ends as a single newline on every platform.
    std::ofstream out(*options.trace, std::ios::binary | std::ios::trunc);
    if (!out) {
        errors << "gnorp: --trace: cannot write " << options.trace->string() << '\n';
        return kExitFailure;
    }
    int code = play(script, options, out, errors, hooks);
    // Closing flushes what is still buffered, so a failure such as a full disk shows in the
    // stream's state before it is tested.
    out.close();
    if (!out) {
        errors << "gnorp: --trace: writing " << options.trace->string() << " failed\n";
        // The run's own error code wins: 2 stays 2, and only a 0 turns into 1.
        return code == kExitOk ? kExitFailure : code;
    }
    return code;
}

int runHeadlessShowcase(const Options& options, std::ostream& out)
{
    // Five seconds of play; on the demo, a few taps so the summary shows each kind of line.
    const char* demoScript = "tap z_bird\nwait 24\ntap z_bell\nwait 24\ntap box.z_button\nwait 24\n"
                             "down slider\nmove 200 0\nup\nwait 48\n";
    std::ostringstream trace, errors;
    std::map<std::string, int> kinds;
    int lines = 0;
    // Counts each line once, under its first key other than "f": a line with "in", "x" and "y"
    // adds one to "in".
    auto count = [&](const platform::TraceObject& line) {
        ++lines;
        for (auto it = line.begin(); it != line.end(); ++it) {
            if (it.key() != "f") {
                ++kinds[it.key()];
                break;
            }
        }
    };
    // Kept outside the try block because the summary is printed after the world has been
    // destroyed.
    std::uint64_t ticks = 0;
    bool demo = false;
    try {
        World world(options, RunKind::Scripted, count);
        demo = world.usesDemo();
        // Both scripts wait for 120 steps in all: the demo's are 24 + 24 + 24 + 48. The second
        // argument stands in for a file name in error messages.
        Script script = parseScript(demo ? demoScript : "wait 120\n", "(showcase)");
        // The empty hooks are a temporary that Player refers to. It lasts to the end of this
        // statement, so run() has to be called here and not on a Player kept in a variable.
        Player(script, options, world, {}).run();
        ticks = world.runtime().ticks();
    } catch (const ScriptError& e) {
        out << e.what() << '\n';
        return kExitScriptError;
    } catch (const RunError& e) {
        out << "gnorp: " << e.what() << '\n';
        return e.exitCode;
    }
    out << "gnorp was built without the desktop window; ran " << (demo ? "the demo scene" : "the game")
        << " headless for " << ticks << " ticks.\ntrace: " << lines << " lines";
    // The map is sorted by key, so the kinds are listed in alphabetical order.
    for (const auto& [kind, n] : kinds) out << ", " << n << ' ' << kind;
    out << "\nsee gnorp --help for scripted runs (gnorp play SCRIPT).\n";
    return kExitOk;
}

} // namespace gnorp
