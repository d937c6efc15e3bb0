// `gnorp play SCRIPT --screenshot FILE.png`, the `screenshot` script line and `--film-strip`, end to end
// through the program: pictures of the demo scene, decoded and checked where the scene's assets put its objects.
#include "PngReader.h"
#include "platform/testing/BuildPaths.h"
#include "tests/FileText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ScreenshotCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(platform::testing::gnorpBinary())) GTEST_SKIP() << "build the gnorp program first";
        dir = fs::temp_directory_path() /
              ("gnorp-shot-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int gnorp(const std::string& args)
    {
        using platform::testing::gnorpBinary;
        using platform::testing::sourceDir;
        const std::string cmd = "GNORP_ASSETS='" + sourceDir() + "/assets' '" + gnorpBinary() + "' " + args + " >'" +
                                (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() { return test_files::fileText(dir / "out.txt"); }
    fs::path dir;
};

TEST_F(ScreenshotCommandTest, TheOptionAndTheScriptLineDrawTheDemo)
{
    std::ofstream(dir / "run.play") << "wait 2\nscreenshot " << (dir / "early.png").string() << "\ntap z_bird\nwait 3\n";
    ASSERT_EQ(gnorp("play --demo '" + (dir / "run.play").string() + "' --screenshot '" + (dir / "end.png").string() + "'"), 0)
        << output();
    for (const char* name : {"early.png", "end.png"}) {
        SCOPED_TRACE(name);
        const auto shot = pngtest::decodeFile(dir / name);
        EXPECT_EQ(shot.width, 1024);
        EXPECT_EQ(shot.height, 768);
        EXPECT_EQ(shot.rgbAt(600, 80), 0x20303Au);    // the scene's background
        EXPECT_EQ(shot.rgbAt(160, 410), 0x3A7A50u);   // the bird's zone at (150, 400)
        EXPECT_EQ(shot.rgbAt(460, 410), 0x7A6A30u);   // the bell's zone at (450, 400)
    }
    // The bird (80 x 60 at (210, 220)) rests on frame 1 until tapped; three ticks into its flight its label
    // is another one. No frame number is written in its corner, on any frame.
    const auto early = pngtest::decodeFile(dir / "early.png"), end = pngtest::decodeFile(dir / "end.png");
    auto birdInk = [](const pngtest::Decoded& shot, int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) n += shot.rgbAt(x, y) != 0xE0A030u;
        }
        return n;
    };
    EXPECT_EQ(early.rgbAt(212, 222), 0xE0A030u);
    for (const auto* shot : {&early, &end}) EXPECT_EQ(birdInk(*shot, 255, 222, 33, 14), 0);
    int differ = 0;
    for (int y = 240; y < 262; ++y) {
        for (int x = 212; x < 288; ++x) differ += early.rgbAt(x, y) != end.rgbAt(x, y);
    }
    EXPECT_GT(differ, 20) << "the label of the bird's frame";
}

TEST_F(ScreenshotCommandTest, TapZonesShowOnlyWhenAsked)
{
    // Position 1's zones answer from its start: outlined, they are drawn in the live zones' bright yellow.
    std::ofstream(dir / "run.play") << "#! --position 1\nwait 12\n";
    auto brightPixels = [](const pngtest::Decoded& shot) {
        int n = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) n += shot.rgbAt(x, y) == 0xFFF36Bu;
        }
        return n;
    };
    const std::string run = "play '" + (dir / "run.play").string() + "' --screenshot ";
    ASSERT_EQ(gnorp(run + "'" + (dir / "art.png").string() + "'"), 0) << output();
    ASSERT_EQ(gnorp(run + "'" + (dir / "zones.png").string() + "' --show-zones"), 0) << output();
    EXPECT_EQ(brightPixels(pngtest::decodeFile(dir / "art.png")), 0);
    EXPECT_GT(brightPixels(pngtest::decodeFile(dir / "zones.png")), 1000);
}

// `--film-strip`: the window's renderer at a quarter size, three pictures in a row, the tap marked under the
// first picture after it.
TEST_F(ScreenshotCommandTest, TheFilmStripDrawsTheRunSmall)
{
    std::ofstream(dir / "run.play") << "wait 4\ntap z_bird\nwait 5\n";
    ASSERT_EQ(gnorp("play --demo '" + (dir / "run.play").string() + "' --film-strip '" + (dir / "strip.png").string() +
                    "' --film-every 3"),
              0)
        << output();
    const auto strip = pngtest::decodeFile(dir / "strip.png");
    ASSERT_EQ(strip.width, 4 + 3 * (256 + 4));   // ticks 3, 6 and 9
    ASSERT_EQ(strip.height, 4 + 192 + 16 + 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int x = 4 + i * 260;
        EXPECT_EQ(strip.rgbAt(x + 150, 4 + 20), 0x20303Au) << "the demo scene's background";
        int marks = 0;
        for (int y = 4 + 192; y < 4 + 192 + 16; ++y) {
            for (int dx = 200; dx < 256; ++dx) marks += strip.rgbAt(x + dx, y) == 0xEF5B4Cu;
        }
        EXPECT_EQ(marks > 0, i == 1) << "the tap at tick 4 comes before the picture of tick 6";
    }
}

TEST_F(ScreenshotCommandTest, BadFilesAreErrorsThatNameThem)
{
    std::ofstream(dir / "run.play") << "wait 1\n";
    EXPECT_EQ(gnorp("play --demo '" + (dir / "run.play").string() + "' --screenshot shot.jpg"), 64);
    EXPECT_NE(output().find("shot.jpg"), std::string::npos) << output();
    EXPECT_EQ(gnorp("play --demo '" + (dir / "run.play").string() + "' --screenshot /nonexistent-dir/s.png"), 1);
    EXPECT_NE(output().find("/nonexistent-dir/s.png"), std::string::npos) << output();
}

} // namespace
