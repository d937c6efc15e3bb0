// The get-the-app button; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(get_btn_gp_appst_1111, 1, 2);
