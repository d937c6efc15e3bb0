// Social network logos; no screen moves them.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(social_logos_39, 1, 2, 3);
