// The intermission's button panel after the win at position 40 (frame 2).
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(menu_betw_m_compl_2, 1, 2);
