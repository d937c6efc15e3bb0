#include "app/runner/Runner.h"

#include "platform/Stage.h"

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gnorp {
namespace {

Screenshotter& screenshotterSlot()
{
    static Screenshotter slot;
    return slot;
}

// Carries out the steps of one script on one world.
class Player {
public:
    Player(const Script& script, const Options& options, World& world)
        : script_(script), options_(options), world_(world), runtime_(world.runtime())
    {
        notePeriod();
    }

    void run()
    {
        for (const Step& step : script_.steps) {
            line_ = step.line;
            execute(step);
        }
    }

private:
    [[noreturn]] void fail(const std::string& message) const
    {
        throw ScriptError(shown(script_.name, 200) + ":" + std::to_string(line_) + ": " + message);
    }

    void notePeriod()
    {
        if (runtime_.stage().frameRate > 0) periodMs_ = 1000.0 / runtime_.stage().frameRate;
    }

    // At frame rate 0 nothing ticks, but time still passes: a wait then lets the last nominal frame
    // period go by per tick asked, so timers fall due as they would have.
    // The frame limit counts every step of a wait, ticked or idle, so a script that stops the frames and
    // then waits without end still ends.
    void wait(std::uint64_t n)
    {
        const std::uint64_t limit = options_.maxFrames.value_or(kDefaultMaxFrames);
        for (std::uint64_t i = 0; i < n; ++i) {
            if (frames_ >= limit) {
                if (options_.maxFrames) fail("--max-frames " + std::to_string(limit) + " exceeded");
                fail("the default frame limit of " + std::to_string(limit) +
                     " frames exceeded (a script that needs more raises it with --max-frames N)");
            }
            ++frames_;
            if (runtime_.stage().frameRate <= 0) {
                runtime_.idle(periodMs_);
                continue;
            }
            notePeriod();
            runtime_.tick();
        }
    }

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
        platform::TraceObject line{{"in", kind}, {"x", x}, {"y", y}};
        if (target && !target->isPoint) line["target"] = target->text();
        runtime_.trace().emit(line);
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
            wait(step.count);
            break;
        case K::Tap: {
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
            const auto p = runtime_.pointer();
            up(p.x, p.y, nullptr);
            break;
        }
        case K::Move: {
            const auto p = runtime_.pointer();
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
            const auto& shoot = screenshotterSlot();
            if (!shoot) fail("screenshot needs the desktop build (SDL); this gnorp was built without it");
            try {
                shoot(step.file);
            } catch (const std::exception& e) {
                fail(std::string("screenshot ") + shown(step.file.string()) + ": " + shown(e.what(), 300));
            }
            break;
        }
        }
    }

    const Script& script_;
    const Options& options_;
    World& world_;
    platform::Runtime& runtime_;
    int line_ = 0;
    double periodMs_ = 1000.0 / 24;
    std::uint64_t frames_ = runtime_.ticks();   // steps of waits so far, ticked or idle
};

} // namespace

std::string traceLine(const platform::TraceObject& line)
{
    // Game text may hold anything; the trace stays valid JSON.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void setScreenshotter(Screenshotter screenshotter)
{
    screenshotterSlot() = std::move(screenshotter);
}

Options scriptOptions(const Script& script, const std::vector<std::string>& optionArgs)
{
    Options options;
    try {
        options = parseOptions(script.header);
    } catch (const UsageError& e) {
        throw ScriptError(script.name + ":1: " + e.what());
    }
    if (options.trace) throw ScriptError(script.name + ":1: --trace belongs on the command line, not in a script");
    // A script names its saved progress beside itself, wherever it is run from.
    if (options.storeFrom && options.storeFrom->is_relative()) options.storeFrom = script.folder / *options.storeFrom;
    return parseOptions(optionArgs, std::move(options));
}

void runSteps(const Script& script, const Options& options, World& world)
{
    Player player(script, options, world);
    player.run();
}

int play(const Script& script, const Options& options, std::ostream& trace, std::ostream& errors)
{
    try {
        World world(options, RunKind::Scripted,
                    [&trace](const platform::TraceObject& line) { trace << traceLine(line) << '\n'; });
        if (options.screenshot && !screenshotterSlot()) {
            throw RunError("--screenshot needs the desktop build (SDL); this gnorp was built without it", kExitUsage);
        }
        runSteps(script, options, world);
        if (options.screenshot) {
            try {
                screenshotterSlot()(*options.screenshot);
            } catch (const std::exception& e) {
                throw RunError("--screenshot " + options.screenshot->string() + ": " + e.what(), kExitFailure);
            }
        }
        world.runtime().trace().emit({{"state", world.state()}});
        trace.flush();
        return kExitOk;
    } catch (const ScriptError& e) {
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
             std::ostream& errors)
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
    if (!options.trace || *options.trace == "-") return play(script, options, std::cout, errors);
    std::ofstream out(*options.trace, std::ios::binary | std::ios::trunc);
    if (!out) {
        errors << "gnorp: --trace: cannot write " << options.trace->string() << '\n';
        return kExitFailure;
    }
    int code = play(script, options, out, errors);
    out.close();
    if (!out) {
        errors << "gnorp: --trace: writing " << options.trace->string() << " failed\n";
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
    auto count = [&](const platform::TraceObject& line) {
        ++lines;
        for (auto it = line.begin(); it != line.end(); ++it) {
            if (it.key() != "f") {
                ++kinds[it.key()];
                break;
            }
        }
    };
    std::uint64_t ticks = 0;
    bool demo = false;
    try {
        World world(options, RunKind::Scripted, count);
        demo = world.usesDemo();
        Script script = parseScript(demo ? demoScript : "wait 120\n", "(showcase)");
        Player(script, options, world).run();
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
    for (const auto& [kind, n] : kinds) out << ", " << n << ' ' << kind;
    out << "\nsee gnorp --help for scripted runs (gnorp play SCRIPT).\n";
    return kExitOk;
}

} // namespace gnorp
