// A view button; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(view_btn_1138, 1, 2, 3, 4);
