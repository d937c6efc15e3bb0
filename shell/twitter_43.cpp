// A social network logo.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOL(twitter_43, 1);
