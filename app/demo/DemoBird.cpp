/*
 * Frame scripts are keyed from zero: key 0 stops the clip on frame 1, key 6 traces on frame 7.
 */
#include "app/demo/DemoBird.h"

#include "platform/Services.h"

namespace gnorp::demo {

DemoBird::DemoBird()
{
    addFrameScript({{0, [this] { frame1(); }}, {6, [this] { frame7(); }}});
}

void DemoBird::frame1()
{
    stop();
}

void DemoBird::frame7()
{
    platform::trace("bird at the top");
}

} // namespace gnorp::demo
