// The window's own blend must give SDL's pixels exactly: a picture drawn in part (a redrawn area) and whole
// (a new screen), or turned by SDL and then blended here, must not differ by a shade.
#include "platform/backend/sdl/Blend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

using namespace platform::sdl;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A picture of random pixels with clear and opaque runs in it, as an SVG's rasterisation has.
SurfacePtr noise(int w, int h, Uint32 format, std::mt19937& random)
{
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may be larger than w * 4, so the row is found on a byte
        // pointer before the cast to pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = random();
            const int run = (x / 8 + y) % 4;   // runs of 8: clear, opaque, or mixed
            // Clears the top byte, which is the alpha in ARGB8888, but keeps the random colour
            // below it. A blend that let the colour of a clear pixel through would show. The runs
            // move by one on each row: x 0 to 7 is clear on row 0 and opaque on row 1.
            if (run == 0) p &= 0x00FFFFFF;
            if (run == 1) p |= 0xFF000000;
            row[x] = p;
        }
    }
    return s;
}

// Converting a surface to the format it already has gives a separate surface with equal pixels.
SurfacePtr copyOf(const SDL_Surface& s)
{
    return SurfacePtr(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&s), s.format->format, 0), SDL_FreeSurface);
}

// The first pixel where two surfaces of one size differ, or "".
std::string firstDifference(const SDL_Surface& a, const SDL_Surface& b)
{
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) {
            // Whole 32-bit values are compared, so the top byte must agree as well, even in RGB888
            // where it holds no colour.
            if (ra[x] != rb[x]) {
                char said[96];
                std::snprintf(said, sizeof said, "at %d,%d: %08x against SDL's %08x", x, y, ra[x], rb[x]);
                return said;
            }
        }
    }
    return "";
}

// Each case draws the same picture twice onto equal backgrounds, once with blendOnto and once with
// SDL's own blit, and allows no difference.
TEST(Blend, GivesSdlsPixelsAtEveryOpacityToneAndPlace)
{
    struct Case {
        const char* what;
        Uint32 target;
        std::uint8_t alpha, tone;
        SDL_Rect part;
        SDL_Point at;
        // The picture is 61 by 37 and the target 73 by 45. At (40, 30) just 33 columns and 15 rows
        // fit. The part {-3, 30, 80, 20} is cut to the 61 by 7 pixels that exist, and SDL moves
        // its left edge from x 1 to x 4 for the 3 missing columns. The last clip starts at x 70,
        // past the picture's end, so nothing is drawn, yet blendOnto must still return true.
        SDL_Rect clip;   // empty: the whole target
    } cases[] = {
        {"full strength onto the window's pixels", SDL_PIXELFORMAT_RGB888, 255, 255, {0, 0, 61, 37}, {5, 3}, {}},
        {"full strength onto pixels with alpha", SDL_PIXELFORMAT_ARGB8888, 255, 255, {0, 0, 61, 37}, {5, 3}, {}},
        {"faded", SDL_PIXELFORMAT_RGB888, 128, 255, {0, 0, 61, 37}, {0, 0}, {}},
        {"faded onto pixels with alpha", SDL_PIXELFORMAT_ARGB8888, 3, 255, {0, 0, 61, 37}, {0, 0}, {}},
        {"dimmed", SDL_PIXELFORMAT_RGB888, 255, 170, {0, 0, 61, 37}, {2, 2}, {}},
        {"faded and dimmed", SDL_PIXELFORMAT_ARGB8888, 200, 170, {0, 0, 61, 37}, {2, 2}, {}},
        {"hanging off the top left", SDL_PIXELFORMAT_RGB888, 255, 255, {0, 0, 61, 37}, {-13, -7}, {}},
        {"hanging off the bottom right", SDL_PIXELFORMAT_RGB888, 90, 255, {0, 0, 61, 37}, {40, 30}, {}},
        {"a part of the picture", SDL_PIXELFORMAT_RGB888, 255, 255, {9, 4, 23, 19}, {11, 6}, {}},
        {"a part reaching past the picture", SDL_PIXELFORMAT_RGB888, 255, 255, {-3, 30, 80, 20}, {1, 1}, {}},
        {"within a clip", SDL_PIXELFORMAT_RGB888, 255, 255, {0, 0, 61, 37}, {0, 0}, {7, 5, 33, 17}},
        {"a clip it misses", SDL_PIXELFORMAT_RGB888, 255, 255, {0, 0, 61, 37}, {0, 0}, {70, 5, 4, 4}},
    };
    // Fixed seeds give the same pixels on every run, so a difference can be reproduced.
    std::mt19937 random(7);
    const SurfacePtr picture = noise(61, 37, SDL_PIXELFORMAT_ARGB8888, random);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr ours = noise(73, 45, c.target, random);
        // The copy has to be taken before blendOnto changes the background, or the two results
        // would start from different pixels.
        const SurfacePtr theirs = copyOf(*ours);
        // An empty rectangle must not reach SDL_SetClipRect: it would shut out all drawing on both
        // surfaces, and they would match without testing anything.
        if (!SDL_RectEmpty(&c.clip)) {
            SDL_SetClipRect(ours.get(), &c.clip);
            SDL_SetClipRect(theirs.get(), &c.clip);
        }
        ASSERT_TRUE(blendOnto(*picture, c.part, *ours, c.at, c.alpha, c.tone));
        // These settings stay on the shared picture, so they are all set again for each case. From
        // the second case on, blendOnto meets the previous case's values there and must go by its
        // own arguments.
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(picture.get(), c.alpha);
        SDL_SetSurfaceColorMod(picture.get(), c.tone, c.tone, c.tone);
        // SDL takes rectangles it may write to and stores the clipped result in the target one, so
        // it gets copies. The zero width and height are ignored; the size comes from the part.
        SDL_Rect part = c.part, at{c.at.x, c.at.y, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(picture.get(), &part, theirs.get(), &at), 0) << SDL_GetError();
        EXPECT_EQ(firstDifference(*ours, *theirs), "");
    }
}

TEST(Blend, LeavesOtherPixelOrdersToSdl)
{
    std::mt19937 random(3);
    const SurfacePtr argb = noise(8, 8, SDL_PIXELFORMAT_ARGB8888, random);
    const SurfacePtr rgba = noise(8, 8, SDL_PIXELFORMAT_RGBA32, random);
    const SurfacePtr target = noise(8, 8, SDL_PIXELFORMAT_RGBA32, random);
    const SurfacePtr before = copyOf(*target);
    // The two calls draw on different surfaces of an equal pair, so a write by either would show
    // in the comparison below. In the first, source and target are both RGBA32; in the second,
    // just the target is.
    EXPECT_FALSE(blendOnto(*rgba, {0, 0, 8, 8}, *before, {0, 0}));
    EXPECT_FALSE(blendOnto(*argb, {0, 0, 8, 8}, *target, {0, 0}));
    EXPECT_EQ(firstDifference(*target, *before), "") << "refused, it draws nothing";
}

} // namespace
