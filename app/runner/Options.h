#pragma once
// The command line: what it says about a run, and how it is read.
#include "platform/DeviceSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace gnorp {

// What the command line says about a run. Unset optionals take the defaults of the kind of run (RunKind).
struct Options {
    std::optional<std::filesystem::path> store;   // scripted: a fresh temporary directory, removed at exit
    std::optional<std::filesystem::path> storeFrom;   // scripted: saved progress copied into the store first
    std::optional<std::uint64_t> seed;            // scripted: 1; desktop: the wall clock
    std::optional<std::string> lang;              // scripted: "en"; desktop: from the environment
    bool langChosen = false;                      // --lang was given: it wins over the language of saved progress
    std::optional<int> screenWidth;               // scripted: 1024; desktop: the display's width
    std::string os = platform::DeviceSettings{}.os;
    std::optional<int> position;                  // start this play position (1-based) right after set-up
    std::optional<std::filesystem::path> trace;   // scripted: stdout; "-" is stdout too
    std::optional<std::uint64_t> maxFrames;       // scripted runs stop with an error past this many ticks
    std::set<std::string> installed;              // URL schemes that CanOpenUrl reports as installed
    bool demo = false;                            // the built-in demo scene, even when the game has a document
    std::optional<std::filesystem::path> screenshot;  // play: a PNG of the last frame, written after the script
    bool showZones = false;                       // the window and pictures outline the tap zones
    std::optional<std::filesystem::path> filmStrip;   // play: a sheet of small pictures of the run (FilmStrip.h)
    std::uint64_t filmEvery = 2;                  // ... one every this many ticks
    std::uint64_t filmFrom = 0;                   // ... from this tick
    std::optional<std::uint64_t> filmTo;          // ... up to this tick (else to the script's end)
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

} // namespace gnorp
