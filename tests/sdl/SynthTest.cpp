/*
 * Checks the generated placeholder sounds as raw 16-bit samples, without opening an audio device.
 * Small SoundDefs go through synthesizePlaceholder, and the tests compare the samples for
 * identity, length and loudness. The last test feeds four known samples to wavFile and reads the
 * header back byte by byte.
 */
#include "platform/backend/sdl/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

using namespace platform;
using namespace platform::sdl;

namespace {
SoundDef def(const char* name, SoundDef::Kind kind, double ms = 500)
{
    SoundDef d;
    d.name = name;
    d.kind = kind;
    d.lengthMs = ms;
    return d;
}
// One sample is one moment of sound, so the count divided by the rate is the duration.
double seconds(const std::vector<std::int16_t>& s) { return static_cast<double>(s.size()) / kSynthRate; }
} // namespace

TEST(Synth, EveryClassSoundsDifferentAndAlwaysTheSame)
{
    // The set holds whole sample vectors, so an insert fails only when two names give identical
    // sound. Two of the names differ just in the case of one letter.
    std::set<std::vector<std::int16_t>> seen;
    for (const char* name : {"s01_bachok", "s01_bachoK", "s02_bachok", "click", "music_menu", "a", "b"}) {
        const auto once = synthesizePlaceholder(def(name, SoundDef::Kind::Effect));
        EXPECT_EQ(once, synthesizePlaceholder(def(name, SoundDef::Kind::Effect))) << name;
        EXPECT_TRUE(seen.insert(once).second) << name << " sounds like an earlier class";
    }
}

TEST(Synth, MusicAndLoopsOutlastEffects)
{
    // Effect lengths are clamped: 500 ms stays 0.5 s, 20 ms is raised to 0.12 s and 60000 ms is
    // cut to 1.2 s.
    EXPECT_NEAR(seconds(synthesizePlaceholder(def("fx", SoundDef::Kind::Effect, 500))), 0.5, 0.001);
    EXPECT_NEAR(seconds(synthesizePlaceholder(def("fx", SoundDef::Kind::Effect, 20))), 0.12, 0.001);
    EXPECT_NEAR(seconds(synthesizePlaceholder(def("fx", SoundDef::Kind::Effect, 60000))), 1.2, 0.001);
    EXPECT_GE(seconds(synthesizePlaceholder(def("tune", SoundDef::Kind::Music, 500))), 2.0);
    EXPECT_GE(seconds(synthesizePlaceholder(def("hum", SoundDef::Kind::Loop, 500))), 2.0);
    EXPECT_LE(seconds(synthesizePlaceholder(def("tune", SoundDef::Kind::Music, 600000))), 8.0);
}

TEST(Synth, AudibleButSilentAtTheEdges)
{
    for (auto kind : {SoundDef::Kind::Effect, SoundDef::Kind::Music, SoundDef::Kind::Loop}) {
        const auto s = synthesizePlaceholder(def("edge", kind));
        // Fatal, because front() and back() below need a sample to read.
        ASSERT_GT(s.size(), 100u);
        EXPECT_EQ(s.front(), 0);
        EXPECT_LE(std::abs(s.back()), 200);
        int peak = 0;
        for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000);
    }
}

TEST(Synth, WavHeaderDescribesTheSamples)
{
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767};
    const auto wav = wavFile(samples, 22050);
    // A 44-byte header plus four samples of two bytes; the fixed offsets below rely on this size.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    auto le32 = [&](std::size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24; };
    // The RIFF size field leaves out its own tag and length, eight bytes: 52 - 8 = 44.
    EXPECT_EQ(le32(4), 44 + 8 - 8);
    EXPECT_EQ(le32(24), 22050);
    EXPECT_EQ(le32(40), 8);
    // 1000 is 0x03E8, low byte first. It is the second sample, so it starts two bytes after the
    // header.
    EXPECT_EQ(wav[44 + 2], 0xE8);   // 1000 little-endian
    EXPECT_EQ(wav[44 + 3], 0x03);
}
