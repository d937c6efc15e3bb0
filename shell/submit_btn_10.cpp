// A submit button; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(submit_btn_10, 1, 2, 3, 4);
