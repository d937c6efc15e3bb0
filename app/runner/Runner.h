#pragma once
// The headless runner as a whole: command-line options, the set-up of a run's world (shared with the desktop
// front end), scripts, targets and `gnorp play`. Code that needs one of them includes its own header.
#include "app/runner/Exit.h"
#include "app/runner/FilmStrip.h"
#include "app/runner/Options.h"
#include "app/runner/Play.h"
#include "app/runner/Script.h"
#include "app/runner/StoreDirectory.h"
#include "app/runner/Targets.h"
#include "app/runner/World.h"
// Callers of the whole runner drive the world's runtime too.
#include "platform/Runtime.h"
