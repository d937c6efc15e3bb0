// SVG rasterisation in strips and the raster cache: strips give the whole picture's pixels, a picture is
// rasterised once per file and size for every renderer, pictures of a screen the game says is coming are made
// ahead, and the cache keeps to its budget.
#include "platform/DrawList.h"
#include "platform/Picture.h"
#include "platform/PicturesAhead.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/SvgFile.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SvgRaster.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using namespace platform;
using namespace platform::sdl;

namespace {

// Curved shapes with outlines and gradients, a user space that does not start at 0, and edges that cross
// the strips' borders at slants: what strips could get wrong shows here.
constexpr const char* kScene = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 20 400 300" width="200" height="150">
  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9cc4e4"/><stop offset="1" stop-color="#3d5a80"/></linearGradient>
  <radialGradient id="sun"><stop offset="0" stop-color="#ffe08a"/><stop offset="1" stop-color="#e07a1f"/></radialGradient></defs>
  <rect x="-50" y="20" width="400" height="300" fill="url(#sky)"/>
  <circle cx="250" cy="90" r="45" fill="url(#sun)" stroke="#1d1a26" stroke-width="4"/>
  <path d="M-50 260 Q40 150 130 240 T350 200 L350 320 L-50 320 Z" fill="#4f7a3a" stroke="#1d1a26" stroke-width="3"/>
  <path d="M20 60 L180 300" stroke="#2b2140" stroke-width="7" stroke-linecap="round"/>
  <ellipse cx="100" cy="170" rx="60" ry="25" fill="#c0563b" fill-opacity="0.6" transform="rotate(-20 100 170)"/>
</svg>)svg";

// The same in a document without a width and height, and one whose root carries a presentation attribute.
std::string withoutSize()
{
    std::string s = kScene;
    s.replace(s.find(R"( width="200" height="150")"), 25, "");
    return s;
}
std::string withRootFill()
{
    std::string s = R"(<svg xmlns="http://www.w3.org/2000/svg" fill="#803060" viewBox="0 0 90 60">)";
    return s + R"(<circle cx="45" cy="30" r="25"/><rect x="5" y="5" width="20" height="50" fill="#206080"/></svg>)";
}

struct Pixels {
    int w = 0, h = 0;
    int worst = 0;       // the largest difference of one channel of one pixel
    long differing = 0;  // pixels that differ by more than a rounding
};

Pixels compare(const SDL_Surface& a, const SDL_Surface& b)
{
    Pixels p{a.w, a.h};
    if (a.w != b.w || a.h != b.h) return p;
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch;
        const auto* rb = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w * 4; x += 4) {
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(ra[x + c] - rb[x + c]));
            p.worst = std::max(p.worst, d);
            p.differing += d > 3;
        }
    }
    return p;
}

