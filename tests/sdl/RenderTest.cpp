// Pictures of a known scene drawn with the software renderer, checked pixel by pixel where the scene puts
// its objects.
#include "PngReader.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/DrawList.h"
#include "platform/Picture.h"
#include "platform/backend/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

using namespace platform;
using namespace platform::sdl;

namespace {

std::shared_ptr<Sprite> box(double x, double y, Rect rect, std::uint32_t color, std::string label = "")
{
    auto s = std::make_shared<Sprite>();
    s->x = x;
    s->y = y;
    s->look = {true, rect, color, std::move(label)};
    return s;
}

FontLibrary& fonts()
{
    static FontLibrary library;
    return library;
}

int countColor(const Image& img, Rect r, std::uint32_t rgb)
{
    int n = 0;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y) {
        for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) n += img.rgbAt(x, y) == rgb;
    }
    return n;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& stage = Runtime::reset().stage();
        stage.addChild(box(100, 100, {0, 0, 200, 100}, 0xFF0000));
        auto group = box(500, 300, {}, 0);
        group->look.drawn = false;
        group->addChild(box(50, 50, {0, 0, 100, 100}, 0x00FF00));
        stage.addChild(group);
        stage.addChild(box(800, 600, {-20, -20, 40, 40}, 0x0000FF));   // registration point in the middle
        hidden = box(300, 500, {0, 0, 100, 100}, 0xFFFF00);
        hidden->visible = false;
        stage.addChild(hidden);
    }
    std::shared_ptr<Sprite> hidden;
};

TEST_F(RenderTest, ObjectsLandWhereTheSceneHasThem)
{
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    ASSERT_EQ(img.width, 1024);
    ASSERT_EQ(img.height, 768);
    EXPECT_EQ(countColor(img, {100, 100, 200, 100}, 0xFF0000), 200 * 100);
    EXPECT_EQ(img.rgbAt(99, 150), 0xFFFFFFu);
    EXPECT_EQ(img.rgbAt(300, 150), 0xFFFFFFu);
    EXPECT_EQ(countColor(img, {550, 350, 100, 100}, 0x00FF00), 100 * 100);   // nested offsets add up
    EXPECT_EQ(img.rgbAt(549, 400), 0xFFFFFFu);
    EXPECT_EQ(countColor(img, {780, 580, 40, 40}, 0x0000FF), 40 * 40);
    EXPECT_EQ(countColor(img, {300, 500, 100, 100}, 0xFFFFFF), 100 * 100);   // invisible: not drawn
    EXPECT_EQ(countColor(img, {0, 0, 1024, 768}, 0xFFFF00), 0);
}

TEST_F(RenderTest, AFullStageLayerHidesWhatIsUnderItOnly)
{
    auto& stage = Runtime::get().stage();
    stage.addChild(box(-10, -10, {0, 0, 1100, 800}, 0x334455));   // larger than the stage
    stage.addChild(box(10, 10, {0, 0, 50, 50}, 0xFF00FF));
    Runtime::get().stage().scaleMode = StageScaleMode::SHOW_ALL;
    const Image img = renderStage(Runtime::get(), 1024, 868, fonts());   // 50 px bands above and below
    EXPECT_EQ(countColor(img, {0, 50, 1024, 768}, 0xFF0000), 0);
    EXPECT_EQ(countColor(img, {10, 60, 50, 50}, 0xFF00FF), 50 * 50);
    EXPECT_EQ(img.rgbAt(500, 500), 0x334455u);
    EXPECT_EQ(countColor(img, {0, 0, 1024, 50}, 0x000000), 1024 * 50);   // outside the stage: cleared
    EXPECT_EQ(countColor(img, {0, 818, 1024, 50}, 0x000000), 1024 * 50);
}

TEST_F(RenderTest, ExactFitStretchesTheStageToThePicture)
{
    Runtime::get().stage().scaleMode = StageScaleMode::EXACT_FIT;
    const Image img = renderStage(Runtime::get(), 2048, 384, fonts());
    // The red box (100..300, 100..200) doubles in width and halves in height.
    EXPECT_EQ(countColor(img, {200, 50, 400, 50}, 0xFF0000), 400 * 50);
    EXPECT_EQ(img.rgbAt(199, 75), 0xFFFFFFu);
    EXPECT_EQ(img.rgbAt(600, 75), 0xFFFFFFu);
    EXPECT_EQ(img.rgbAt(300, 49), 0xFFFFFFu);
}

