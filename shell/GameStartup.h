#pragma once
// The game's one start-up step. A host (the runner, the window, a test program) calls it once before it
// builds the document: it fills the runtime's document hooks, in a fixed order, replacing what they held.

namespace gnorp {

void installGame();

} // namespace gnorp
