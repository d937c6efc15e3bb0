// The store badge inside the intermission's cross-promotion button.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(market_button_27, 1, 2);
