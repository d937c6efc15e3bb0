#pragma once
// What every part of the scene renderer draws onto: an SDL renderer (and the surface under it, when it is a
// software one), the viewport from the stage to the output, and the output area drawing keeps to.
#include "platform/DisplayObject.h"
#include "platform/backend/sdl/Viewport.h"

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// How a control nothing answers shows: its colours as greys, at this opacity.
inline constexpr double kInactiveOpacity = 0.45;
std::uint32_t greyOf(std::uint32_t rgb);
// The output pixels a stage rectangle covers through `viewport`.
SDL_Rect outputRect(const Viewport& viewport, const Rect& stageRect);

struct DrawTarget {
    // `target` is the surface under a software renderer, when there is one: opaque fills then write it
    // directly, which is much faster than the software renderer's fills.
    DrawTarget(SDL_Renderer* output, SDL_Surface* target);

    // Starts a picture drawn through `viewport`: the clip is the whole stage.
    void beginFrame(const Viewport& viewport);
    // Keeps every fill, picture and text to `area` of the output (and the reads of what lies under a text).
    void keepTo(const SDL_Rect& area);
    SDL_Rect toOutput(const Rect& stageRect) const;

    void fill(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha = 255);
    void outline(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha, int thickness);
    // The box `out` in a colour, turned by `rotation` degrees about its centre.
    void fillBox(const SDL_Rect& out, double rotation, std::uint32_t rgb, std::uint8_t alpha);

    SDL_Renderer* renderer;
    SDL_Surface* surface;     // null unless the renderer is a software one over a surface in memory
    Viewport viewport;
    SDL_Rect clip{};          // the output area drawing keeps to: the stage's, or the area drawn afresh
    std::uint64_t frame = 0;  // counts the pictures drawn, to age what the parts keep
};

} // namespace platform::sdl
