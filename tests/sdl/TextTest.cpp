// Text as the window draws it: shrunk to fit its box down to a floor, on two lines where the box is tall
// enough, readable over whatever lies under it; and the look of tap zones.
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Picture.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/TextLayout.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::sdl;

namespace {

// Built on the first call and then kept, so the tests here share one set of opened fonts.
FontLibrary& fonts()
{
    static FontLibrary library;
    return library;
}

class TextTest : public ::testing::Test {
protected:
    // Text tests measure real glyphs, so without a Latin font they are skipped, not failed. The
    // reset gives each test an empty stage to add to.
    void SetUp() override
    {
        if (!fonts().hasLatin()) GTEST_SKIP() << "no font installed";
        Runtime::reset();
    }
    void TearDown() override { Runtime::reset(); }

    // The sprite's position and its rectangle are separate: rect is relative to (x, y), so a box
    // at (200, 200) with {0, 0, 100, 80} covers x 200 to 300 and y 200 to 280.
    static std::shared_ptr<Sprite> box(double x, double y, Rect rect, std::uint32_t color, std::string label = "")
    {
        auto s = std::make_shared<Sprite>();
        s->x = x;
        s->y = y;
        s->look = {true, rect, color, std::move(label)};
        return s;
    }
    // Unlike box(), the one rectangle gives both the field's position and its size, so the same
    // numbers can be passed to near() to measure it.
    static std::shared_ptr<TextField> field(Rect r, std::string text, double size, std::uint32_t color)
    {
        auto f = std::make_shared<TextField>();
        f->x = r.x;
        f->y = r.y;
        f->width = r.width;
        f->height = r.height;
        f->fontSize = size;
        f->textColor = color;
        f->text = std::move(text);
        return f;
    }
    // Pixels in r that are close to rgb.
    static int near(const Image& img, Rect r, std::uint32_t rgb, int tolerance = 40)
    {
        // The right and bottom edges are left out, so a 300 x 60 rectangle counts at most 18000
        // pixels.
        int n = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y) {
            for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
                const std::uint32_t p = img.rgbAt(x, y);
                bool close = true;
                // Blue, green and red are compared one by one and all three must be within the
                // tolerance. For 0x0000FF at 40 that means blue of at least 215, with red and
                // green at most 40, which takes in the firmer parts of smoothed letter edges.
                for (int shift : {0, 8, 16}) {
                    close = close && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
                }
                n += close;
            }
        }
        return n;
    }
};

} // namespace

TEST_F(TextTest, ATextShrinksToItsBoxThenTakesTwoLinesThenStopsAtTheFloor)
{
    // Width, height and size are the box and the font size asked for; fits, lines and shrunk are
    // what layoutText should answer.
    const struct {
        const char* text;
        double w, h, size;
        bool fits;
        std::size_t lines;
        bool shrunk;
        const char* what;
    } cases[] = {
        {"Play", 200, 40, 20, true, 1, false, "room to spare: the size asked"},
        {"Leaderboard", 100, 40, 20, true, 1, true, "a word too wide: smaller, one line"},
        {"Don't get caught", 120, 60, 20, true, 2, false, "a tall box: two lines at the size asked"},
        {"Don't get caught", 120, 24, 20, true, 1, true, "a low box: one line, smaller"},
        {"とても長い説明の文字", 130, 80, 24, true, 2, false, "Japanese breaks between any two characters"},
        {"Gesamtpunktestand", 40, 60, 20, false, 1, true, "one long word in a narrow box: overflows at the floor"},
    };
    for (const auto& c : cases) {
        // A first byte with its high bit set is the start of a UTF-8 character outside ASCII,
        // which here picks out the Japanese row. It is passed over when no CJK font is there to
        // measure it.
        if (c.lines == 2 && !fonts().hasCjk() && std::string(c.text).front() & 0x80) continue;
        const TextLayout l = layoutText(fonts(), c.text, c.w, c.h, c.size);
        EXPECT_EQ(l.fits, c.fits) << c.what;
        EXPECT_EQ(l.lines.size(), c.lines) << c.what;
        EXPECT_EQ(l.size < c.size, c.shrunk) << c.what;
        EXPECT_GE(l.size, textFloor(c.size)) << c.what;
        if (c.fits) {
            EXPECT_LE(l.width, c.w) << c.what;
        } else {
            // Text that does not fit must stop exactly at the floor: neither smaller, nor left
            // larger than it had to be.
            EXPECT_EQ(l.size, textFloor(c.size)) << c.what;
        }
    }
}

