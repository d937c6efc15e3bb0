/*
 * Turns argument lists into Options, or into a CommandLine that adds a command, a script path and
 * the raw option arguments. parseCommandLine and parseOptions both walk their list with a Cursor
 * and pass it to takeOption, which writes one option into an Options and moves the cursor past
 * whatever it used. That movement tells parseCommandLine which arguments to copy into optionArgs,
 * so that they can be applied again over a script's header. Errors leave as UsageError, with a
 * message that names the option or argument at fault.
 */
#include "app/runner/Options.h"

#include <charconv>
#include <limits>

namespace gnorp {
namespace {

// Accepts text only when the whole of it is one number within min and max, both included.
// from_chars takes no leading space or plus sign, and no minus sign for an unsigned T.
template <class T>
T parseInteger(const std::string& option, const std::string& text, T min, T max)
{
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: for "12x" the parse succeeds with 12 but stops at
    // the x. A number too large for T comes back as an error in ec, so it is refused rather than
    // wrapped.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(option + ": expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", got '" + text + "'");
    }
    return value;
}

// Holds a reference to the list, so the list must outlive the cursor. Reading args[i] is valid
// only while done() is false.
struct Cursor {
    const std::vector<std::string>& args;
    std::size_t i = 0;
    bool done() const { return i >= args.size(); }
};

// Consumes one option (and its value) at the cursor. Returns false when the argument is not an option.
bool takeOption(Cursor& c, Options& o)
{
    std::string arg = c.args[c.i];
    // A bare "--" and short forms such as "-h" are left to the caller. The cursor has not moved
    // yet, so the caller can still name the argument at args[i].
    if (arg.size() < 3 || arg.rfind("--", 0) != 0) return false;
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so "--trace=a=b" gives the name "--trace" and the value "a=b".
    // "--trace=" gives an empty value, which is not the same as having none.
    if (auto eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
    }
    // Steps past the option itself before any value is read, since value() takes its separate
    // value from the cursor's new place.
    ++c.i;
    // Call this at most once per option: without an inline value it consumes the next argument,
    // whatever that looks like. In "--seed --demo" the seed's value is "--demo", which
    // parseInteger then refuses.
    auto value = [&]() -> std::string {
        if (inlineValue) return *inlineValue;
        if (c.done()) throw UsageError(name + ": missing value");
        return c.args[c.i++];
    };
    auto nonEmptyValue = [&](const char* what) {
        std::string v = value();
        if (v.empty()) throw UsageError(name + ": empty " + what);
        return v;
    };
    constexpr auto u64max = std::numeric_limits<std::uint64_t>::max();
    if (name == "--store") {
        o.store = nonEmptyValue("directory name");
    } else if (name == "--store-from") {
        o.storeFrom = nonEmptyValue("directory name");
    } else if (name == "--seed") {
        o.seed = parseInteger<std::uint64_t>(name, value(), 0, u64max);
    } else if (name == "--lang") {
        o.lang = nonEmptyValue("language code");
        o.langChosen = true;
    } else if (name == "--screen-width") {
        o.screenWidth = parseInteger<int>(name, value(), 1, 100000);
    } else if (name == "--os") {
        o.os = value();
    } else if (name == "--position") {
        o.position = parseInteger<int>(name, value(), 1, 100000);
    } else if (name == "--trace") {
        o.trace = nonEmptyValue("file name");
    } else if (name == "--max-frames") {
        o.maxFrames = parseInteger<std::uint64_t>(name, value(), 0, u64max);
    } else if (name == "--installed") {
        // The one option that accumulates. For the others, a later use replaces the earlier value
        // or sets the same flag again.
        o.installed.insert(nonEmptyValue("URL scheme"));
    } else if (name == "--screenshot") {
        std::string v = value();
        if (!v.ends_with(".png")) throw UsageError("--screenshot: the file must end in .png, got '" + v + "'");
        o.screenshot = v;
    } else if (name == "--film-strip") {
        std::string v = value();
        if (!v.ends_with(".png")) throw UsageError("--film-strip: the file must end in .png, got '" + v + "'");
        o.filmStrip = v;
    } else if (name == "--film-every") {
        o.filmEvery = parseInteger<std::uint64_t>(name, value(), 1, 1'000'000);
    } else if (name == "--film-from") {
        o.filmFrom = parseInteger<std::uint64_t>(name, value(), 0, u64max);
    } else if (name == "--film-to") {
        o.filmTo = parseInteger<std::uint64_t>(name, value(), 0, u64max);
    } else if (name == "--show-zones") {
        // A flag never calls value(), so an argument after it stays for the caller. Only the
        // "--show-zones=..." form has to be refused here.
        if (inlineValue) throw UsageError("--show-zones takes no value");
        o.showZones = true;
    } else if (name == "--demo") {
        if (inlineValue) throw UsageError("--demo takes no value");
        o.demo = true;
    } else {
        throw UsageError("unknown option " + name);
    }
    return true;
}

} // namespace

