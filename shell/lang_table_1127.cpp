// The language table, one frame per interface language.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(lang_table_1127, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
