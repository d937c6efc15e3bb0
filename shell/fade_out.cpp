// Laid over a screen that has just opened: plays its ten frames once and holds the last, open one.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(fade_out, 10);
