// The progress-reset dialog: played from frame 2 it rests open on frame 16; played from 17 it closes and
// rests on 26.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(nag_screen, 16, 26);
