/*
 * Accumulates elapsed time and pays it out in whole frame periods, carrying the remainder over to
 * the next call.
 */
#include "platform/FramePacer.h"

#include <algorithm>

namespace platform {

FramePacer::Step FramePacer::advance(double elapsedMs, double frameRate)
{
    Step step;
    elapsedMs = std::max(0.0, elapsedMs);
    if (frameRate != rate_) {
        rate_ = frameRate;
        accumulatedMs_ = 0;
    }
    if (!(frameRate > 0)) {
        step.idleMs = elapsedMs;
        return step;
    }
    const double period = 1000.0 / frameRate;
    accumulatedMs_ += elapsedMs;
    const double due = accumulatedMs_ / period;
    // At 25 frames a second, 150 ms gives 3 ticks and leaves 30 ms; 170 ms is 4.25 periods, so 3
    // run and the rest is dropped.
    if (due >= kMaxCatchUp + 1) {
        step.ticks = kMaxCatchUp;
        accumulatedMs_ = 0;
    } else {
        step.ticks = static_cast<int>(due);
        accumulatedMs_ -= step.ticks * period;
    }
    return step;
}

double FramePacer::msUntilNextTick(double frameRate) const
{
    if (!(frameRate > 0)) return 100;
    const double period = 1000.0 / frameRate;
    // Time gathered at another rate does not count, as advance() would discard it.
    const double acc = frameRate == rate_ ? accumulatedMs_ : 0;
    return std::max(0.0, period - acc);
}

} // namespace platform
