// A second view button; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(view_btn2_1268, 1, 2, 3, 4);