TEST(SvgStrips, StripsGiveTheWholePicturesPixels)
{
    struct Case {
        const char* name;
        std::string svg;
        int w, h, strips;
    };
    const Case cases[] = {
        {"size and offset viewBox, 4 strips", kScene, 640, 480, 4},
        {"size and offset viewBox, 7 uneven strips at a fractional scale", kScene, 333, 250, 7},
        {"viewBox only, 3 strips", withoutSize(), 400, 300, 3},
        {"root presentation attribute kept", withRootFill(), 270, 180, 5},
        {"box of other proportions: one side a pixel short, as the whole", kScene, 301, 300, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgRaster whole = rasteriseSvgText(c.svg, c.w, c.h, 1);
        const SvgRaster strips = rasteriseSvgText(c.svg, c.w, c.h, c.strips);
        ASSERT_TRUE(whole.surface) << whole.error;
        ASSERT_TRUE(strips.surface) << strips.error;
        EXPECT_EQ(strips.strips, c.strips) << "made in strips, not fallen back to the whole";
        EXPECT_EQ(whole.strips, 1);
        ASSERT_EQ(strips.surface->w, whole.surface->w);
        ASSERT_EQ(strips.surface->h, whole.surface->h);
        const Pixels p = compare(*strips.surface, *whole.surface);
        // The rasteriser steps a slanted edge down the picture in fixed point, so along such an edge a strip
        // (which starts the edge afresh at its top) shades a few pixels a little differently, by less than a
        // quarter of a pixel's coverage. A row moved or missing changes every horizontal edge by far more.
        EXPECT_LE(p.worst, 64);
        EXPECT_LE(p.differing, (whole.surface->w * whole.surface->h) / 100);
        EXPECT_EQ(strips.opaque, whole.opaque);
    }
}

TEST(SvgStrips, APartGivesThoseRowsAndColumnsOfTheWhole)
{
    const SvgRaster whole = rasteriseSvgText(kScene, 1200, 900, 1);
    ASSERT_TRUE(whole.surface);
    for (const SDL_Rect part : {SDL_Rect{0, 0, 1024, 768}, SDL_Rect{333, 201, 500, 400}, SDL_Rect{1100, 850, 100, 50}}) {
        SCOPED_TRACE(std::to_string(part.x) + "," + std::to_string(part.y));
        const SvgRaster made = rasteriseSvgText(kScene, 1200, 900, 0, part);
        ASSERT_TRUE(made.surface) << made.error;
        ASSERT_EQ(made.surface->w, part.w);
        ASSERT_EQ(made.surface->h, part.h);
        SDL_Surface* same = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect from = part;
        SDL_SetSurfaceBlendMode(whole.surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole.surface.get(), &from, same, nullptr);
        const Pixels p = compare(*made.surface, *same);
        SDL_FreeSurface(same);
        EXPECT_LE(p.worst, 64) << "as strips differ: along slanted edges only";
        EXPECT_LE(p.differing, std::max(part.w * part.h / 100, part.w + part.h)) << "a pixel-wide seam at most";
    }
}

TEST(SvgStrips, DocumentsThatCannotBeCutAreMadeWhole)
{
    // A viewBox of other proportions than the size is fitted with margins; a size in centimetres is the
    // rasteriser's to convert. Neither can be cut, and both still come out as the rasteriser draws them.
    const std::string margins = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="200" height="100"><rect width="100" height="100" fill="#f00"/></svg>)";
    const std::string centimetres = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="5cm" height="5cm"><rect width="100" height="100" fill="#f00"/></svg>)";
    for (const std::string& svg : {margins, centimetres}) {
        SCOPED_TRACE(svg);
        EXPECT_EQ(svgStrip(svg, 0, 10), "");
        const SvgRaster r = rasteriseSvgText(svg, 400, 400, 4);
        ASSERT_TRUE(r.surface) << r.error;
        EXPECT_EQ(r.strips, 1);
        const SvgRaster whole = rasteriseSvgText(svg, 400, 400, 1);
        EXPECT_EQ(compare(*r.surface, *whole.surface).differing, 0);
    }
    const SvgRaster refused = rasteriseSvgText("<html>not a drawing</html>", 100, 100, 4);
    EXPECT_FALSE(refused.surface);
    EXPECT_FALSE(refused.error.empty());
}

class RasterCacheTest : public ::testing::Test {
protected:
    // The picture of a file written into the fixture's assets folder, checked as the loader checks it.
    Picture file(const std::string& name, const std::string& text)
    {
        std::ofstream(dir.path() / name) << text;
        Picture p;
        p.format = Picture::Format::Svg;
        p.file = name;
        std::string problem;
        EXPECT_TRUE(inspectSvg(dir.path(), p, problem)) << problem;
        return p;
    }
    test_files::TempDir dir{"rasters"};
};

