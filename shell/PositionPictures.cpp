/*
 * Asks for the pictures of a level's scene and of the overlay, finding the scene number in
 * LEVEL_ARRAY at position - 1.
 */
#include "shell/PositionPictures.h"

#include "core/PhisicConstants.h"
#include "platform/PicturesAhead.h"

#include <string>

void preparePositionPictures(int position)
{
    const auto& levels = PhisicConstants::LEVEL_ARRAY;
    if (position < 1 || position > static_cast<int>(levels.size())) return;
    platform::preparePictures("lvl" + std::to_string(levels[static_cast<std::size_t>(position - 1)]));
    platform::preparePictures("menu_game");
}
