#include "platform/backend/sdl/RedrawAreas.h"

#include "platform/backend/sdl/DrawTarget.h"
#include "platform/backend/sdl/PictureDrawer.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Edges are rounded to pixels, and a turned picture is smoothed a pixel beyond its box.
SDL_Rect withMargin(const SDL_Rect& r)
{
    constexpr int kMargin = 2;
    return {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
}

bool drawnWhole(const PictureDrawer& pictures, const DrawItem& item)
{
    // A text takes its colour, or its halo, from what lies under the whole of it: cut, it would read the
    // pixels of the last picture beside the area.
    if (showsText(item)) return true;
    if (!item.picture || item.zone) return false;
    return pictures.drawnWhole(item);
}

} // namespace

bool showsText(const DrawItem& item)
{
    if (item.label.empty()) return false;   // an empty text field draws nothing
    return item.kind == DrawItem::Kind::Text || !item.picture || item.caption;
}

SDL_Rect reach(const DrawTarget& target, const DrawItem& item)
{
    return withMargin(target.toOutput(drawnBounds(item)));
}

std::vector<SDL_Rect> redrawAreas(const DrawTarget& target, const PictureDrawer& pictures,
                                  const std::vector<DrawItem>& items, std::size_t first, const std::vector<Rect>& changed)
{
    const std::size_t from = first == items.size() ? 0 : first;
    // A text whose box lies on the opaque part of a picture under it, with nothing between them reaching both
    // the box and the area, reads only that picture's pixels there, which the area does not change: cut, it
    // comes out as drawn whole. (Whatever changes between them is in an area that takes the text in whole,
    // and so meets this one and becomes one with it.)
    auto steadyUnder = [&](std::size_t i, const SDL_Rect& box, const SDL_Rect& area) {
        if (!showsText(items[i])) return false;
        for (std::size_t j = i; j-- > from;) {
            if (pictures.opaqueWithin(items[j], box)) return true;
            const SDL_Rect r = reach(target, items[j]);
            if (SDL_HasIntersection(&r, &box) && SDL_HasIntersection(&r, &area)) return false;
        }
        return false;
    };
    // The area grows over every item it cuts that must be drawn whole, until it cuts none.
    auto grow = [&](SDL_Rect& area) {
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t i = from; i < items.size(); ++i) {
                const DrawItem& item = items[i];
                if (!drawnWhole(pictures, item)) continue;
                SDL_Rect whole, both;
                const SDL_Rect r = reach(target, item);
                if (!SDL_IntersectRect(&r, &target.clip, &whole) || !SDL_HasIntersection(&whole, &area)) continue;
                if (steadyUnder(i, whole, area)) continue;
                SDL_UnionRect(&area, &whole, &both);
                if (SDL_RectEquals(&both, &area)) continue;
                area = both;
                grown = true;
            }
        }
    };
    std::vector<SDL_Rect> areas;
    for (const Rect& c : changed) {
        SDL_Rect area;
        const SDL_Rect around = withMargin(target.toOutput(c));
        if (!SDL_IntersectRect(&around, &target.clip, &area)) continue;
        // Grown areas that overlap become one, grown again: each pixel is painted once.
        for (bool merged = true; merged;) {
            grow(area);
            const auto other = std::find_if(areas.begin(), areas.end(),
                                            [&area](const SDL_Rect& a) { return SDL_HasIntersection(&a, &area); });
            merged = other != areas.end();
            if (merged) {
                SDL_UnionRect(&*other, &area, &area);
                areas.erase(other);
            }
        }
        areas.push_back(area);
    }
    return areas;
}

} // namespace platform::sdl
