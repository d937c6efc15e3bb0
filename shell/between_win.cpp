// The intermission clip after a win at positions 1-39: rests on frame 30; frames 31-43 bring in the gate
// panel and rest on 43.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(between_win, 30, 43);
