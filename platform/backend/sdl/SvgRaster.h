#pragma once
// SVG pictures rasterised off the renderer with SDL2_image, safe on any thread. The rasteriser's cost grows
// with the rows of the picture times its shapes, so a large picture is cut into horizontal strips that are
// rasterised side by side, each from the same document narrowed to its rows (svgStrip), and joined into one
// surface: the same pixels as the whole, in a fraction of the wall time.
#include "platform/Picture.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace platform::sdl {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

struct SvgRaster {
    SurfacePtr surface;     // RGBA32, never changed once made; null when the rasteriser refused the file
    bool opaque = false;    // every pixel has alpha 255
    std::string error;      // why there is no surface
    int strips = 0;         // how many strips it was made of (1: whole)

    std::size_t bytes() const { return surface ? static_cast<std::size_t>(surface->pitch) * surface->h : 0; }
};

// `strips` of the functions below: the strips chosen by the picture's size alone, made side by side; the same
// strips made one after another on the calling thread (a worker of a pool, which is the parallelism itself):
// the same pixels either way, on any machine. A number N > 0 asks for N strips (1: the whole at once).
constexpr int kStripsBySize = 0;
constexpr int kStripsBySizeInTurn = -1;

// Rasterises the SVG picture at w x h pixels in its own proportions (as SDL2_image sizes it: the largest that
// fits, so one side may come out a pixel short of the box). The file is read again with the loader's checks (readSvg): one that
// fails them now is not rasterised, and the error names the file and says why.
// `part`, when not empty, is the only part of the w x h picture made (its pixels as the whole's, the
// surface part.w x part.h): what of a picture shown far larger than the stage is on it.
SvgRaster rasteriseSvgFile(const Picture& picture, int w, int h, int strips = kStripsBySize, const SDL_Rect& part = {});
// The same from the document's text.
SvgRaster rasteriseSvgText(const std::string& text, int w, int h, int strips = kStripsBySize, const SDL_Rect& part = {});

} // namespace platform::sdl
