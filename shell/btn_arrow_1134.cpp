// The level select's page arrow: frame 2 marks the side with no further page.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(btn_arrow_1134, 1, 2);
