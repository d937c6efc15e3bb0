// The credits panel: set playing from a frame in between, it runs on to frame 15.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(credits_main_1118, 1, 15);
