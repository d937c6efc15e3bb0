// A scores icon; only frame 1 is ever seen.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(btn_main_scores_icon_8, 1, 2);