// Works on its own copy of base and overwrites just what args mention, so base supplies every
// other setting. An empty list returns base unchanged.
Options parseOptions(const std::vector<std::string>& args, Options base)
{
    Cursor c{args};
    while (!c.done()) {
        if (!takeOption(c, base)) throw UsageError("unexpected argument '" + args[c.i] + "'");
    }
    return base;
}

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine cl;
    Cursor c{args};
    std::vector<std::string> positional;
    while (!c.done()) {
        const std::string& arg = args[c.i];
        // Checked before the option parser, and it returns at once: later arguments are not looked
        // at, while an error in an earlier one has already been thrown.
        if (arg == "--help" || arg == "-h") {
            cl.command = Command::Help;
            return cl;
        }
        if (arg == "--") {
            ++c.i;
            while (!c.done()) positional.push_back(args[c.i++]);
            break;
        }
        // The range from here to the moved cursor is what the option used: two arguments for
        // "--seed 5", one for "--seed=5" or "--demo". Copying it verbatim keeps the order, on
        // which repeated options depend.
        const std::size_t at = c.i;
        if (takeOption(c, cl.options)) {
            cl.optionArgs.insert(cl.optionArgs.end(), args.begin() + at, args.begin() + c.i);
            continue;
        }
        // A lone "-" passes as a positional argument. One that starts with a dash can be given
        // after "--".
        if (arg.size() > 1 && arg[0] == '-') throw UsageError("unknown option " + arg);
        positional.push_back(arg);
        ++c.i;
    }
    // With no command word the default Command::Desktop stands, together with the options already
    // read.
    if (positional.empty()) return cl;
    const std::string& command = positional[0];
    // Help falls through to the check for extra arguments below, so "help x" is refused. Play
    // makes its own count, because it needs one argument after the command.
    if (command == "help") {
        cl.command = Command::Help;
    } else if (command == "play") {
        if (positional.size() != 2) throw UsageError("play: expected exactly one SCRIPT");
        cl.command = Command::Play;
        cl.script = positional[1];
        return cl;
    } else {
        throw UsageError("unknown command '" + command + "'");
    }
    if (positional.size() > 1) throw UsageError("unexpected argument '" + positional[1] + "'");
    return cl;
}

// The raw string ends at the first closing parenthesis directly followed by a double quote, so
// that pair must not appear in the text. Figures such as "default 2" or "rows of eight" are typed
// by hand and have to follow Options::filmEvery and FilmStrip::kColumns.
std::string usage()
{
    return R"(usage: gnorp [OPTIONS]                 play in a window (headless builds: a short demo run)
       gnorp play SCRIPT [OPTIONS]     run SCRIPT without a window, write a JSON-lines trace
       gnorp --help                    this text

Scripted runs go as fast as the CPU allows on a virtual clock; SCRIPT is a line-based list of inputs
and waits (see app/README.md): wait N | tap T | down T | up | move DX DY | move to T | deactivate |
activate | state | screenshot FILE.png. A target T is "X Y" in stage coordinates or a dotted path of
instance names (z_her, her.vedro). A "#! OPTIONS" first line of SCRIPT gives default options.

options:
  --store DIR          the save directory (play: a fresh temporary one, removed at exit;
                       window: $GNORP_STORE, else $XDG_DATA_HOME/gnorp, else ~/.local/share/gnorp)
  --store-from DIR     play: copy the store files of DIR into the store first (DIR is only read)
  --seed N             seeds the random source (play: 1; window: the clock)
  --lang CODE          the device language (play: en; window: from LC_ALL, LC_MESSAGES or LANG)
  --screen-width PX    the device's horizontal resolution (play: 1024; window: the display's)
  --os STRING          the device's operating system string
  --position N         start play position N directly (an error when the game has none)
  --trace FILE         write the trace to FILE (play: stdout; "-" is stdout)
  --max-frames N       play: stop with an error past N ticks
  --screenshot FILE.png  play: after the script, draw the last frame into FILE.png (desktop builds)
  --film-strip FILE.png  play: a sheet of small pictures of the run, in rows of eight (desktop builds)
  --film-every N       ... one picture every N ticks (default 2)
  --film-from F        ... from tick F (default 0)
  --film-to T          ... up to tick T (default: the script's end)
  --show-zones         outline the tap zones in the window (F3 toggles it there) and in pictures
  --installed SCHEME   a URL scheme of an installed app (e.g. qvxr://); repeatable
  --demo               run the built-in demo scene instead of the game

in the window: the left mouse button is a finger (press, drag, release); F11 toggles fullscreen, Esc
leaves it; F3 outlines the tap zones; closing the window quits. Without a display, use gnorp play.

exit codes: 0 success, 1 the environment failed (assets, files), 2 script error, 64 bad command line
)";
}

} // namespace gnorp
