// The intermission's button panel after a win below position 40, a fail, or positions 41 and 42.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(menu_betw_m2_66, 1, 2);
