#pragma once
// The demo scene: what the program shows until the game registers its document. Its symbols are in
// assets/demo.json; their classes are registered explicitly (the runner is a static library, so static
// registrations in these files would be dropped by the linker).
#include "platform/MovieClip.h"
#include "platform/Trace.h"

#include <memory>

namespace gnorp::demo {

// Registers the demo's symbol classes (idempotent).
void registerSymbols();
// A new demo scene, frame 1 entered; null when the asset library has no demo symbols.
std::shared_ptr<platform::MovieClip> createScene();
// What a run's {"state": ...} line shows for a demo scene.
platform::TraceObject state(const platform::DisplayObject& scene);

} // namespace gnorp::demo