TEST_F(TextTest, AFieldTooNarrowForItsTextShowsItWhole)
{
    // At 40 units the word is far wider than the field; shrunk, its first and last letters land inside the
    // field (clipped to the box, an unshrunk word would lose its end).
    Runtime::get().stage().addChild(field({100, 100, 160, 60}, "Leaderboard", 40, 0x0000FF));
    Runtime::get().stage().addChild(field({100, 300, 160, 60}, "Leader", 40, 0x0000FF));
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    // The field spans x 100 to 260, so these two strips are its first and last 40 pixels. Blue in
    // both means that the word begins and ends inside the box.
    EXPECT_GT(near(img, {100, 100, 40, 60}, 0x0000FF), 20);
    EXPECT_GT(near(img, {220, 100, 40, 60}, 0x0000FF), 20) << "the end of the word";
    EXPECT_GT(near(img, {100, 300, 160, 60}, 0x0000FF), near(img, {100, 100, 160, 60}, 0x0000FF))
        << "a word that fits keeps its size, larger than the shrunk one";
}

TEST_F(TextTest, PaleTextOnAPaleGroundGetsADarkHaloAndReadableTextNone)
{
    auto& stage = Runtime::get().stage();
    stage.addChild(box(0, 0, {0, 0, 1024, 768}, 0xCFE3EE));            // light blue
    stage.addChild(field({100, 100, 200, 60}, "0/10", 40, 0xFFE9A8));  // pale yellow: 1.3 : 1
    stage.addChild(field({500, 100, 200, 60}, "0/10", 40, 0x1C2A44));  // dark blue: plenty
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    EXPECT_GT(near(img, {100, 100, 200, 60}, 0x000000, 30), 50) << "a dark halo round the pale digits";
    // The ground's red is 207 against the text's 255, far outside a tolerance of 10, so the light
    // blue is not counted as digits.
    EXPECT_GT(near(img, {100, 100, 200, 60}, 0xFFE9A8, 10), 50) << "the digits keep their colour";
    // Near-white is what a light halo round the dark digits would add. The ground does not count
    // as white, since its red is 48 below 255 and the tolerance is 30.
    EXPECT_EQ(near(img, {500, 100, 200, 60}, 0xFFFFFF, 30), 0) << "no halo where the text reads";
}

TEST_F(TextTest, ACaptionOnAPictureIsWrittenInInkOrPaperWhicheverReads)
{
    // One caption over a dark picture, one over a light one: the text takes paper on the first and ink on
    // the second. A placeholder symbol's label never shows over its picture.
    auto flat = [](std::uint8_t v) {
        auto p = std::make_shared<Picture>();
        p->width = p->height = p->cellWidth = p->cellHeight = 2;
        std::vector<std::uint8_t> rgba(16, v);
        for (std::size_t i = 3; i < 16; i += 4) rgba[i] = 255;
        p->rgba = PixelBytes(std::move(rgba));
        p->opaque = true;
        return p;
    };
    SymbolDef caption;
    caption.name = "title";
    caption.frames = 2;
    caption.caption = true;
    caption.look = {true, {0, 0, 300, 60}, 0x808080, ""};
    // One label per frame. The second is empty, so the clips have to be held on the first frame
    // for the text to show.
    caption.frameLabels = {"Mini-games", ""};
    // Copied while the definition has no picture yet; each copy then gets its own name and
    // picture, and prop also drops the caption flag.
    SymbolDef dark = caption, light = caption, prop = caption;
    dark.name = "dark";
    dark.look.picture = flat(20);
    light.name = "light";
    light.look.picture = flat(235);
    prop.name = "prop";
    prop.caption = false;
    prop.look.picture = flat(235);
    AssetLibrary lib;
    for (const auto& def : {dark, light, prop}) lib.addSymbol(def);
    Runtime::reset(std::move(lib));
    auto& stage = Runtime::get().stage();
    for (auto [name, y] : {std::pair{"dark", 100.0}, {"light", 300.0}, {"prop", 500.0}}) {
        auto clip = createClip(name);
        // Holds the clip on its first frame, the one with the text.
        clip->stop();
        clip->x = 100;
        clip->y = y;
        stage.addChild(clip);
    }
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    EXPECT_GT(near(img, {100, 100, 300, 60}, 0xFFF8E7, 20), 40) << "paper on the dark picture";
    // The ink's blue is 64 and the picture's is 20, so a tolerance of 12 keeps the dark ground
    // itself out of the count. A few blended edge pixels are allowed for.
    EXPECT_LT(near(img, {100, 100, 300, 60}, 0x2B2140, 12), 10) << "no ink on the dark picture";
    EXPECT_GT(near(img, {100, 300, 300, 60}, 0x2B2140, 20), 40) << "ink on the light picture";
    // The count must equal the whole area, so even a few letter pixels over the picture would fail
    // it.
    EXPECT_EQ(near(img, {100, 500, 300, 60}, 0xEBEBEB, 8), 300 * 60) << "no label over a placeholder's picture";
}

