#include "platform/backend/sdl/SvgRaster.h"

#include "platform/SvgFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

namespace platform::sdl {
namespace {

// Each strip parses the document and prepares every shape again (about 1.5 ms for a drawn full-stage
// scene), so a strip must have enough rows to be worth it. A full-stage picture at the stage's size is made
// in 3. The strips depend on the size alone, never on the machine or on who makes the picture, so a picture
// comes out with the same pixels on every machine and every run (a strip's slanted edges shade a hair apart
// from the whole's).
constexpr long kPixelsPerStrip = 256 * 1024;
constexpr int kMaxStrips = 4;

SurfacePtr own(SDL_Surface* surface)
{
    return SurfacePtr(surface, SDL_FreeSurface);
}

// The rasteriser's own result for the text at w x h, in RGBA32.
SurfacePtr rasteriseWhole(const std::string& text, int w, int h, std::string& error)
{
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* in = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
        surface = IMG_LoadSizedSVG_RW(in, w, h);
        SDL_RWclose(in);
    }
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = rgba;
    }
    if (!surface) error = SDL_GetError();
    return own(surface);
}

bool allOpaque(const SDL_Surface& s)
{
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

int stripsFor(int w, int h)
{
    const long pixels = static_cast<long>(w) * h;
    return static_cast<int>(std::clamp<long>(pixels / kPixelsPerStrip, 1, kMaxStrips));
}

// The whole picture as strips, made side by side or one after another on this thread, or null when a strip
// does not come out as the whole's rows would.
SurfacePtr rasteriseStrips(const std::string& text, int w, int h, int strips, bool inTurn, std::string& error)
{
    double svgW = 0, svgH = 0;
    std::string problem;
    if (!svgSize(text, svgW, svgH, problem)) return nullptr;
    // The whole's scale and size as the rasteriser works them out, in its single precision.
    const float iw = static_cast<float>(svgW), ih = static_cast<float>(svgH);
    const float scale = std::min(static_cast<float>(w) / iw, static_cast<float>(h) / ih);
    const int outW = static_cast<int>(std::ceil(iw * scale)), outH = static_cast<int>(std::ceil(ih * scale));
    strips = std::min(strips, outH);
    if (strips < 2 || outW <= 0) return nullptr;

    SurfacePtr whole = own(SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32));
    if (!whole) return nullptr;
    // Each strip is a hair shorter in the document than its rows, so its scale comes out a hair above the
    // whole's: never a column or row short (an extra one past the edge is left out).
    auto strip = [&](int first, int rows) -> bool {
        const std::string part = svgStrip(text, first / static_cast<double>(scale),
                                          rows / static_cast<double>(scale) * (1 - 1e-6));
        if (part.empty()) return false;
        std::string ignored;
        SurfacePtr made = rasteriseWhole(part, outW, rows, ignored);
        if (!made || made->w < outW || made->h < rows) return false;
        for (int y = 0; y < rows; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(whole->pixels) + static_cast<std::ptrdiff_t>(first + y) * whole->pitch,
                        static_cast<const std::uint8_t*>(made->pixels) + static_cast<std::ptrdiff_t>(y) * made->pitch,
                        static_cast<std::size_t>(outW) * 4);
        }
        return true;
    };
    // More threads than cores only add their cost.
    inTurn = inTurn || std::thread::hardware_concurrency() < 2;
    std::vector<std::future<bool>> others;
    auto rowOf = [&](int k) { return static_cast<int>(static_cast<long>(outH) * k / strips); };
    for (int k = 1; k < strips; ++k) {
        others.push_back(std::async(inTurn ? std::launch::deferred : std::launch::async, strip, rowOf(k),
                                    rowOf(k + 1) - rowOf(k)));
    }
    bool ok = strip(0, rowOf(1));
    for (auto& f : others) ok = f.get() && ok;
    if (!ok) return nullptr;
    error.clear();
    return whole;
}

// The part of the w x h picture, rasterised alone from the document narrowed to it.
SurfacePtr rasterisePart(const std::string& text, double svgW, double svgH, int w, int h, const SDL_Rect& part,
                         std::string& error)
{
    const double scale = std::min(w / svgW, h / svgH);
    // A hair narrower in the document than its pixels, so the scale comes out a hair above the whole's and
    // no column or row is short (one past the edge is left out).
    const std::string window = svgWindow(text, part.x / scale, part.y / scale, part.w / scale * (1 - 1e-6),
                                         part.h / scale * (1 - 1e-6));
    if (window.empty()) {
        error = "the picture cannot be cut to the part shown";
        return nullptr;
    }
    SurfacePtr made = rasteriseWhole(window, part.w, part.h, error);
    if (!made || (made->w == part.w && made->h == part.h)) return made;
    SurfacePtr cut = own(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!cut) return nullptr;
    for (int y = 0; y < std::min(part.h, made->h); ++y) {
        std::memcpy(static_cast<std::uint8_t*>(cut->pixels) + static_cast<std::ptrdiff_t>(y) * cut->pitch,
                    static_cast<const std::uint8_t*>(made->pixels) + static_cast<std::ptrdiff_t>(y) * made->pitch,
                    static_cast<std::size_t>(std::min(part.w, made->w)) * 4);
    }
    return cut;
}

} // namespace

SvgRaster rasteriseSvgText(const std::string& text, int w, int h, int strips, const SDL_Rect& part)
{
    SvgRaster out;
    // SDL2_image keeps (leaks) what it parsed of a document without a size, so such text never reaches it.
    double svgW = 0, svgH = 0;
    if (!svgSize(text, svgW, svgH, out.error)) return out;
    if (!SDL_RectEmpty(&part)) {
        out.surface = rasterisePart(text, svgW, svgH, w, h, part, out.error);
        out.strips = 1;
        if (out.surface) out.opaque = allOpaque(*out.surface);
        return out;
    }
    const bool inTurn = strips == kStripsBySizeInTurn;
    if (strips <= 0) strips = stripsFor(w, h);
    if (strips > 1) out.surface = rasteriseStrips(text, w, h, strips, inTurn, out.error);
    if (out.surface) {
        out.strips = strips;
    } else {
        // The rasteriser ends a start tag at its first ">", quoted or not: the root's size goes first, where
        // it is read before any such ">" (the same document, otherwise, as svgStrip keeps everything else).
        const std::string sized = svgStrip(text, 0, svgH);
        out.surface = rasteriseWhole(sized.empty() ? text : sized, w, h, out.error);
        out.strips = 1;
    }
    if (out.surface) out.opaque = allOpaque(*out.surface);
    return out;
}

SvgRaster rasteriseSvgFile(const Picture& picture, int w, int h, int strips, const SDL_Rect& part)
{
    std::string text, problem;
    if (!readSvg(picture, text, problem)) {
        SvgRaster out;
        out.error = "picture \"" + picture.file + "\": " + problem;
        return out;
    }
    return rasteriseSvgText(text, w, h, strips, part);
}

} // namespace platform::sdl