TEST_F(RasterCacheTest, OneRasterisationPerFileAndSizeNearSizesShareIt)
{
    RasterCache cache(64u << 20, 0);
    const Picture scene = file("scene.svg", kScene);
    const auto first = cache.get(scene, 400, 300);
    ASSERT_TRUE(first->surface);
    EXPECT_EQ(cache.get(scene, 400, 300), first);
    EXPECT_EQ(cache.get(scene, 401, 301), first) << "a pixel off the same picture";
    EXPECT_EQ(cache.ready(scene, 399, 300), first);
    EXPECT_EQ(cache.stats().made, 1u);
    EXPECT_NE(cache.get(scene, 200, 150), first) << "another size is another rasterisation";
    EXPECT_NE(cache.get(file("other.svg", kScene), 400, 300), first) << "another file too";
    EXPECT_EQ(cache.stats().made, 3u);
    EXPECT_EQ(cache.ready(scene, 800, 600), nullptr) << "ready() makes nothing";
    EXPECT_EQ(cache.stats().made, 3u);

    // Many renderers asking at once for one picture get one rasterisation.
    const Picture shared = file("shared.svg", kScene);
    std::vector<std::future<RasterCache::Raster>> asks;
    for (int i = 0; i < 6; ++i) asks.push_back(std::async(std::launch::async, [&] { return cache.get(shared, 640, 480); }));
    const auto one = asks[0].get();
    for (std::size_t i = 1; i < asks.size(); ++i) EXPECT_EQ(asks[i].get(), one);
    EXPECT_EQ(cache.stats().made, 4u);
}

TEST_F(RasterCacheTest, PreparedPicturesAreMadeByTheWorkersAndFoundReady)
{
    RasterCache cache(64u << 20, 2);
    const Picture a = file("a.svg", kScene), b = file("b.svg", withoutSize());
    cache.prepare(a, 640, 480);
    cache.prepare(b, 320, 240);
    cache.prepare(a, 640, 480);   // asked twice, made once
    cache.settle();
    EXPECT_EQ(cache.stats().made, 2u);
    EXPECT_EQ(cache.stats().madeAhead, 2u);
    ASSERT_NE(cache.ready(a, 640, 480), nullptr);
    EXPECT_TRUE(cache.get(b, 320, 240)->surface);
    EXPECT_EQ(cache.stats().made, 2u) << "nothing rasterised again when it was needed";

    // Without workers a prepared picture is made where it is needed.
    RasterCache idle(64u << 20, 0);
    idle.prepare(a, 640, 480);
    idle.settle();
    EXPECT_EQ(idle.stats().made, 0u);
    EXPECT_TRUE(idle.get(a, 640, 480)->surface);
    EXPECT_EQ(idle.stats().made, 1u);
}

// Whether a worker made a picture ahead or a frame made it when it was needed depends on timing; its pixels
// must not, or a scripted run's screenshots would change from run to run. A picture large enough to be cut
// into strips shows it.
TEST_F(RasterCacheTest, APictureHasTheSamePixelsWhoeverMakesIt)
{
    const Picture a = file("a.svg", kScene);
    RasterCache ahead(64u << 20, 1);
    ahead.prepare(a, 1200, 900);
    ahead.settle();
    ASSERT_EQ(ahead.stats().madeAhead, 1u);
    RasterCache needed(64u << 20, 0);
    const auto byWorker = ahead.get(a, 1200, 900);
    const auto byFrame = needed.get(a, 1200, 900);
    ASSERT_TRUE(byWorker->surface && byFrame->surface);
    EXPECT_GT(byFrame->strips, 1);
    EXPECT_EQ(byWorker->strips, byFrame->strips);
    ASSERT_EQ(byWorker->surface->h, byFrame->surface->h);
    EXPECT_EQ(compare(*byWorker->surface, *byFrame->surface).differing, 0);
}

