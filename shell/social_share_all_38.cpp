// The share panel; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(social_share_all_38, 1, 2, 3, 4, 5, 6, 7);