// Captions of one set are drawn at one size, the largest that fits each of them: a short caption beside a
// long one shrinks with it, the same caption on its own does not.
TEST_F(TextTest, CaptionsOfOneSetShareTheSizeThatFitsThemAll)
{
    auto paper = std::make_shared<Picture>();
    paper->width = paper->height = paper->cellWidth = paper->cellHeight = 2;
    std::vector<std::uint8_t> rgba(16, 235);
    for (std::size_t i = 3; i < 16; i += 4) rgba[i] = 255;
    paper->rgba = PixelBytes(std::move(rgba));
    paper->opaque = true;
    // Both captions get the same height, picture and colours, so differences in the ink counted
    // come from the text and its size. The picture is shared, not copied.
    auto caption = [&](std::string name, std::string text, double w) {
        SymbolDef def;
        def.name = std::move(name);
        def.frames = 2;
        def.caption = true;
        def.look = {true, {0, 0, w, 60}, 0x808080, ""};
        def.look.picture = paper;
        def.frameLabels = {std::move(text), ""};
        return def;
    };
    AssetLibrary lib;
    lib.addSymbol(caption("short", "Back", 200));
    lib.addSymbol(caption("long", "A caption far too long for its box", 200));
    Runtime::reset(std::move(lib));
    auto& stage = Runtime::get().stage();
    // Clips with the same textSet are sized together; an empty name leaves a clip on its own.
    auto place = [&](const char* name, double y, std::string set) {
        auto clip = createClip(name);
        clip->stop();
        clip->x = 100;
        clip->y = y;
        clip->textSet = std::move(set);
        stage.addChild(clip);
    };
    // The same symbol is placed twice, once alone as the measure and once in a set with the long
    // caption, so the set is the one thing that differs between them apart from their height on
    // the stage.
    place("short", 100, "");
    place("short", 300, "row");
    place("long", 500, "row");
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    const int alone = near(img, {100, 100, 200, 60}, 0x2B2140, 20);
    const int inRow = near(img, {100, 300, 200, 60}, 0x2B2140, 20);
    EXPECT_GT(alone, 100);
    // Smaller letters cover fewer pixels: with 300 alone, the one in the row must stay under 200.
    // The lower bound after it makes sure the caption was drawn at all.
    EXPECT_LT(inRow, alone * 2 / 3) << "the short caption takes the size of the long one beside it";
    EXPECT_GT(inRow, 10);
}

TEST_F(TextTest, ZonesDrawNothingUnlessOutlined)
{
    auto& stage = Runtime::get().stage();
    stage.addChild(box(0, 0, {0, 0, 1024, 768}, 0x336699));
    auto zone = box(200, 200, {0, 0, 100, 80}, 0xFF0000, "door");
    // With the zone flag set, the red fill and the "door" label must not appear in a normal
    // picture.
    zone->look.zone = true;
    zone->mouseEnabled = true;
    // The handler does nothing; with mouseEnabled, having a listener for the press is what makes
    // this a live zone, the kind outlined in bright yellow.
    zone->addEventListener(MouseEvent::MOUSE_DOWN, ListenerKey::tagged(this, 1), [](Event&) {});
    stage.addChild(zone);
    const Image hidden = renderStage(Runtime::get(), 1024, 768, fonts());
    // The rectangle reaches 10 pixels past the zone on every side and the tolerance is 0, so a
    // fill, a label or an outline would each lower the count from 12000.
    EXPECT_EQ(near(hidden, {190, 190, 120, 100}, 0x336699, 0), 120 * 100) << "the art under the zone, untouched";
    const Image outlined = renderStage(Runtime::get(), 1024, 768, fonts(), SceneRenderer::Zones::Outlined);
    // x 200 is the zone's left edge, while (250, 260) below lies well within it, where the ground
    // colour must still show.
    EXPECT_EQ(outlined.rgbAt(200, 240), 0xFFF36Bu) << "a live zone's bright edge";
    EXPECT_EQ(outlined.rgbAt(250, 260), 0x336699u) << "its inside stays clear";
}
