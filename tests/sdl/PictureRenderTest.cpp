// SVG pictures in the renderer: rasterised at the size they are shown, only when first drawn, let go once no
// frame uses them, and a picture the rasteriser refuses shows its look's colour.
#include "platform/DrawList.h"
#include "platform/Picture.h"
#include "tests/TempDir.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <set>
#include <numbers>
#include <cmath>

using namespace platform;
using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

FontLibrary& fonts()
{
    static FontLibrary library;
    return library;
}

// Sixteen vertical stripes one unit wide, black and white in turn: any smoothing of a picture rasterised
// smaller than it is shown turns them grey.
constexpr const char* kStripes = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
  <rect width="16" height="16" fill="#fff"/>
  <path d="M0 0h1v16h-1zM2 0h1v16h-1zM4 0h1v16h-1zM6 0h1v16h-1zM8 0h1v16h-1zM10 0h1v16h-1zM12 0h1v16h-1zM14 0h1v16h-1z" fill="#000"/>
</svg>)";

class PictureRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Runtime::reset();
    }
    void TearDown() override
    {
        Runtime::reset();
    }
    std::shared_ptr<Picture> svg(const std::string& name, const std::string& text, double w, double h)
    {
        std::ofstream(dir / name) << text;
        auto picture = std::make_shared<Picture>();
        picture->format = Picture::Format::Svg;
        picture->file = name;
        picture->path = (dir / name).string();
        picture->folder = dir.string();
        picture->svgWidth = w;
        picture->svgHeight = h;
        return picture;
    }
    std::shared_ptr<Sprite> art(double x, double y, Rect rect, std::shared_ptr<const Picture> picture)
    {
        auto s = std::make_shared<Sprite>();
        s->x = x;
        s->y = y;
        s->look = {true, rect, 0x3366CC, "art"};
        s->look.picture = std::move(picture);
        Runtime::get().stage().addChild(s);
        return s;
    }
    test_files::TempDir tmp_{"svg"};
    const fs::path dir = tmp_.path();
};

