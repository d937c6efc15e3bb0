#pragma once
// The desktop front end's entry point. The SDL build implements it; main.cpp calls it for `gnorp` without a
// command. It builds its world with gnorp::World(options, RunKind::Desktop, ...) so a window and a scripted
// run start the game the same way.
#include "app/runner/Options.h"
#include "app/runner/Play.h"

namespace gnorp {

// Opens the window and runs until the player closes it. Returns the program's exit code.
int runDesktop(const Options& options);

// What `screenshot FILE.png` in scripts and `--screenshot` draw with: the window's renderer in software, so no
// display is needed. The program hands it to scripted runs (PlayHooks).
Screenshotter desktopScreenshotter();
// What film strips are drawn with (`--film-strip`): the same renderer, at the strip's size.
StageDrawer desktopDrawer();

} // namespace gnorp
