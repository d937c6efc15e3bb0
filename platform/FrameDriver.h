#pragma once
// The frame loop of every front end, written once: wait for input until the next tick is due and deliver it,
// run the ticks due (or, while the stage's frame rate is 0, let the time pass idle), then draw the stage when
// its picture changed. What differs between a window and a scripted run is behind three small interfaces:
// how frames follow time (FramePace), where input comes from (FrameInput) and what shows the stage
// (FrameRenderer, none for a run without pictures).
#include "platform/DrawList.h"
#include "platform/FramePacer.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

class AssetLibrary;

class Runtime;

// How a run's frames follow time.
class FramePace {
public:
    virtual ~FramePace() = default;
    // How long the next frame may wait for input before its ticks are due.
    virtual double waitMs(double frameRate) const = 0;
    // The ticks due now, or the time to pass without ticks.
    virtual FramePacer::Step advance(double frameRate) = 0;
};

// Real time, read from a clock in milliseconds: ticks at the stage's rate, a stall caught up only a little
// (see FramePacer), time at frame rate 0 handed back as idle time.
class RealTimePace : public FramePace {
public:
    explicit RealTimePace(std::function<double()> nowMs);
    double waitMs(double frameRate) const override;
    FramePacer::Step advance(double frameRate) override;

private:
    std::function<double()> nowMs_;
    double last_;
    FramePacer pacer_;
};

// One frame per call, as fast as the caller asks: a tick; at frame rate 0 the last nominal frame period passes
// as idle time instead (1000 / the last non-zero rate seen, 1000 / 24 until one is), so timers fall due as they
// would have.
class SteppedPace : public FramePace {
public:
    explicit SteppedPace(double frameRate);
    double waitMs(double) const override { return 0; }
    FramePacer::Step advance(double frameRate) override;

private:
    double periodMs_ = 1000.0 / 24;
};

// Where a run's input comes from: a window's events, a script's steps.
class FrameInput {
public:
    virtual ~FrameInput() = default;
    // Waits at most `waitMs` for input and hands what comes to the runtime. False once the run is over; the
    // frame then runs no ticks.
    virtual bool deliver(double waitMs) = 0;
};

// What shows the stage.
class FrameRenderer {
public:
    enum class Canvas {
        Kept,      // the picture drawn last is still shown as it was drawn
        Lost,      // it is gone or out of date whatever the stage shows (a new surface, other overlays)
        Missing,   // there is nothing to draw on now (a minimised window)
    };
    virtual ~FrameRenderer() = default;
    // Asked once a frame, after its ticks.
    virtual Canvas canvas() = 0;
    // Draws the stage's items. `changed` holds the stage areas where they can look different from the items
    // drawn last; empty, the whole picture is drawn afresh.
    virtual void draw(const std::vector<DrawItem>& items, const std::vector<Rect>& changed) = 0;
    // Whether `now` would put the same pixels on this canvas as `drawn`, an item of the picture shown. An
    // output of whole pixels may also say so of an item moved or resized by less than its pixels show.
    virtual bool looksSame(const DrawItem& drawn, const DrawItem& now) const { return drawsSame(drawn, now); }
    // A clip of `symbol` is about to be shown (preparePictures): its pictures may be made ready meanwhile.
    // Asked once a frame for each symbol named since the last, before the frame is drawn.
    virtual void prepare(const AssetLibrary& assets, std::string_view symbol)
    {
        (void)assets;
        (void)symbol;
    }
};

class FrameDriver {
public:
    // `renderer` may be null: nothing is drawn and the display list is never collected.
    FrameDriver(Runtime& runtime, FramePace& pace, FrameInput& input, FrameRenderer* renderer = nullptr);

    // Work between a frame's ticks and its drawing: what the ticks left for the front end to take up.
    void setAfterTicks(std::function<void()> work) { afterTicks_ = std::move(work); }

    // One frame. False, without ticks, once the input says the run is over.
    bool frame();
    // Frames until the input says the run is over.
    void run();

    // Pictures drawn so far, and how many of them were drawn whole.
    std::uint64_t pictures() const { return pictures_; }
    std::uint64_t wholePictures() const { return wholePictures_; }

private:
    void drawWhenChanged();

    Runtime& runtime_;
    FramePace& pace_;
    FrameInput& input_;
    FrameRenderer* renderer_;
    std::function<void()> afterTicks_;
    std::vector<DrawItem> shown_;   // the items of the picture on the canvas
    bool shownValid_ = false;
    std::uint64_t pictures_ = 0, wholePictures_ = 0;
};

} // namespace platform
