// A picture drawn again only where it changed must come out as the whole picture would: frames of the game's
// menu and of a level, and a scene whose texts take their colour from what moves under them, drawn both ways
// through the frame driver and compared pixel by pixel.
#include "app/runner/World.h"
#include "platform/Document.h"
#include "platform/FrameDriver.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "tests/sdl/TestFonts.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::sdl;

namespace {

struct Target {
    Target(int w, int h, RasterCache& rasters)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer),
          scene(renderer.get(), sdltest::fonts(), surface.get(), rasters)
    {
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
    SceneRenderer scene;
};

// Draws each picture the driver asks for in part on a canvas that keeps its picture, as the window does, and
// after every frame, drawn or not, draws the whole picture of the stage afresh over it with the same drawer
// (what it holds decides how a picture comes out): the pixels where the two differ are counted.
class BothWays : public FrameRenderer {
public:
    // The canvas is w x h pixels: a window of another size than the stage scales every picture.
    BothWays(Runtime& runtime, int w, int h) : runtime_(runtime), canvas_(w, h, rasters_) {}

    Canvas canvas() override { return Canvas::Kept; }
    void draw(const std::vector<DrawItem>& items, const std::vector<Rect>& changed) override
    {
        const Overlays overlays = Overlays::from(runtime_, {});
        if (changed.empty()) canvas_.scene.render(items, viewport(), overlays);
        else {
            for (const SDL_Rect& r : canvas_.scene.renderChanged(items, viewport(), overlays, changed)) painted += double(r.w) * r.h;
        }
        SDL_RenderPresent(canvas_.renderer.get());
        lastChanged_ = changed;
        ++pictures;
        if (!changed.empty()) ++partial;
    }
    bool looksSame(const DrawItem& drawn, const DrawItem& now) const override
    {
        return SceneRenderer::looksSame(drawn, now, viewport());
    }

    // After a frame: the kept canvas must show what the stage would show drawn whole.
    void check()
    {
        SDL_Surface& s = *canvas_.surface;
        const auto* pixels = static_cast<const std::uint32_t*>(s.pixels);
        const std::vector<std::uint32_t> kept(pixels, pixels + static_cast<std::size_t>(s.h) * s.pitch / 4);
        canvas_.scene.render(collectDrawList(runtime_.stage()), viewport(), Overlays::from(runtime_, {}));
        SDL_RenderPresent(canvas_.renderer.get());
        ++frames;
        int differing = 0;
        SDL_Rect where{s.w, s.h, 0, 0};   // corners, for the message
        for (int y = 0; y < s.h; ++y) {
            const std::uint32_t* rowA = kept.data() + y * s.pitch / 4;
            const std::uint32_t* rowB = pixels + y * s.pitch / 4;
            if (std::memcmp(rowA, rowB, static_cast<std::size_t>(s.w) * 4) == 0) continue;
            for (int x = 0; x < s.w; ++x) {
                if (rowA[x] == rowB[x]) continue;
                ++differing;
                where = {std::min(where.x, x), std::min(where.y, y), std::max(where.w, x), std::max(where.h, y)};
            }
        }
        if (differing > 0 && firstDifference.empty()) {
            firstDifference = "frame " + std::to_string(frames) + ", picture " + std::to_string(pictures) + ": " +
                              std::to_string(differing) + " pixels from " + std::to_string(where.x) + "," +
                              std::to_string(where.y) + " to " + std::to_string(where.w) + "," +
                              std::to_string(where.h) + "; last drawn:";
            for (const Rect& r : lastChanged_) {
                firstDifference += " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                                   std::to_string(r.width) + "x" + std::to_string(r.height);
            }
        }
    }

    // The share of the canvas the partial pictures repainted, on average.
    double paintedShare() const
    {
        return partial ? painted / partial / (double(canvas_.surface->w) * canvas_.surface->h) : 1.0;
    }

