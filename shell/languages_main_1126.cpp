// The languages panel: set playing from a frame in between, it runs on to frame 15.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(languages_main_1126, 1, 15);