TEST_F(RenderTest, RectanglesThatAnswerPressesAreOutlinedAndDeadOnesGreyed)
{
    // A button answers on itself; an item inside a panel answers through the panel's listener; a cover
    // only swallows presses, nothing answers them, so it is drawn as an inactive control: grey, 45 % opaque,
    // no outline.
    auto button = box(600, 100, {0, 0, 100, 100}, 0xFF0000);
    button->mouseEnabled = true;
    button->addEventListener(MouseEvent::MOUSE_DOWN, ListenerKey::tagged(this, 1), [](Event&) {});
    auto panel = box(600, 300, {0, 0, 300, 120}, 0x00FFFF);
    panel->addEventListener(MouseEvent::MOUSE_UP, ListenerKey::tagged(this, 2), [](Event&) {});
    auto item = box(10, 10, {0, 0, 100, 100}, 0xFF0000);
    item->mouseEnabled = true;
    panel->addChild(item);
    auto cover = box(600, 500, {0, 0, 100, 100}, 0xFF0000);
    cover->mouseEnabled = true;
    for (const auto& o : {std::shared_ptr<Sprite>(button), panel, cover}) Runtime::get().stage().addChild(o);
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    for (auto [x, y] : {std::pair{600, 150}, {650, 100}, {610, 350}, {660, 310}}) {
        EXPECT_NE(img.rgbAt(x, y), 0xFF0000u) << "an edge at " << x << "," << y;
    }
    EXPECT_EQ(img.rgbAt(610, 110), 0xFF0000u);        // the inside
    // Red's grey (76) at 45 % over the white stage.
    constexpr std::uint32_t kFaded = 0xAEAEAE;
    EXPECT_EQ(img.rgbAt(650, 550), kFaded);
    EXPECT_EQ(img.rgbAt(600, 550), kFaded);          // a plain edge
    EXPECT_EQ(img.rgbAt(650, 500), kFaded);
    EXPECT_EQ(img.rgbAt(100, 150), 0xFF0000u);        // and so does a box that takes no presses
}

TEST_F(RenderTest, APictureReplacesTheColourAndASheetShowsTheFramesCell)
{
    // A sheet of two 2 x 2 cells side by side: the left cell red over blue with a transparent corner, the
    // right one all green. Stretched 40 times, the middle of each texel shows its own colour.
    auto sheet = std::make_shared<Picture>();
    sheet->width = 4;
    sheet->height = 2;
    sheet->cellWidth = 2;
    sheet->cellHeight = 2;
    const std::uint8_t r[4] = {255, 0, 0, 255}, b[4] = {0, 0, 255, 255}, g[4] = {0, 255, 0, 255}, none[4] = {0, 0, 0, 0};
    std::vector<std::uint8_t> rgba;
    for (const std::uint8_t* px : {r, r, g, g, b, none, g, g}) rgba.insert(rgba.end(), px, px + 4);
    sheet->rgba = PixelBytes(std::move(rgba));
    auto art = box(400, 400, {0, 0, 80, 80}, 0x123456, "label");
    art->look.picture = sheet;
    Runtime::get().stage().addChild(art);
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    // Smooth stretching blends a little of the neighbours in (the transparent texel is black).
    auto near = [](std::uint32_t got, std::uint32_t want) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 12) return false;
        }
        return true;
    };
    EXPECT_PRED2(near, img.rgbAt(420, 420), 0xFF0000u);
    EXPECT_PRED2(near, img.rgbAt(460, 420), 0xFF0000u);
    EXPECT_PRED2(near, img.rgbAt(420, 460), 0x0000FFu);
    EXPECT_EQ(img.rgbAt(465, 465), 0xFFFFFFu) << "the stage shows through the transparent texel";
    EXPECT_EQ(countColor(img, {400, 400, 80, 80}, 0x123456), 0) << "no placeholder colour under the picture";

    // The draw list names the cell a clip's frame shows; the renderer cuts that cell from the sheet.
    auto items = collectDrawList(Runtime::get().stage());
    ASSERT_EQ(items.back().picture, sheet);
    items.back().pictureCell = 1;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                           SDL_DestroyRenderer);
    {
        SceneRenderer scene(renderer.get(), fonts(), surface.get());
        scene.render(items, Viewport::fit(1024, 768, 1024, 768, StageScaleMode::EXACT_FIT), {});
        SDL_RenderPresent(renderer.get());
    }
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    };
    EXPECT_EQ(at(420, 420), 0x00FF00u);
    EXPECT_EQ(at(465, 465), 0x00FF00u);
}

