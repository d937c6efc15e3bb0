// gnorp: the desktop game, and `gnorp play`, the scripted headless runner.
#include "app/runner/Exit.h"
#include "app/runner/Play.h"
#include "shell/GameStartup.h"

#ifdef GNORP_HAVE_SDL
#include "app/Desktop.h"
#endif

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace gnorp;
    installGame();
    PlayHooks hooks;
#ifdef GNORP_HAVE_SDL
    hooks.screenshot = desktopScreenshotter();
    hooks.draw = desktopDrawer();
#endif
    // Declared outside the first try block because the second one runs what was parsed.
    CommandLine cl;
    // Parsing has its own try block so that the usage text follows only a bad command line, not a
    // failure during a run.
    try {
        cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "gnorp: " << e.what() << "\n\n" << usage();
        return kExitUsage;
    }

    try {
        switch (cl.command) {
        case Command::Help:
            std::cout << usage();
            return kExitOk;
        case Command::Play:
            return playFile(cl.script, cl.optionArgs, std::cerr, hooks);
        case Command::Desktop:
#ifdef GNORP_HAVE_SDL
            return runDesktop(cl.options);
#else
            return runHeadlessShowcase(cl.options, std::cout);
#endif
        }
    } catch (const RunError& e) {
        // This handler stands ahead of the general one so that a RunError keeps the exit code it
        // carries instead of ending as kExitFailure.
        std::cerr << "gnorp: " << e.what() << '\n';
        return e.exitCode;
    } catch (const std::exception& e) {
        std::cerr << "gnorp: " << e.what() << '\n';
        return kExitFailure;
    }
    // Each case above returns, so this is reached only by a command value outside them.
    return kExitOk;
}
