/*
 * Decides whether a frame needs drawing by comparing its items, overlays and output size with
 * those last remembered.
 */
#include "platform/backend/sdl/ShownFrame.h"

#include <algorithm>

namespace platform::sdl {

bool drawsSame(const DrawItem& a, const DrawItem& b)
{
    return a.kind == b.kind && a.rect == b.rect && a.color == b.color && a.label == b.label &&
           a.fontSize == b.fontSize && a.align == b.align && a.takesPresses == b.takesPresses && a.zone == b.zone &&
           a.live == b.live && a.answered == b.answered && a.picture == b.picture && a.pictureCell == b.pictureCell &&
           a.rotation == b.rotation && a.mirrored == b.mirrored && a.alpha == b.alpha;
}

bool ShownFrame::changed(std::vector<DrawItem> items, const Overlays& overlays, int outputWidth, int outputHeight)
{
    // The four-iterator std::equal also compares lengths, so an added or removed item counts as a
    // change.
    const bool same = valid_ && width_ == outputWidth && height_ == outputHeight && overlays_ == overlays &&
                      std::equal(items.begin(), items.end(), items_.begin(), items_.end(), drawsSame);
    // The earlier items stay remembered here, so items() may differ from the current frame in
    // details that drawsSame ignores.
    if (same) return false;
    valid_ = true;
    items_ = std::move(items);
    overlays_ = overlays;
    width_ = outputWidth;
    height_ = outputHeight;
    return true;
}

} // namespace platform::sdl
