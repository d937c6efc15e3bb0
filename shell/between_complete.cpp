// The intermission clip after the win at position 40.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(between_complete, 30);
