// A social network logo.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(facebook_41, 1);
