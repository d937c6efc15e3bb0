// A second crown icon; only frame 1 is ever seen.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(crown_gp2_1163, 1, 2);
