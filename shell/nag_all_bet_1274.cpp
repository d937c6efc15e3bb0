// The dialog's message panel, one message a frame (6: clear data, 7: new game).
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(nag_all_bet_1274, 1, 2, 3, 4, 5, 6, 7, 8);
