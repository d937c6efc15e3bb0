// The level-select page clip: frame 10(k - 1) + n shows page k with its first n positions open, 10(k - 1) + 9
// shows page k behind its currency gate. Frame 49, the closed last page, is reached only by a goto.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(levels1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                  26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48);
