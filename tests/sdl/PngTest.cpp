/*
 * Raw RGBA rows go through encodePng or writePng and come back through pngtest's decoder, so what
 * is compared has passed both directions. Failures surface in two ways: encodePng throws, writePng
 * returns false and fills in a message.
 */
#include "PngReader.h"

#include "platform/backend/sdl/Png.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace platform::sdl;
using platform::encodePng;

TEST(Png, PixelsSurviveAStrideWiderThanTheRowAndAlphaIsKept)
{
    // 3 x 2 with a stride wider than the row: the padding must not leak into the picture.
    const std::uint8_t px[2][16] = {
        {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 9, 9, 9, 9},
        {1, 2, 3, 4, 250, 251, 252, 253, 0, 0, 0, 0, 9, 9, 9, 9},
    };
    const auto d = pngtest::decode(encodePng(3, 2, &px[0][0], 16));
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    // 3 x 2 pixels of 4 bytes; the fixed indexes below rely on this size.
    ASSERT_EQ(d.rgba.size(), 24u);
    EXPECT_EQ(d.rgbAt(0, 0), 0xFF0000u);
    EXPECT_EQ(d.rgbAt(1, 0), 0x00FF00u);
    // rgbAt drops alpha, so it is read directly: pixel (2, 0) has its alpha at 2 * 4 + 3 = 11.
    EXPECT_EQ(d.rgba[11], 128);
    EXPECT_EQ(d.rgbAt(0, 1), 0x010203u);
    EXPECT_EQ(d.rgbAt(1, 1), 0xFAFBFCu);
    EXPECT_EQ(d.rgba[19], 253);
}

TEST(Png, NoisyPicturesKeepEveryPixelAndFlatOnesShrink)
{
    const int w = 300, h = 200;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    // i * 7 alone repeats every 256 bytes; i / 1000 shifts the pattern as it goes.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 + i / 1000);
    EXPECT_EQ(pngtest::decode(encodePng(w, h, px.data(), static_cast<std::size_t>(w) * 4)).rgba, px);

    const std::vector<std::uint8_t> flat(1024 * 768 * 4, 0x7F);
    // The raw pixels take 3,145,728 bytes, over 78 times this limit.
    EXPECT_LT(encodePng(1024, 768, flat.data(), 1024 * 4).size(), 40000u);
}

TEST(Png, RejectsImpossibleSizesAndReportsUnwritableFiles)
{
    std::uint8_t px[4] = {};
    EXPECT_THROW(encodePng(0, 1, px, 4), std::runtime_error);
    EXPECT_THROW(encodePng(2, 1, px, 4), std::runtime_error);   // the stride cannot hold the row
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", 1, 1, px, 4, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);

    // The process id keeps simultaneous runs off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("gnorp-png-test-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(writePng(path, 1, 1, px, 4, error)) << error;
    EXPECT_EQ(pngtest::decodeFile(path).width, 1);
    std::filesystem::remove(path);
}
