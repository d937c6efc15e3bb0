// The sound switch: frame 1 while the sound is on, frame 2 while it is off.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(sound_1093, 1, 2);
