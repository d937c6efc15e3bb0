// A frame template; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(ramka_template_33, 1, 2, 3, 4, 5);
