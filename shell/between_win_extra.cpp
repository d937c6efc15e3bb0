// The intermission clip after a win at the extra positions 41 and 42.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(between_win_extra, 30);