    int frames = 0, pictures = 0, partial = 0;
    double painted = 0;   // pixels repainted by the partial pictures
    std::string firstDifference;

private:
    Viewport viewport() const
    {
        const Stage& stage = runtime_.stage();
        return Viewport::fit(canvas_.surface->w, canvas_.surface->h, stage.stageWidth(), stage.stageHeight(),
                             stage.scaleMode);
    }

    Runtime& runtime_;
    // A cache of its own, started empty as a window's is: rasters other tests left in the process's cache at
    // a near size would otherwise decide which one the canvas is drawn with.
    RasterCache rasters_;
    Target canvas_;
    std::vector<Rect> lastChanged_;
};

struct NoInput : FrameInput {
    bool deliver(double) override { return true; }
};

// A box of one colour placed on the stage.
std::shared_ptr<Sprite> box(Stage& stage, const Rect& look, std::uint32_t colour, Point at, const char* label = "")
{
    auto sprite = std::make_shared<Sprite>();
    sprite->look = {true, look, colour, label};
    sprite->x = at.x;
    sprite->y = at.y;
    stage.addChild(sprite);
    return sprite;
}

// A grey text field over `place` on the stage.
void text(Stage& stage, const Rect& place, double fontSize, const char* words)
{
    auto field = std::make_shared<TextField>();
    field->x = place.x;
    field->y = place.y;
    field->width = place.width;
    field->height = place.height;
    field->fontSize = fontSize;
    field->textColor = 0x808080;
    field->text = words;
    stage.addChild(field);
}

void runBothWays(Runtime& runtime, int frames, BothWays& both)
{
    NoInput input;
    SteppedPace pace(runtime.stage().frameRate);
    FrameDriver driver(runtime, pace, input, &both);
    for (int i = 0; i < frames; ++i) {
        driver.frame();
        both.check();
    }
}

TEST(PartialRender, TheGamesMenuAndALevelComeOutAsTheWholePicture)
{
    struct Case {
        const char* what;
        int position;   // 0: the menu
        int w, h;
    } cases[] = {{"the menu", 0, 1024, 768},
                 {"play position 1", 1, 1024, 768},
                 // Its pictures stand in place of placeholders' labels, the backdrop's over the whole stage:
                 // no text is drawn there for an area to take in whole.
                 {"play position 5", 5, 1024, 768},
                 {"the menu in a smaller window", 0, 921, 691}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.position && !documentHooks().startPosition) GTEST_SKIP() << "the game cannot start positions";
        gnorp::Options options;
        options.seed = 1;
        if (c.position) options.position = c.position;
        gnorp::World world(options, gnorp::RunKind::Scripted);
        BothWays both(world.runtime(), c.w, c.h);
        runBothWays(world.runtime(), 300, both);
        EXPECT_EQ(both.firstDifference, "");
        EXPECT_GT(both.partial, 10) << "the scene was to move in part of the picture";
        // What moves is small: repainting it must not grow to the whole stage (as a picture scaled a pixel
        // off its rasterisation would make it).
        EXPECT_LT(both.paintedShare(), 0.5);
    }
}

// A drift or a breath of a fraction of a pixel a frame changes the draw list on every frame but the picture
// only when an edge crosses a pixel: only those frames are drawn, and every frame the canvas still shows
// what the stage would show drawn whole, in a window of the stage's size and a smaller one.
TEST(PartialRender, MovementsSmallerThanAPixelAreDrawnOnlyWhenTheyShow)
{
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{921, 691}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Runtime& runtime = Runtime::reset();
        Stage& stage = runtime.stage();
        box(stage, {0, 0, 1024, 768}, 0xF0F0F0, {0, 0});
        auto drifter = box(stage, {0, 0, 80, 50}, 0x3060A0, {0, 100});
        auto breather = box(stage, {-60, -90, 120, 180}, 0xA04020, {600, 400});

        BothWays both(runtime, w, h);
        NoInput input;
        SteppedPace pace(stage.frameRate);
        FrameDriver driver(runtime, pace, input, &both);
        constexpr int kFrames = 60;
        for (int i = 0; i < kFrames; ++i) {
            drifter->x = 100.33 + 0.1 * i;        // six pixels in all
            breather->scaleY = 1 + 0.0004 * i;    // four pixels taller in all
            driver.frame();
            both.check();
        }
        EXPECT_EQ(both.firstDifference, "");
        EXPECT_GE(both.pictures, 6) << "the drift shows, pixel by pixel";
        EXPECT_LE(both.pictures, 20) << "frames that change no pixel are not drawn";
    }
}

