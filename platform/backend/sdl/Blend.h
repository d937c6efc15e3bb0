#pragma once
// The blend that draws nearly every picture of a scene onto the window: a picture with an alpha channel over
// 32-bit pixels with red in the third byte. It gives SDL's own blit pixel for pixel (blend mode BLEND, with or
// without an opacity and a tone), four pixels at a time, and passes over the clear and the opaque runs of a
// picture at full strength at the cost of a test.
#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// Blends `part` of `source` onto `target`, its corner at `at`, within the target's clip rectangle, as
// SDL_BlitSurface does with the source's opacity set to `alpha` and its colour scaled by `tone` on every
// channel. False, with nothing drawn, unless `source` is ARGB8888 and `target` a 32-bit surface in the same
// channel order (RGB888 or ARGB8888), neither needing a lock.
bool blendOnto(const SDL_Surface& source, const SDL_Rect& part, SDL_Surface& target, const SDL_Point& at,
               std::uint8_t alpha = 255, std::uint8_t tone = 255);

} // namespace platform::sdl
