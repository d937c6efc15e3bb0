// The level-select screen clip; the menu always shows frame 2.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(menu_selectlevel, 1, 2, 3, 4, 5);
