// The overlay's hint button: 1 with a small stock, 2 with none, 3 with an unlimited stock.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(but_hint_1096, 1, 2, 3);