TEST_F(RenderTest, TextFieldsAndLabelsAreRealText)
{
    if (!fonts().hasLatin()) GTEST_SKIP() << "no font installed";
    auto field = std::make_shared<TextField>();
    field->x = 100;
    field->y = 600;
    field->width = 300;
    field->height = 60;
    field->fontSize = 40;
    field->textColor = 0x0000FF;
    field->text = "WWWW WWWW WWWW WWWW";   // wraps to more lines than the field's height holds
    auto& stage = Runtime::get().stage();
    stage.addChild(field);
    stage.addChild(box(600, 650, {0, 0, 300, 60}, 0x808080, "label"));
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    // Glyphs are drawn: pure text colour inside the field, white ink on the mid-grey labelled box.
    EXPECT_GT(countColor(img, {100, 600, 300, 60}, 0x0000FF), 200);
    EXPECT_EQ(countColor(img, {100, 660, 400, 100}, 0x0000FF), 0);   // nothing past the field's box
    EXPECT_EQ(countColor(img, {400, 600, 100, 60}, 0x0000FF), 0);
    int ink = 0;
    for (int y = 650; y < 710; ++y) {
        for (int x = 600; x < 900; ++x) ink += (img.rgbAt(x, y) >> 16) > 0xB0;
    }
    EXPECT_GT(ink, 40);
    EXPECT_GT(countColor(img, {600, 650, 300, 60}, 0x808080), 300 * 60 / 2);
}

TEST_F(RenderTest, CjkTextUsesACjkFace)
{
    if (!fonts().hasCjk()) GTEST_SKIP() << "no CJK font installed";
    EXPECT_EQ(scriptOf("hello", Script::SimplifiedChinese), Script::Latin);
    EXPECT_EQ(scriptOf("Привет", Script::SimplifiedChinese), Script::Latin);
    EXPECT_EQ(scriptOf("レベル", Script::SimplifiedChinese), Script::Japanese);
    EXPECT_EQ(scriptOf("레벨 1", Script::SimplifiedChinese), Script::Korean);
    EXPECT_EQ(scriptOf("關卡", Script::TraditionalChinese), Script::TraditionalChinese);
    for (const char* text : {"关卡", "레벨", "レベル"}) {
        auto field = std::make_shared<TextField>();
        field->y = 700;
        field->width = 300;
        field->height = 60;
        field->fontSize = 40;
        field->textColor = 0x0000FF;
        field->text = text;
        Runtime::get().stage().addChild(field);
        const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
        EXPECT_GT(countColor(img, {0, 700, 300, 60}, 0x0000FF), 100) << text;
        Runtime::get().stage().removeChild(field);
    }
}

TEST_F(RenderTest, TheBannerFramesItsPlaceAtTheBottomCentre)
{
    Runtime::get().stage().addChild(box(380, 722, {0, 0, 20, 10}, 0x00FFFF));   // under the banner
    Runtime::get().admob().showBanner(Admob::BANNER, AdmobPosition::BOTTOM_CENTER);
    const Image img = renderStage(Runtime::get(), 1024, 768, fonts());
    // 320 x 50 at (352, 718): its edges in the frame colour, a dark tag at the bottom centre.
    for (auto [x, y] : {std::pair{352, 740}, {671, 740}, {500, 718}, {500, 767}}) {
        EXPECT_EQ(img.rgbAt(x, y), 0xF0C040u) << x << "," << y;
    }
    EXPECT_EQ(img.rgbAt(351, 740), 0xFFFFFFu);
    EXPECT_EQ(img.rgbAt(672, 740), 0xFFFFFFu);
    EXPECT_GT(countColor(img, {422, 746, 180, 20}, 0x202020), 180 * 20 / 2);
    EXPECT_EQ(countColor(img, {380, 722, 20, 10}, 0x00FFFF), 20 * 10);   // what lies under it still shows
}

