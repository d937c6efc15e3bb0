// The intermission clip after a fail.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(between_fail, 30);