// One renderer over a 1024 x 768 surface, drawing frames as the window does; in the rasteriser's pixel order,
// or in a window's (red in the high byte, as on X).
struct Canvas {
    explicit Canvas(RasterCache& rasters = RasterCache::shared(), Uint32 order = SDL_PIXELFORMAT_RGBA32)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, order), SDL_FreeSurface),
          scene{renderer.get(), fonts(), surface.get(), rasters}
    {
    }

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                           SDL_DestroyRenderer};
    SceneRenderer scene;

    void draw()
    {
        scene.render(collectDrawList(Runtime::get().stage()),
                     Viewport::fit(1024, 768, 1024, 768, StageScaleMode::EXACT_FIT), {});
        SDL_RenderPresent(renderer.get());
    }
    // The colours of a frame of `items`, without the byte a window's order leaves unused.
    std::vector<std::uint32_t> frame(const std::vector<DrawItem>& items)
    {
        scene.render(items, Viewport::fit(1024, 768, 1024, 768, StageScaleMode::EXACT_FIT), {});
        SDL_RenderPresent(renderer.get());
        const SDL_PixelFormat& f = *surface->format;
        const std::uint32_t used = f.Rmask | f.Gmask | f.Bmask | f.Amask;
        std::vector<std::uint32_t> colours;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) colours.push_back(row[x] & used);
        }
        return colours;
    }
    std::uint32_t at(int x, int y) const
    {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

TEST_F(PictureRenderTest, SvgIsSharpAtEveryOutputSize)
{
    art(100, 100, {0, 0, 16, 16}, svg("stripes.svg", kStripes, 16, 16));
    Runtime::get().stage().scaleMode = StageScaleMode::EXACT_FIT;   // as the game sets it
    for (int zoom : {1, 2, 3}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const Image img = renderStage(Runtime::get(), 1024 * zoom, 768 * zoom, fonts());
        int wrong = 0;
        for (int y = 100 * zoom; y < 116 * zoom; ++y) {
            for (int x = 100 * zoom; x < 116 * zoom; ++x) {
                const bool black = ((x - 100 * zoom) / zoom) % 2 == 0;
                wrong += img.rgbAt(x, y) != (black ? 0x000000u : 0xFFFFFFu);
            }
        }
        EXPECT_EQ(wrong, 0) << "every stripe is " << zoom << " pure pixels wide";
        EXPECT_EQ(img.rgbAt(100 * zoom - 1, 108 * zoom), 0xFFFFFFu) << "nothing drawn left of the look";
        EXPECT_EQ(img.rgbAt(116 * zoom, 108 * zoom), 0xFFFFFFu);
    }
}

TEST_F(PictureRenderTest, TurnedScaledAndFadedPicturesAreDrawnSoThroughTheirAncestors)
{
    // The stripes' holder doubles everything; inside it one copy is turned a quarter clockwise about its
    // origin, another is at half opacity in a holder at half opacity.
    auto picture = svg("stripes.svg", kStripes, 16, 16);
    auto holder = std::make_shared<Sprite>();
    holder->scaleX = holder->scaleY = 2;
    auto plain = std::make_shared<Sprite>();
    plain->x = 50;
    plain->y = 50;
    plain->look = {true, {0, 0, 16, 16}, 0, ""};
    plain->look.picture = picture;
    auto turned = std::make_shared<Sprite>();
    turned->look = plain->look;
    turned->x = 116;
    turned->y = 50;
    turned->rotation = 90;
    auto faded = std::make_shared<Sprite>();
    faded->look = plain->look;
    faded->x = 150;
    faded->y = 50;
    faded->alpha = 0.5;
    auto fadedHolder = std::make_shared<Sprite>();
    fadedHolder->alpha = 0.5;
    fadedHolder->addChild(faded);
    holder->addChild(plain);
    holder->addChild(turned);
    holder->addChild(fadedHolder);
    Runtime::get().stage().addChild(holder);
    Canvas canvas;
    canvas.draw();

    // Scaled by 2: stripes two pure pixels wide over x 100..131, as sharp as at scale 1.
    int wrong = 0;
    for (int x = 100; x < 132; ++x) wrong += canvas.at(x, 116) != (((x - 100) / 2) % 2 == 0 ? 0x000000u : 0xFFFFFFu);
    EXPECT_EQ(wrong, 0);
    // Turned a quarter about its origin: x 200..231, y 100..131, the stripes run across, the first at the top.
    wrong = 0;
    for (int y = 100; y < 132; ++y) {
        const std::uint32_t want = ((y - 100) / 2) % 2 == 0 ? 0x000000u : 0xFFFFFFu;
        for (int x = 202; x < 230; ++x) wrong += canvas.at(x, y) != want;
    }
    EXPECT_LE(wrong, 2 * 28) << "at most one row off at the edges of the turned copy";
    EXPECT_EQ(canvas.at(250, 116), 0xFFFFFFu) << "nothing of the turned copy where it was before turning";
    // A quarter of the black shows over the white stage: (255 * 3 / 4) grey.
    const std::uint32_t grey = canvas.at(300, 116);
    EXPECT_NEAR(static_cast<int>(grey & 0xFF), 191, 3);
    EXPECT_EQ(grey >> 16, grey & 0xFF);
    EXPECT_EQ(canvas.scene.svgTaken(), 1u) << "three copies of one size share one rasterisation";
}

// A figure that breathes is shown a pixel or two taller and back, from one rasterisation stretched to each
// size; every size must come out as it does for a renderer that shows it first, however often it returns.
// A picture is turned by small steps, so that a slow sway passes through a few shapes: no point of it moves
// by more than an eighth of a pixel from where the asked turn puts it, quarter turns stay exact, and a
// picture just starting to turn is turned from that frame on.
TEST(ShownTurn, StaysWithinAnEighthOfAPixelKeepsQuarterTurnsAndNeverStraightensATurn)
{
    DrawItem item;
    item.rect = {0, 0, 200, 380};
    const SDL_Rect out{0, 0, 200, 380};
    const double radius = std::hypot(200, 380) / 2;
    struct Case {
        double asked;
        double exactly;   // NaN: any turn near the asked one
    } cases[] = {{0, 0}, {90, 90}, {-180, -180}, {270, 270}, {-1.19, NAN}, {37.3, NAN}, {1e-4, NAN}, {-1e-4, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        item.rotation = c.asked;
        const double shown = PictureDrawer::shownTurn(item, out);
        if (!std::isnan(c.exactly)) {
            EXPECT_EQ(shown, c.exactly);
        }
        const double moved = std::abs(shown - c.asked) * std::numbers::pi / 180 * radius;
        if (std::abs(c.asked) * std::numbers::pi / 180 * radius > 1.0 / 8) {   // the least turn shown is a step
            EXPECT_LE(moved, 1.0 / 16 + 1e-9);
        }
        EXPECT_EQ(shown == 0, c.asked == 0) << "a turn is never shown straight, nor a straight picture turned";
        EXPECT_EQ(std::signbit(shown), std::signbit(c.asked));
    }
    // The figure of a level sways by a tenth of a degree, a hundredth or two a frame: a few shapes in all.
    std::set<double> shapes;
    for (int frame = 0; frame < 200; ++frame) {
        item.rotation = -1.14 + 0.06 * std::sin(frame / 10.0);
        shapes.insert(PictureDrawer::shownTurn(item, out));
    }
    EXPECT_LE(shapes.size(), 12u);
    EXPECT_GE(shapes.size(), 3u) << "the sway still shows";
}

TEST_F(PictureRenderTest, APictureShownAtNearSizesDrawsEachSizeAsItsOwn)
{
    constexpr const char* kRows = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
  <rect width="16" height="16" fill="#fff"/>
  <path d="M0 0h16v1h-16zM0 3h16v2h-16zM0 8h16v1h-16zM0 11h16v3h-16z" fill="#000"/>
</svg>)";
    auto figure = art(100, 100, {0, 0, 100, 100}, svg("rows.svg", kRows, 16, 16));
    auto frameAt = [&](Canvas& canvas, double height) {
        figure->look.rect.height = height;
        canvas.draw();
        const auto* first = static_cast<const std::uint8_t*>(canvas.surface->pixels);
        return std::vector<std::uint8_t>(first, first + canvas.surface->pitch * canvas.surface->h);
    };
    Canvas breathing, fresh;
    frameAt(breathing, 100);
    const auto taller = frameAt(breathing, 102);
    const auto between = frameAt(breathing, 101);
    EXPECT_NE(between, taller);
    EXPECT_TRUE(frameAt(breathing, 102) == taller) << "the size shown before, drawn again alike";
    frameAt(fresh, 100);
    EXPECT_TRUE(frameAt(fresh, 101) == between) << "a size drawn after another as if first";
    EXPECT_EQ(breathing.scene.svgTaken(), 1u) << "every size from the one rasterisation";
}

// A picture shown turned, mirrored or stretched is made in that shape once and blitted as it is on the frames
// after. Each of them must come out as the first did, which SDL draws itself for a turned picture (turning
// it afresh as every copy did before), on a target in the window's pixel order as in the rasteriser's.
TEST_F(PictureRenderTest, AShapedPictureComesOutOnEveryFrameAsOnTheFirst)
{
    constexpr const char* kFigure = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 70">
  <ellipse cx="20" cy="35" rx="17" ry="32" fill="#e8a33c" stroke="#402010" stroke-width="3"/>
  <rect x="8" y="10" width="10" height="40" fill="#3c8ee8" fill-opacity="0.6"/>
  <circle cx="26" cy="55" r="7" fill="#fff"/>
</svg>)";
    auto picture = svg("figure.svg", kFigure, 40, 70);
    struct Case {
        const char* what;
        Rect rect;
        double rotation;
        bool mirrored;
        double alpha;
        bool inactive;
    } cases[] = {
        {"turned, at its own size", {100, 100, 40, 70}, -4, false, 1, false},
        {"turned the other way, faded", {100, 100, 40, 70}, 5, false, 0.37, false},
        {"turned and stretched a little", {100, 100, 40, 72}, -4.11959, false, 1, false},
        {"turned and shrunk", {100, 100, 31, 55}, 33.3, false, 0.8, false},
        {"turned a quarter, greyed", {100, 100, 40, 70}, 90, false, 1, true},
        {"turned, too large to be kept so", {100, 100, 400, 700}, 7, false, 1, false},
        {"mirrored", {100, 100, 40, 70}, 0, true, 1, false},
        {"mirrored and turned, cut by the stage's edge", {-10, 100, 40, 70}, 12, true, 1, false},
        {"stretched far off its size", {100, 100, 33, 70}, 0, false, 1, false},
        {"stretched, faded", {100, 100, 40, 80}, 0, false, 0.5, false},
    };
    for (const Uint32 order : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + SDL_GetPixelFormatName(order));
            DrawItem under;   // a colour to blend onto
            under.rect = {0, 0, 1024, 768};
            under.color = 0x2F6D4A;
            DrawItem item;
            item.rect = c.rect;
            item.picture = picture;
            item.rotation = c.rotation;
            item.mirrored = c.mirrored;
            item.alpha = c.alpha;
            item.inactive = c.inactive;
            const std::vector<DrawItem> items{under, item};
            Canvas canvas(RasterCache::shared(), order);
            const auto first = canvas.frame(items);
            EXPECT_NE(std::count(first.begin(), first.end(), first[0]), static_cast<std::ptrdiff_t>(first.size()))
                << "the picture shows";
            for (int frame = 2; frame <= 4; ++frame) {
                const auto again = canvas.frame(items);
                std::size_t differing = 0;
                for (std::size_t i = 0; i < first.size(); ++i) differing += again[i] != first[i];
                EXPECT_EQ(differing, 0u) << "frame " << frame;
            }
        }
    }
}

