#include "platform/backend/sdl/DrawTarget.h"

#include "platform/Assets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl {

std::uint32_t greyOf(std::uint32_t rgb)
{
    const auto y = static_cast<std::uint32_t>(std::lround(0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) +
                                                          0.114 * (rgb & 0xFF)));
    return (y << 16) | (y << 8) | y;
}

DrawTarget::DrawTarget(SDL_Renderer* output, SDL_Surface* target)
    : renderer(output), surface(target && !SDL_MUSTLOCK(target) ? target : nullptr)
{
}

void DrawTarget::beginFrame(const Viewport& shown)
{
    ++frame;
    viewport = shown;
    clip = toOutput({0, 0, AssetLibrary::kStageWidth, AssetLibrary::kStageHeight});
}

void DrawTarget::keepTo(const SDL_Rect& area)
{
    clip = area;
    SDL_RenderSetClipRect(renderer, &area);
}

SDL_Rect outputRect(const Viewport& viewport, const Rect& r)
{
    // Edges are rounded separately so that adjacent rectangles stay adjacent at any scale.
    const Point a = viewport.toOutput(r.x, r.y);
    const Point b = viewport.toOutput(r.x + r.width, r.y + r.height);
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    return {x0, y0, static_cast<int>(std::lround(b.x)) - x0, static_cast<int>(std::lround(b.y)) - y0};
}

SDL_Rect DrawTarget::toOutput(const Rect& r) const
{
    return outputRect(viewport, r);
}

void DrawTarget::fill(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha)
{
    if (surface && alpha == 255 && surface->format->BytesPerPixel == 4) {
        // SDL's own fill streams every row past the cache and fences it, which costs about a microsecond
        // per row: a scene of small rectangles spent most of its frame there. Plain stores are far cheaper.
        // Everything queued so far must land first, so the picture keeps its order.
        SDL_Rect area;
        if (!SDL_IntersectRect(&r, &clip, &area)) return;
        const SDL_Rect bounds{0, 0, surface->w, surface->h};
        if (!SDL_IntersectRect(&area, &bounds, &area)) return;
        SDL_RenderFlush(renderer);
        const Uint32 pixel = SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        auto rowAt = [&](int y) {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + area.x;
        };
        // The first row pixel by pixel, the others copied from it (a copy moves many pixels per instruction).
        Uint32* first = rowAt(area.y);
        std::fill(first, first + area.w, pixel);
        for (int y = area.y + 1; y < area.y + area.h; ++y) std::memcpy(rowAt(y), first, static_cast<std::size_t>(area.w) * 4);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
    SDL_RenderFillRect(renderer, &r);
}

void DrawTarget::outline(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha, int thickness)
{
    if (r.w <= 2 * thickness || r.h <= 2 * thickness) return;
    fill({r.x, r.y, r.w, thickness}, rgb, alpha);
    fill({r.x, r.y + r.h - thickness, r.w, thickness}, rgb, alpha);
    fill({r.x, r.y + thickness, thickness, r.h - 2 * thickness}, rgb, alpha);
    fill({r.x + r.w - thickness, r.y + thickness, thickness, r.h - 2 * thickness}, rgb, alpha);
}

void DrawTarget::fillBox(const SDL_Rect& out, double rotation, std::uint32_t rgb, std::uint8_t alpha)
{
    if (rotation == 0) {
        fill(out, rgb, alpha);
        return;
    }
    const double radians = rotation * M_PI / 180, cosine = std::cos(radians), sine = std::sin(radians);
    const double cx = out.x + out.w / 2.0, cy = out.y + out.h / 2.0;
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), alpha};
    SDL_Vertex corners[4];
    const double dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const double px = dx[i] * out.w / 2.0, py = dy[i] * out.h / 2.0;
        corners[i] = {{static_cast<float>(cx + cosine * px - sine * py), static_cast<float>(cy + sine * px + cosine * py)},
                      colour,
                      {0, 0}};
    }
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, corners, 4, triangles, 6);
}

} // namespace platform::sdl
