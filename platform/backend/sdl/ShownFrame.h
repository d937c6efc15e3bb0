#pragma once
// What the window shows now: the draw list, the overlays and the output size of the last picture drawn. A
// frame whose picture would come out the same is neither drawn nor presented, so a window at rest costs
// the tick and a comparison, not a redraw.
#include "platform/DrawList.h"
#include "platform/backend/sdl/Overlays.h"

#include <vector>

namespace platform::sdl {

// Whether two items put the same pixels on the screen (instance names and frame numbers do not show).
bool drawsSame(const DrawItem& a, const DrawItem& b);

class ShownFrame {
public:
    // True when these make another picture than the one remembered (or none is); remembers them either way.
    bool changed(std::vector<DrawItem> items, const Overlays& overlays, int outputWidth, int outputHeight);
    // The next frame is drawn whatever it shows (the window lost its contents, or the renderer is new).
    void forget() { valid_ = false; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    bool valid_ = false;
    std::vector<DrawItem> items_;
    Overlays overlays_;
    int width_ = 0, height_ = 0;
};

} // namespace platform::sdl
