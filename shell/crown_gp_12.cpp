// A crown icon; only frame 1 is ever seen.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(crown_gp_12, 1, 2);
