#pragma once
// Pictures made ready before the screen that shows them: the game names a clip that is about to appear, the
// front end that draws takes the names and prepares the clip's pictures meanwhile.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Says that a clip of `symbol` is about to be shown (a level, once the fade that leads to it ends): a window
// makes its pictures ready meanwhile, so the clip's first frame need not wait for them. Traces nothing; a run
// without a display decodes nothing.
void preparePictures(std::string_view symbol);

// The symbols named since the last call, the oldest first, for the front end that draws. While none takes
// them only the latest few are kept.
std::vector<std::string> takeWantedPictures();

} // namespace platform