// While saving fails the picture says so along the stage's foot, over the game; once it works the strip is gone.
TEST_F(RenderTest, AFailedSaveShowsAStripAlongTheFoot)
{
    auto& saves = Runtime::get().saves();
    saves.flushes = 1;
    saves.failed = true;
    saves.problem = "write pelk8.json.tmp-x: No space left on device";
    const Image failing = renderStage(Runtime::get(), 1024, 768, fonts());
    for (auto [x, y] : {std::pair{2, 740}, {1020, 766}, {2, 766}}) {
        const std::uint32_t rgb = failing.rgbAt(x, y);
        EXPECT_GT(rgb >> 16, 0x80u) << x << "," << y;
        EXPECT_LT((rgb >> 8) & 0xFF, 0x40u) << x << "," << y;
    }
    EXPECT_EQ(failing.rgbAt(2, 730), 0xFFFFFFu) << "only the foot";
    if (fonts().hasLatin()) {
        EXPECT_GT(countColor(failing, {16, 738, 992, 24}, 0xFFFFFF), 20) << "the words";
    }

    saves.failed = false;
    saves.problem.clear();
    const Image saved = renderStage(Runtime::get(), 1024, 768, fonts());
    EXPECT_EQ(saved.rgbAt(2, 740), 0xFFFFFFu);
}

TEST_F(RenderTest, AScreenshotFileHoldsThePicture)
{
    const auto path = std::filesystem::temp_directory_path() / ("gnorp-render-test-" + std::to_string(::getpid()) + ".png");
    writeScreenshot(Runtime::get(), path);
    const auto d = pngtest::decodeFile(path);
    EXPECT_EQ(d.width, 1024);
    EXPECT_EQ(d.height, 768);
    EXPECT_EQ(d.rgbAt(200, 150), 0xFF0000u);
    EXPECT_EQ(d.rgbAt(600, 400), 0x00FF00u);
    EXPECT_EQ(d.rgbAt(800, 600), 0x0000FFu);
    EXPECT_EQ(d.rgbAt(10, 10), 0xFFFFFFu);
    std::filesystem::remove(path);
    EXPECT_THROW(writeScreenshot(Runtime::get(), "/nonexistent-dir/shot.png"), std::runtime_error);
}

} // namespace

namespace {

TEST(FontChoice, EachLanguageGetsItsOwnFaceAndAnEmptyFolderGivesNone)
{
    const auto root = std::filesystem::temp_directory_path() / ("gnorp-font-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    {
        FontLibrary none({root});
        EXPECT_FALSE(none.hasLatin());
        EXPECT_FALSE(none.hasCjk());
        EXPECT_EQ(none.fontFor("abc", 12), nullptr);
    }
    std::filesystem::remove_all(root);

    if (!fonts().hasCjk()) GTEST_SKIP() << "no CJK font installed";
    // One collection holds a face per region; each script must get its own, and Latin text a Latin face.
    std::set<std::pair<std::string, int>> faces;
    for (Script script : {Script::Japanese, Script::Korean, Script::SimplifiedChinese, Script::TraditionalChinese}) {
        const auto& face = fonts().faceFor(script);
        faces.insert({face.path.string(), face.index});
    }
    EXPECT_EQ(faces.size(), 4u);
    EXPECT_FALSE(faces.contains({fonts().faceFor(Script::Latin).path.string(), fonts().faceFor(Script::Latin).index}));
    EXPECT_EQ(scriptOf("caf\xC3\xA9 \xFF\xFE broken", Script::SimplifiedChinese), Script::Latin);   // bad bytes name no script
}

} // namespace