TEST_F(RasterCacheTest, KeepsToItsBudgetDroppingTheLeastRecentlyUsed)
{
    // 200 x 150 RGBA is 120,000 bytes: three fit in the budget, not four.
    RasterCache cache(400'000, 0);
    std::vector<Picture> files;
    for (int i = 0; i < 4; ++i) files.push_back(file("p" + std::to_string(i) + ".svg", kScene));
    cache.get(files[0], 200, 150);
    cache.get(files[1], 200, 150);
    cache.get(files[2], 200, 150);
    cache.get(files[0], 200, 150);   // used again: now the most recent
    const auto held = cache.get(files[3], 200, 150);
    EXPECT_EQ(cache.stats().kept, 3u);
    EXPECT_LE(cache.stats().bytes, 400'000u);
    EXPECT_NE(cache.ready(files[0], 200, 150), nullptr);
    EXPECT_EQ(cache.ready(files[1], 200, 150), nullptr) << "the least recently used went";
    EXPECT_TRUE(held->surface) << "what a caller holds stays valid";
}

// The window's renderer and the game's word that a screen is coming.
class PreparedScreenTest : public RasterCacheTest {
protected:
    void SetUp() override { Runtime::reset(); }
    void TearDown() override { Runtime::reset(); }

    std::shared_ptr<Picture> picture(const std::string& name, const std::string& text, double w, double h)
    {
        auto p = std::make_shared<Picture>(file(name, text));
        EXPECT_EQ(p->svgWidth, w);
        EXPECT_EQ(p->svgHeight, h);
        return p;
    }
    void draw(SceneRenderer& scene)
    {
        scene.render(collectDrawList(Runtime::get().stage()),
                     Viewport::fit(1024, 768, 1024, 768, StageScaleMode::EXACT_FIT), {});
        SDL_RenderPresent(renderer.get());
    }
    FontLibrary fonts;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                           SDL_DestroyRenderer};
};

TEST_F(PreparedScreenTest, AScreenSaidToBeComingIsDrawnWithoutRasterisingOnItsFirstFrame)
{
    // A scene: a full-stage backdrop, and a prop placed at twice its size inside a holder.
    auto symbol = [](const std::string& name, Rect box, std::shared_ptr<const Picture> art) {
        SymbolDef def;
        def.name = name;
        def.look = {true, box, 0x336699, ""};
        def.look.picture = std::move(art);
        return def;
    };
    auto place = [](const std::string& symbolName, double x, double y, double scale, int to) {
        Placement p;
        p.name = symbolName;
        p.symbol = symbolName;
        p.x = x;
        p.y = y;
        p.scaleX = p.scaleY = scale;
        p.to = to;
        return p;
    };
    AssetLibrary assets;
    assets.addSymbol(symbol("backdrop", {0, 0, 1024, 768}, picture("backdrop.svg", kScene, 200, 150)));
    assets.addSymbol(symbol("prop", {-30, -20, 60, 40}, picture("prop.svg", withRootFill(), 90, 60)));
    SymbolDef holder;
    holder.name = "holder";
    holder.placements.push_back(place("prop", 300, 300, 2, 1));
    assets.addSymbol(holder);
    SymbolDef scene;
    scene.name = "scene";
    scene.frames = 10;
    scene.placements.push_back(place("backdrop", 0, 0, 1, 10));
    scene.placements.push_back(place("holder", 0, 0, 1, 10));
    assets.addSymbol(scene);
    Runtime::reset(std::move(assets));

    RasterCache cache(64u << 20, 2);
    SceneRenderer renderer2d(renderer.get(), fonts, surface.get(), cache);
    draw(renderer2d);   // the screen before: nothing of the scene
    platform::preparePictures("scene");
    // What the frame driver does with the names before it draws the next frame.
    for (const std::string& name : platform::takeWantedPictures()) renderer2d.prepare(Runtime::get().assets(), name);
    draw(renderer2d);   // the fade's frames go on; the pictures are made meanwhile
    cache.settle();
    EXPECT_EQ(cache.stats().madeAhead, 2u);

    Runtime::get().stage().addChild(platform::createClip("scene"));
    draw(renderer2d);
    EXPECT_EQ(cache.stats().made, 2u) << "the scene's first frame rasterised nothing itself";
    EXPECT_EQ(renderer2d.svgTaken(), 2u);
    EXPECT_EQ(renderer2d.cachedPictures(), 2u);
    // Drawn, not its placeholder colour: the backdrop's sky where it is not covered.
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + 20 * surface->pitch + 20 * 4;
    EXPECT_NE((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2], 0x336699u);

    // A second renderer (a window that changed its size) takes the same rasterisations.
    SceneRenderer again(renderer.get(), fonts, surface.get(), cache);
    draw(again);
    EXPECT_EQ(cache.stats().made, 2u);
    EXPECT_EQ(again.svgTaken(), 2u);
}

} // namespace

