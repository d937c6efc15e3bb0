// The main screen's start button: frame 1 before any position but the first is open, frame 2 after.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(start_but_mm_1106, 1, 2);
