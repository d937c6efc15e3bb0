// The invite button; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(invite_btn_45, 1, 2);