namespace {

// A rasterisation that throws is a picture that cannot be drawn: on a worker and on the asking thread alike
// the error is kept, whoever waits goes on, and the cache stays usable.
TEST_F(RasterCacheTest, ARasterisationThatThrowsIsReportedAndNothingWaitsForIt)
{
    const Picture good = file("good.svg", kScene), bad = file("bad.svg", kScene), worse = file("worse.svg", kScene);
    RasterCache cache(64u << 20, 2, [&](const Picture& p, int w, int h, int strips, const SDL_Rect& part) {
        if (p.path == bad.path) throw std::runtime_error("out of pixels");
        if (p.path == worse.path) throw 42;
        return rasteriseSvgFile(p, w, h, strips, part);
    });
    cache.prepare(bad, 100, 100);
    cache.prepare(worse, 100, 100);
    cache.prepare(good, 100, 100);
    cache.settle();   // returns: nothing stays busy
    EXPECT_EQ(cache.stats().madeAhead, 3u);
    EXPECT_EQ(cache.get(bad, 100, 100)->error, "the rasteriser failed: out of pixels");
    EXPECT_EQ(cache.get(worse, 100, 100)->error, "the rasteriser failed");
    EXPECT_FALSE(cache.get(bad, 100, 100)->surface);
    EXPECT_TRUE(cache.get(good, 100, 100)->surface);
    // Made on the asking thread, too.
    EXPECT_EQ(cache.get(bad, 300, 300)->error, "the rasteriser failed: out of pixels");
    cache.settle();
}

TEST_F(PreparedScreenTest, AScreenOfManyNewPicturesIsMadeByThePoolAndTheFrameThreadOnly)
{
    std::mutex guard;
    std::set<std::thread::id> threads;
    RasterCache cache(64u << 20, -1, [&](const Picture& p, int w, int h, int strips, const SDL_Rect& part) {
        {
            std::lock_guard lock(guard);
            threads.insert(std::this_thread::get_id());
        }
        return rasteriseSvgFile(p, w, h, strips, part);
    });
    AssetLibrary assets;
    SymbolDef scene;
    scene.name = "scene";
    for (int i = 0; i < 20; ++i) {
        SymbolDef def;
        def.name = "p" + std::to_string(i);
        def.look = {true, {0, 0, 100, 75}, 0x336699, ""};
        def.look.picture = picture(def.name + ".svg", kScene, 200, 150);
        Placement at;
        at.name = at.symbol = def.name;
        at.x = (i % 5) * 200;
        at.y = (i / 5) * 150;
        scene.placements.push_back(at);
        assets.addSymbol(def);
    }
    assets.addSymbol(scene);
    Runtime::reset(std::move(assets));
    Runtime::get().stage().addChild(platform::createClip("scene"));
    SceneRenderer renderer2d(renderer.get(), fonts, surface.get(), cache);
    draw(renderer2d);
    cache.settle();
    EXPECT_EQ(renderer2d.svgTaken(), 20u);
    EXPECT_EQ(cache.stats().made, 20u);
    EXPECT_LE(threads.size(), static_cast<std::size_t>(cache.workers()) + 1) << "the workers and the frame's thread";
    EXPECT_GE(cache.workers(), 1);
    EXPECT_LE(cache.workers(), 8);
}

// A picture is blitted from the renderer's own surface over the rasterisation's pixels, with its own blend
// settings (an opaque one copied without blending): the rasterisation, shared with every other renderer and
// thread, keeps SDL's.
TEST_F(PreparedScreenTest, DrawingAPictureLeavesTheSharedRasterAsItWas)
{
    AssetLibrary assets;
    SymbolDef def;
    def.name = "prop";
    def.look = {true, {0, 0, 400, 300}, 0x336699, ""};
    def.look.picture = picture("prop.svg", kScene, 200, 150);
    assets.addSymbol(def);
    Runtime::reset(std::move(assets));
    Runtime::get().stage().addChild(platform::createClip("prop"));
    RasterCache cache(64u << 20, 0);
    SceneRenderer renderer2d(renderer.get(), fonts, surface.get(), cache);
    draw(renderer2d);
    const auto raster = cache.ready(*def.look.picture, 400, 300);
    ASSERT_TRUE(raster && raster->surface);
    Uint8 alpha = 0;
    SDL_BlendMode mode{};
    SDL_GetSurfaceAlphaMod(raster->surface.get(), &alpha);
    SDL_GetSurfaceBlendMode(raster->surface.get(), &mode);
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "as SDL made it";
}

} // namespace