// A layer shown through a window (a page of the level select) keeps only itself to it: what is drawn over it
// afterwards shows wherever it lies, in a whole picture as in one drawn in part.
TEST_F(PictureRenderTest, OnlyWhatLiesInAWindowIsKeptToIt)
{
    auto page = std::make_shared<Sprite>();
    page->clipRect = {0, 0, 200, 200};
    auto tile = std::make_shared<Sprite>();
    tile->look = {true, {0, 0, 400, 100}, 0x336699, ""};
    page->addChild(tile);
    Runtime::get().stage().addChild(page);
    auto after = art(600, 300, {0, 0, 100, 100}, nullptr);
    after->look.color = 0xCC3333;
    after->mouseEnabled = false;   // no control: drawn in its own colour
    Canvas canvas;
    canvas.draw();
    EXPECT_EQ(canvas.at(100, 50), 0x336699u);
    EXPECT_EQ(canvas.at(300, 50), 0xFFFFFFu) << "the tile is cut at its window";
    EXPECT_EQ(canvas.at(605, 305), 0xCC3333u) << "what comes after the window is drawn where it lies";
}

TEST_F(PictureRenderTest, SvgIsRasterisedOnFirstDrawAndReleasedWhenNoFrameUsesIt)
{
    auto picture = svg("stripes.svg", kStripes, 16, 16);
    auto sprite = art(100, 100, {0, 0, 16, 16}, picture);
    Canvas canvas;
    EXPECT_EQ(canvas.scene.svgTaken(), 0u);
    for (int i = 0; i < 5; ++i) canvas.draw();
    EXPECT_EQ(canvas.scene.svgTaken(), 1u) << "rasterised once, kept while shown";
    EXPECT_EQ(canvas.scene.cachedPictures(), 1u);

    // The same picture shown at another size is rasterised for that size too.
    auto big = art(300, 100, {0, 0, 64, 64}, picture);
    canvas.draw();
    EXPECT_EQ(canvas.scene.svgTaken(), 2u);
    EXPECT_EQ(canvas.scene.cachedPictures(), 2u);
    EXPECT_EQ(canvas.at(300, 150), 0x000000u);
    EXPECT_EQ(canvas.at(304, 150), 0xFFFFFFu);

    // Off the screen for a while: the renderer lets it go, and drawn again it takes it again from the raster
    // cache, which still holds it: no second rasterisation.
    const std::size_t made = RasterCache::shared().stats().made;
    Runtime::get().stage().removeChild(*sprite);
    Runtime::get().stage().removeChild(*big);
    for (int i = 0; i < 40; ++i) canvas.draw();
    EXPECT_EQ(canvas.scene.cachedPictures(), 0u);
    Runtime::get().stage().addChild(sprite);
    canvas.draw();
    EXPECT_EQ(canvas.scene.svgTaken(), 3u);
    EXPECT_EQ(RasterCache::shared().stats().made, made);
    EXPECT_EQ(canvas.scene.cachedPictures(), 1u);
    EXPECT_EQ(canvas.at(100, 108), 0x000000u);
}

