// The main screen clip; the menu always shows frame 1.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(menu_main, 1, 2, 3, 4, 5);
