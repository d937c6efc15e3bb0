// What the window draws where the device would show an advertisement: the asset library's stand-in card
// when it has one for that overlay, else the plain frame or panel.
#include "platform/Assets.h"
#include "platform/Extensions.h"
#include "platform/Picture.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/Screenshot.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

// Each test fills an AssetLibrary with cards, hands it to Runtime::reset, shows an advertisement
// and reads pixels back from shot(). The cards have to be in the library before the reset, because
// the library is moved into the runtime there.
class StandInCardsTest : public ::testing::Test {
protected:
    // The runtime is one shared object reached through Runtime::get(), so a banner or card library
    // left in it would carry over into the next test.
    void TearDown() override { Runtime::reset(); }
    // A card of one colour, as the library would hold it under `name`.
    void card(AssetLibrary& assets, const std::string& name, double w, double h, const std::string& colour)
    {
        const fs::path file = dir / (name + ".svg");
        // The stream is a temporary, closed at the end of this statement, so the SVG is complete
        // on disk before anything reads it through the picture's path.
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << ' ' << h
                            << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << colour
                            << "\"/></svg>";
        auto picture = std::make_shared<Picture>();
        picture->format = Picture::Format::Svg;
        picture->file = file.filename().string();
        picture->path = file.string();
        picture->folder = dir.string();
        picture->svgWidth = w;
        picture->svgHeight = h;
        SymbolDef def;
        def.name = name;
        // The look's own magenta is a colour the tests do not expect, so drawing the plain look
        // instead of the picture would fail the pixel checks.
        def.look = {true, {0, 0, w, h}, 0xFF00FF, ""};
        def.look.picture = picture;
        assets.addSymbol(std::move(def));
    }
    // Rendering at 1024 x 768 makes one stage unit one pixel, so the tests can use stage
    // coordinates directly.
    Image shot() { return renderStage(Runtime::get(), 1024, 768, fonts); }

    test_files::TempDir tmp_{"cards"};
    // Members are initialised in declaration order, so tmp_ must stay above dir, which takes its
    // path from it.
    const fs::path dir = tmp_.path();
    FontLibrary fonts;
};

TEST_F(StandInCardsTest, BannerShowsTheCardOfItsSizeAndTheFrameWithoutOne)
{
    AssetLibrary assets;
    card(assets, "ad_banner_tablet", 768, 90, "#123456");   // no phone card in this library
    Runtime& runtime = Runtime::reset(std::move(assets));

    runtime.admob().showBanner(Admob::IPAD_PORTRAIT, AdmobPosition::BOTTOM_CENTER);   // 128, 678, 768 x 90
    Image img = shot();
    EXPECT_EQ(img.rgbAt(512, 700), 0x123456u) << "the tablet card fills the banner";
    EXPECT_EQ(img.rgbAt(200, 723), 0x123456u);
    EXPECT_EQ(img.rgbAt(100, 723), 0xFFFFFFu) << "nothing beside the banner";

    runtime.admob().showBanner(Admob::BANNER, AdmobPosition::BOTTOM_CENTER);   // 352, 718, 320 x 50
    img = shot();
    EXPECT_NE(img.rgbAt(512, 730), 0x123456u) << "the tablet card is not stretched over a phone banner";
    EXPECT_EQ(img.rgbAt(400, 730), 0xFFFFFFu) << "without a card, a frame: the stage shows inside it";

    runtime.admob().hideBanner();
    EXPECT_EQ(shot().rgbAt(512, 700), 0xFFFFFFu);
}

TEST_F(StandInCardsTest, InterstitialCardCoversTheStageAndKeepsItsCloseButton)
{
    AssetLibrary assets;
    card(assets, "ad_interstitial", 1024, 768, "#204060");
    Runtime& runtime = Runtime::reset(std::move(assets));
    runtime.admob().cacheInterstitial();
    runtime.admob().showInterstitial();
    const Image img = shot();
    EXPECT_EQ(img.rgbAt(512, 384), 0x204060u);
    // A point near the bottom left corner, to show that the card reaches the edges and not just
    // the middle.
    EXPECT_EQ(img.rgbAt(5, 760), 0x204060u);
    EXPECT_EQ(img.rgbAt(1024 - 70, 20), 0xE0E0E0u) << "the close button is drawn over the card";
}

} // namespace