namespace {

// A picture shown far larger than the stage is rasterised only for its part on the stage, at full
// sharpness; one of many elements shown large within one rasterisation's budget (and stretched). Either way
// the frame never waits long, and the cache keeps what was made.
TEST_F(PreparedScreenTest, APictureShownHugeOrOfManyElementsCostsWhatTheScreenShows)
{
    // The scene's 13 elements and groups up to 500.
    std::string crowded = kScene;
    std::string groups;
    for (int i = 13; i < 500; ++i) groups += "<g/>";
    crowded.insert(crowded.find("</svg>"), groups);
    struct Case {
        const char* what;
        std::string text;
        double scale;
        std::size_t minPixels, maxPixels;
    } cases[] = {
        {"at scale 300: the stage's part", kScene, 300, 1024 * 768, 1024 * 768},
        {"500 elements over the stage: half of it", crowded, 1, 1024 * 768 / 2 * 9 / 10, 1024 * 768 / 2 + 2 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetLibrary assets;
        SymbolDef prop;
        prop.name = "prop";
        prop.look = {true, {0, 0, 1024, 768}, 0x336699, ""};
        prop.look.picture = picture("prop.svg", c.text, 200, 150);
        assets.addSymbol(prop);
        Runtime::reset(std::move(assets));
        auto clip = platform::createClip("prop");
        clip->scaleX = clip->scaleY = c.scale;
        Runtime::get().stage().addChild(clip);
        RasterCache cache(32u << 20, 0);
        SceneRenderer renderer2d(renderer.get(), fonts, surface.get(), cache);
        draw(renderer2d);
        draw(renderer2d);
        EXPECT_EQ(cache.stats().made, 1u) << "kept, not made again on the next frame";
        EXPECT_EQ(cache.stats().kept, 1u);
        EXPECT_LE(cache.stats().bytes / 4, c.maxPixels);
        EXPECT_GE(cache.stats().bytes / 4, c.minPixels);
        // Drawn, not its placeholder (0x336699): the sky's gradient at the stage's corner, as the rasteriser
        // shades its first rows (the same at both scales: a hair from the sky's top edge).
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + 10 * surface->pitch + 10 * 4;
        EXPECT_NEAR(p[0], 0x3d, 3);
        EXPECT_NEAR(p[1], 0x5a, 3);
        EXPECT_NEAR(p[2], 0x80, 3);
    }
}

} // namespace
