/*
 * Runs each frame in a fixed order: input, ticks, idle time, the after-ticks work, then drawing.
 * The pace turns time into a tick count or idle time, which reaches the runtime before the stage's
 * draw list is collected. The list drawn last is kept, so that the next one can be compared with
 * it.
 */
#include "platform/FrameDriver.h"

#include "platform/PicturesAhead.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <utility>

namespace platform {

// The clock is called through the member, as the parameter has been moved from by then; this needs
// nowMs_ declared before last_.
RealTimePace::RealTimePace(std::function<double()> nowMs) : nowMs_(std::move(nowMs)), last_(nowMs_()) {}

double RealTimePace::waitMs(double frameRate) const
{
    return pacer_.msUntilNextTick(frameRate);
}

FramePacer::Step RealTimePace::advance(double frameRate)
{
    const double now = nowMs_();
    const double elapsed = now - last_;
    last_ = now;
    return pacer_.advance(elapsed, frameRate);
}

SteppedPace::SteppedPace(double frameRate)
{
    if (frameRate > 0) periodMs_ = 1000.0 / frameRate;
}

FramePacer::Step SteppedPace::advance(double frameRate)
{
    // At rate 0 the period kept from earlier calls passes as idle time: after 25 frames a second,
    // 40 ms a call.
    if (frameRate <= 0) return {0, periodMs_};
    if (frameRate > 0) periodMs_ = 1000.0 / frameRate;
    return {1, 0};
}

FrameDriver::FrameDriver(Runtime& runtime, FramePace& pace, FrameInput& input, FrameRenderer* renderer)
    : runtime_(runtime), pace_(pace), input_(input), renderer_(renderer)
{
}

bool FrameDriver::frame()
{
    if (!input_.deliver(pace_.waitMs(runtime_.stage().frameRate))) return false;
    // The rate is read again because delivered input may have changed it.
    const FramePacer::Step step = pace_.advance(runtime_.stage().frameRate);
    for (int i = 0; i < step.ticks; ++i) runtime_.tick();
    if (step.idleMs > 0) runtime_.idle(step.idleMs);
    if (afterTicks_) afterTicks_();
    if (renderer_) {
        for (const std::string& symbol : takeWantedPictures()) renderer_->prepare(runtime_.assets(), symbol);
        drawWhenChanged();
    }
    return true;
}

void FrameDriver::run()
{
    while (frame()) {
    }
}

// A window at rest costs its ticks and a comparison of the draw list; a small movement redraws its own area.
// The list kept is the one drawn last, so movements too small to show add up until they do.
void FrameDriver::drawWhenChanged()
{
    const FrameRenderer::Canvas canvas = renderer_->canvas();
    if (canvas == FrameRenderer::Canvas::Missing) return;
    std::vector<DrawItem> items = collectDrawList(runtime_.stage());
    std::vector<Rect> changed;
    if (canvas == FrameRenderer::Canvas::Kept && shownValid_) {
        changed = changedAreas(shown_, items, [this](const DrawItem& drawn, const DrawItem& now) {
            return renderer_->looksSame(drawn, now);
        });
        // An empty list must stop here, since draw() would take it as a request for the whole
        // picture.
        if (changed.empty()) return;
    } else {
        ++wholePictures_;
    }
    renderer_->draw(items, changed);
    ++pictures_;
    shown_ = std::move(items);
    shownValid_ = true;
}

} // namespace platform
