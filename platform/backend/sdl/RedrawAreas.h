#pragma once
// Where a picture that changed in part is drawn again: the output areas round the stage areas that changed,
// grown over every item they cut that comes out the same only when drawn whole.
#include "platform/DrawList.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

struct DrawTarget;
class PictureDrawer;

// Whether letters are drawn on the item: a text field's text, a caption, or a box's label (a picture shows
// in place of its placeholder's label, but under a caption).
bool showsText(const DrawItem& item);

// The output area an item's drawing can reach.
SDL_Rect reach(const DrawTarget& target, const DrawItem& item);

// The output areas to draw afresh for the stage areas `changed` (see changedAreas), within the stage, each
// grown until it cuts no item from `first` on that must be drawn whole: a text, which reads the colour under
// it; a picture stretched or turned through a texture. Areas that overlap once grown become one.
std::vector<SDL_Rect> redrawAreas(const DrawTarget& target, const PictureDrawer& pictures,
                                  const std::vector<DrawItem>& items, std::size_t first, const std::vector<Rect>& changed);

} // namespace platform::sdl