// A picture wholly under an opaque one is neither drawn nor waited for: the frame goes on while a worker makes
// it, and the frame that uncovers it finds it made.
TEST_F(PictureRenderTest, APictureWhollyUnderAnOpaqueOneIsLeftToTheWorkers)
{
    auto under = svg("under.svg", kStripes, 16, 16);
    auto cover = svg("cover.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
  <rect width="16" height="16" fill="#2050a0"/><circle cx="8" cy="8" r="3" fill="#ffcc00"/>
</svg>)", 16, 16);
    // The picture under it is made only once the frame is over; a frame that waited for it would wait out
    // the gate.
    std::promise<void> frameOver;
    const std::shared_future<void> over = frameOver.get_future().share();
    std::atomic<bool> frameWaited{false};
    RasterCache rasters(64u << 20, 1, [&](const Picture& p, int w, int h, int strips, const SDL_Rect& part) {
        if (p.path == under->path && over.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) frameWaited = true;
        return rasteriseSvgFile(p, w, h, strips, part);
    });
    art(100, 100, {0, 0, 40, 40}, under);
    auto top = art(60, 60, {0, 0, 160, 160}, cover);
    Canvas canvas(rasters);
    canvas.draw();
    frameOver.set_value();
    EXPECT_FALSE(frameWaited) << "the frame waited for a picture it does not show";
    EXPECT_EQ(canvas.at(102, 102), 0x2050A0u);
    rasters.settle();
    EXPECT_EQ(rasters.stats().madeAhead, 1u) << "a worker made the picture under the cover";

    Runtime::get().stage().removeChild(*top);
    canvas.draw();
    EXPECT_EQ(rasters.stats().made, 2u) << "uncovered, the picture is taken as made";
    EXPECT_EQ(canvas.at(100, 108), 0x000000u);
    EXPECT_EQ(canvas.at(104, 108), 0xFFFFFFu);
}

TEST_F(PictureRenderTest, SvgTheRasteriserRefusesShowsTheLooksColourAndIsToldOnce)
{
    // Checked at load, gone by the time it is drawn.
    auto picture = svg("gone.svg", kStripes, 16, 16);
    fs::remove(dir / "gone.svg");
    art(100, 100, {0, 0, 40, 40}, picture);
    static int told = 0;
    told = 0;
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
    SDL_LogGetOutputFunction(&previous, &previousData);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char* message) {
        told += std::string(message).find("gone.svg") != std::string::npos;
    }, nullptr);
    Canvas canvas;
    for (int i = 0; i < 3; ++i) canvas.draw();
    SDL_LogSetOutputFunction(previous, previousData);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(canvas.scene.svgTaken(), 1u) << "not tried again on every frame";
    EXPECT_EQ(canvas.at(120, 120), 0x3366CCu);
    EXPECT_EQ(canvas.at(99, 120), 0xFFFFFFu);
}

} // namespace
