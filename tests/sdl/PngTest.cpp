#include "PngReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform::sdl;

namespace {
std::span<const std::uint8_t> bytes(const char* s) { return {reinterpret_cast<const std::uint8_t*>(s), std::strlen(s)}; }
}

TEST(Png, ChecksumsMatchTheirReferenceValues)
{
    EXPECT_EQ(crc32(bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32(bytes("")), 0u);
    EXPECT_EQ(adler32(bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(adler32(bytes("")), 1u);
    // Long enough to need the modulo several times inside the sum.
    std::vector<std::uint8_t> ff(100000, 0xFF);
    std::uint32_t a = 1, b = 0;
    for (auto v : ff) { a = (a + v) % 65521; b = (b + a) % 65521; }
    EXPECT_EQ(adler32(ff), (b << 16) | a);
}

TEST(Png, SmallImageDecodesToItsPixels)
{
    // 3 x 2 with a stride wider than the row: the padding must not leak into the picture.
    const std::uint8_t px[2][16] = {
        {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 9, 9, 9, 9},
        {1, 2, 3, 4, 250, 251, 252, 253, 0, 0, 0, 0, 9, 9, 9, 9},
    };
    for (auto compression : {PngCompression::Stored, PngCompression::Fast}) {
        const auto d = pngtest::decode(encodePng(3, 2, &px[0][0], 16, compression));
        EXPECT_EQ(d.width, 3);
        EXPECT_EQ(d.height, 2);
        ASSERT_EQ(d.rgba.size(), 24u);
        EXPECT_EQ(d.rgbAt(0, 0), 0xFF0000u);
        EXPECT_EQ(d.rgbAt(1, 0), 0x00FF00u);
        EXPECT_EQ(d.rgba[11], 128);   // alpha kept
        EXPECT_EQ(d.rgbAt(0, 1), 0x010203u);
        EXPECT_EQ(d.rgbAt(1, 1), 0xFAFBFCu);
    }
}

TEST(Png, LargeImageSpansSeveralStoredBlocks)
{
    const int w = 300, h = 200;   // 240,200 raw bytes: four blocks, the last one partial
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 + i / 1000);
    const auto d = pngtest::decode(encodePng(w, h, px.data(), static_cast<std::size_t>(w) * 4, PngCompression::Stored));
    EXPECT_EQ(d.storedBlocks, 4);
    EXPECT_EQ(d.rgba, px);
}

TEST(Png, FastCompressionKeepsEveryPixelAndShrinksFlatPictures)
{
    // Flat areas, runs longer than one match (258 bytes), rows equal to the row above, and noise that
    // matches nothing: every path of the encoder.
    const int w = 700, h = 120;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    std::uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            noise = noise * 1103515245u + 12345u;
            const bool noisy = y >= 100 && x < 300;
            p[0] = noisy ? static_cast<std::uint8_t>(noise >> 24) : static_cast<std::uint8_t>(x < 350 ? 0x20 : 0xE0);
            p[1] = noisy ? static_cast<std::uint8_t>(noise >> 16) : static_cast<std::uint8_t>(y < 60 ? 0x30 : 0xA0);
            p[2] = static_cast<std::uint8_t>((x / 7) % 3 == 0 ? 0x3A : 0x3B);
            p[3] = 255;
        }
    }
    const auto fast = encodePng(w, h, px.data(), static_cast<std::size_t>(w) * 4, PngCompression::Fast);
    const auto d = pngtest::decode(fast);
    EXPECT_EQ(d.fixedBlocks, 1);
    EXPECT_EQ(d.rgba, px);
    EXPECT_LT(fast.size(), px.size() / 4);

    const std::vector<std::uint8_t> flat(1024 * 768 * 4, 0x7F);
    EXPECT_LT(encodePng(1024, 768, flat.data(), 1024 * 4).size(), 40000u);
}

TEST(Png, RejectsImpossibleSizesAndReportsUnwritableFiles)
{
    std::uint8_t px[4] = {};
    EXPECT_THROW(encodePng(0, 1, px, 4), std::invalid_argument);
    EXPECT_THROW(encodePng(2, 1, px, 4), std::invalid_argument);
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", 1, 1, px, 4, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);

    const auto path = std::filesystem::temp_directory_path() / ("gnorp-png-test-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(writePng(path, 1, 1, px, 4, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(pngtest::decode(file).width, 1);
    std::filesystem::remove(path);
}
