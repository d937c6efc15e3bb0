#pragma once
// Turns real elapsed time into fixed-step ticks at the stage's frame rate.
namespace platform {

class FramePacer {
public:
    // After a stall (a dragged window, a slow disk) at most this many ticks run back to back; the rest of
    // the backlog is dropped, so the game never races to catch up and never runs faster than its rate.
    static constexpr int kMaxCatchUp = 3;

    struct Step {
        int ticks = 0;        // ticks to run now
        double idleMs = 0;    // time to pass without ticks (frame rate 0), for timers
    };

    // Adds elapsed real time. At frame rate 0 no tick runs and the time is handed back as idle time; a
    // change of rate starts the accumulation afresh.
    Step advance(double elapsedMs, double frameRate);
    // Milliseconds until the next tick is due (for sleeping); a long wait at frame rate 0.
    double msUntilNextTick(double frameRate) const;

private:
    double accumulatedMs_ = 0;
    double rate_ = -1;
};

} // namespace platform
