// Laid over a screen that is being left: plays its ten frames once and holds the last, closed one.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(fade_in, 10);