// A text on an opaque panel reads only the panel: what moves under the panel leaves it as it is, so an area
// that cuts the text there is not grown over all of it. What moves between the panel and the text still is.
TEST(PartialRender, ATextOnAnOpaquePanelIsLeftWhereOnlyWhatLiesUnderThePanelMoves)
{
    if (!sdltest::fonts().hasLatin()) GTEST_SKIP() << "no font installed";
    for (const bool between : {false, true}) {
        SCOPED_TRACE(between ? "a box moving between the panel and the text" : "a box moving under the panel");
        Runtime& runtime = Runtime::reset();
        Stage& stage = runtime.stage();
        box(stage, {0, 0, 1024, 768}, 0xF0F0F0, {0, 0});
        auto under = box(stage, {0, 0, 60, 300}, 0x101010, {100, 150});
        box(stage, {0, 0, 1000, 400}, 0x30A060, {12, 200});   // the panel
        auto over = box(stage, {0, 0, 60, 300}, 0xA01010, {100, 150});
        over->visible = between;
        text(stage, {20, 300, 980, 120}, 60, "LEVEL LOCKED 0/25");

        BothWays both(runtime, 1024, 768);
        NoInput input;
        SteppedPace pace(stage.frameRate);
        FrameDriver driver(runtime, pace, input, &both);
        for (int i = 0; i < 20; ++i) {
            (between ? over : under)->x = 100 + 7 * i;   // across the left end of the text
            driver.frame();
            both.check();
        }
        EXPECT_EQ(both.firstDifference, "");
        EXPECT_EQ(both.partial, 19);
        // The text is 980 x 120: taken in whole, every area is more than an eighth of the stage.
        if (between) {
            EXPECT_GT(both.paintedShare(), 0.15);
        } else {
            EXPECT_LT(both.paintedShare(), 0.05);
        }
    }
}

// A text takes ink or paper, and a halo, by the colour under it: a box moving under part of a caption or a
// field changes how the whole of it is drawn.
TEST(PartialRender, TextsOverWhatMovesAreDrawnWhole)
{
    if (!sdltest::fonts().hasLatin()) GTEST_SKIP() << "no font installed";
    Runtime& runtime = Runtime::reset();
    Stage& stage = runtime.stage();
    box(stage, {0, 0, 1024, 768}, 0xF0F0F0, {0, 0});
    auto mover = box(stage, {0, 0, 60, 200}, 0x101010, {80, 100});
    text(stage, {50, 150, 400, 60}, 40, "SCORE 1234567");
    auto spinner = box(stage, {-30, -30, 60, 60}, 0x2040C0, {700, 500}, "spin");
    // A text field over the whole stage with nothing in it yet (a screen's message line): it draws nothing,
    // so there is no text there for an area to take in whole.
    text(stage, {0, 0, 1024, 768}, 18, "");

    BothWays both(runtime, 1024, 768);
    NoInput input;
    SteppedPace pace(stage.frameRate);
    FrameDriver driver(runtime, pace, input, &both);
    for (int i = 0; i < 40; ++i) {
        mover->x = 80 + 9 * i;            // slides under the text, left to right
        spinner->rotation = 7.0 * i;
        spinner->alpha = 0.3 + 0.01 * i;
        driver.frame();
        both.check();
    }
    EXPECT_EQ(both.firstDifference, "");
    EXPECT_EQ(both.partial, 39);
    EXPECT_LT(both.paintedShare(), 0.5);
}

} // namespace
