#pragma once
#include "platform/MovieClip.h"

namespace gnorp::demo {

// A 12-frame flight that rests on frame 1: played from frame 2 it flies once and comes back to rest.
class DemoBird : public platform::MovieClip {
public:
    DemoBird();

private:
    void frame1();
    void frame7();
};

} // namespace gnorp::demo
