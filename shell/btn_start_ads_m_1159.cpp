// The advertisement start button; no screen moves it.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(btn_start_ads_m_1159, 1, 2, 3);
