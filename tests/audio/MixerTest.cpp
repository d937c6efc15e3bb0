// The mix the window plays: headroom, the limiter, volume ramps and clips that arrive while they play.
#include "platform/audio/Dsp.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform::audio;

namespace {

constexpr int kMixRate = 8000;
const int kCeiling = static_cast<int>(std::lround(kOutputCeiling * 32767)) + 1;

std::shared_ptr<StreamedClip> sine(double amplitude, std::size_t n, double hz = 220)
{
    auto clip = std::make_shared<StreamedClip>();
    clip->clip.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        clip->clip.samples[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(kTwoPi * hz * i / kMixRate)));
    }
    clip->clip.playFrames = n;
    clip->ready.store(n);
    return clip;
}

std::vector<std::int16_t> render(Mixer& mixer, std::size_t frames)
{
    std::vector<std::int16_t> out(2 * frames);
    mixer.render(out.data(), frames, 2);
    return out;
}

int peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(Limiter, HoldsPeaksUnderTheCeilingAndLetsQuietSoundThroughUnchanged)
{
    // Five full-scale sounds at once: 2.5 times the ceiling after the headroom. Then one quiet sound alone.
    Mixer mixer(kMixRate);
    for (int id = 1; id <= 5; ++id) mixer.play(id, sine(1.0, kMixRate / 2), kMixRate / 2, 1, 0);
    const auto loud = render(mixer, kMixRate / 2);
    EXPECT_LE(peakOf(loud), kCeiling);
    EXPECT_GT(peakOf(loud, loud.size() / 2), 0.8 * kCeiling) << "limited, not silenced";
    mixer.play(9, sine(0.4, kMixRate), kMixRate, 1, 0);
    const auto quiet = render(mixer, kMixRate);
    // After the release the quiet sound comes out at its own level: 0.4 through the headroom.
    EXPECT_NEAR(peakOf(quiet, quiet.size() / 2), 0.4 * kHeadroom * 32767, 0.02 * 32767);
}

TEST(Mixer, AChannelPlaysItsFramesRepeatingItsCycleAndThenEnds)
{
    Mixer mixer(kMixRate);
    mixer.play(1, sine(0.5, 100), 250, 1, 0);   // two and a half cycles
    EXPECT_TRUE(mixer.playing(1));
    const auto out = render(mixer, 300);
    EXPECT_GT(peakOf(out, 2 * 200, 2 * 250), 1000);
    EXPECT_EQ(peakOf(out, 2 * 250 + 2 * Limiter::kLookahead), 0) << "sound past the channel's end";
    EXPECT_FALSE(mixer.playing(1));
}

TEST(Mixer, AClipStillBeingMadeWaitsForItsSamplesAndCountsAsPlaying)
{
    Mixer mixer(kMixRate);
    auto clip = sine(0.5, 400);
    clip->ready.store(0);
    mixer.play(1, clip, 400, 1, 0);
    EXPECT_EQ(peakOf(render(mixer, 200)), 0);
    EXPECT_TRUE(mixer.playing(1));
    clip->ready.store(400);
    EXPECT_GT(peakOf(render(mixer, 200)), 1000);
    EXPECT_TRUE(mixer.playing(1)) << "the waiting did not count against its length";
}

TEST(Mixer, PanAndAVolumeChangeMoveSmoothly)
{
    Mixer mixer(kMixRate);
    mixer.play(1, sine(0.5, kMixRate, 50), kMixRate, 1, -1);   // left only
    auto out = render(mixer, 400);
    int right = 0;
    for (std::size_t i = 1; i < out.size(); i += 2) right = std::max(right, std::abs(static_cast<int>(out[i])));
    EXPECT_EQ(right, 0);
    mixer.setVolume(1, 0, 0);
    out = render(mixer, 256 + Limiter::kLookahead);
    // Off over one block, not at once: the step between samples stays that of the low tone itself.
    int step = 0;
    for (std::size_t i = 2; i < out.size(); i += 2) step = std::max(step, std::abs(out[i] - out[i - 2]));
    EXPECT_LT(step, 700);
    EXPECT_EQ(peakOf(render(mixer, 400), 2 * Limiter::kLookahead), 0);
}

} // namespace
