// Every sound class of the asset library rendered offline: heard at all, not clipped, as long as its `ms`,
// loops that close without a click, at the documented loudness (music under the effects) without an offset,
// and no two classes that sound alike.
// GNORP_SOUND_WAVS=DIR also writes every class as DIR/NAME.wav at the device's rate, to listen to or to
// draw spectrograms of (`sox DIR/NAME.wav -n spectrogram -o NAME.png`).
#include "platform/Assets.h"
#include "platform/SoundRecipe.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

using namespace platform;
using namespace platform::audio;

namespace {

// Low enough to keep the run quick (a few seconds in the sanitizer build), high enough for voices and hiss.
// The same in every build: the distances between classes depend on it.
constexpr int kTestRate = 11025;

constexpr std::size_t kBands = 10;
constexpr std::size_t kSegments = 8;

struct Rendered {
    const SoundDef* def = nullptr;
    Clip clip;
    std::vector<double> features;   // spectral shape and loudness over time, for telling classes apart
};

double rmsOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768 : 0;
}

// The loudest tenth of a second's RMS, as a fraction of full scale.
double loudness(const std::vector<std::int16_t>& s)
{
    const std::size_t window = kTestRate / 10;
    double best = 0;
    for (std::size_t from = 0; from < s.size(); from += window / 2) best = std::max(best, rmsOf(s, from, std::min(s.size(), from + window)));
    return best;
}

// Log energy in ten bands from 100 Hz up (shape only: the mean is taken out), the loudness of eight equal
// parts of the sound relative to its loudest (for sounds played once; a loop has no shape in time), and how
// often the sound starts something new.
std::vector<double> featuresOf(const Clip& clip, bool shapeInTime)
{
    std::vector<double> f;
    const auto& s = clip.samples;
    double mean = 0;
    for (std::size_t b = 0; b < kBands; ++b) {
        const double hz = 100 * std::pow(0.42 * kTestRate / 100, (b + 0.5) / kBands);
        Biquad band;
        band.bandpass(hz, 2, kTestRate);
        double energy = 1e-9;
        for (auto v : s) {
            const double y = band.run(static_cast<float>(v / 32768.0));
            energy += y * y;
        }
        f.push_back(std::log10(energy / static_cast<double>(s.size())) * 10 / 6);   // 6 dB a unit
        mean += f.back() / kBands;
    }
    for (auto& v : f) v -= mean;
    double peak = 1e-9;
    std::array<double, kSegments> seg{};
    for (std::size_t k = 0; k < kSegments; ++k) {
        seg[k] = rmsOf(s, s.size() * k / kSegments, s.size() * (k + 1) / kSegments);
        peak = std::max(peak, seg[k]);
    }
    for (double v : seg) f.push_back(shapeInTime ? 2 * std::sqrt(v / peak) : 0);
    // Onsets per second (rises of 4 dB from one hundredth of a second to the next): the rhythm's density.
    const std::size_t frame = kTestRate / 100;
    double prev = 0, onsets = 0;
    for (std::size_t from = 0; from + frame <= s.size(); from += frame) {
        const double e = rmsOf(s, from, from + frame) + 1e-4;
        onsets += prev > 0 && e > prev * 1.6;
        prev = e;
    }
    f.push_back(std::sqrt(onsets * kTestRate / static_cast<double>(s.size())) / 2);
    return f;
}

double distance(const std::vector<double>& a, const std::vector<double>& b)
{
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}

class SoundTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new AssetLibrary(AssetLibrary::loadDirectory(AssetLibrary::locate()));
        rendered = new std::map<std::string, Rendered>;
        for (const auto& [name, def] : library->sounds()) {
            Rendered r{&def, synthesize(def, kTestRate), {}};
            r.features = featuresOf(r.clip, def.kind == SoundDef::Kind::Effect);
            rendered->emplace(name, std::move(r));
        }
        if (const char* dir = std::getenv("GNORP_SOUND_WAVS"); dir && *dir) {
            std::filesystem::create_directories(dir);
            for (const auto& [name, def] : library->sounds()) {
                const auto wav = wavFile(synthesize(def, kRate).samples, kRate);
                std::ofstream(std::filesystem::path(dir) / (name + ".wav"), std::ios::binary)
                    .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete rendered;
        delete library;
    }
    static bool looped(const Rendered& r) { return r.def->kind != SoundDef::Kind::Effect; }

    static inline AssetLibrary* library = nullptr;
    static inline std::map<std::string, Rendered>* rendered = nullptr;
};

TEST_F(SoundTable, EveryClassHasItsOwnRecipeOrScore)
{
    ASSERT_GT(library->sounds().size(), 300u);
    for (const auto& [name, def] : library->sounds()) {
        EXPECT_TRUE(def.recipe && (def.recipe->hasEffect || def.recipe->hasScore)) << name << " has neither recipe nor music";
        if (def.kind != SoundDef::Kind::Effect && def.recipe && def.recipe->hasScore) {
            // A looped score is stretched to fill its length in whole turns; by a little only.
            const Score& s = def.recipe->score;
            const double turn = 60.0 / (s.bpm * s.div) * s.loopSteps();
            const auto& clip = rendered->at(name).clip;
            const double stretch = static_cast<double>(clip.samples.size()) / kTestRate / turn;
            EXPECT_TRUE(stretch > 0.8 && stretch < 1.25) << name << " plays its pattern at " << 1 / stretch << " times its tempo";
        }
    }
}

TEST_F(SoundTable, EveryClassIsHeardUnclippedAndAsLongAsItsLength)
{
    for (const auto& [name, r] : *rendered) {
        SCOPED_TRACE(name);
        const auto& s = r.clip.samples;
        ASSERT_FALSE(s.empty());
        const auto expected = static_cast<double>(std::llround(r.def->lengthMs * kTestRate / 1000));
        EXPECT_EQ(static_cast<double>(r.clip.playFrames), expected);
        if (!looped(r)) {
            EXPECT_EQ(s.size(), r.clip.playFrames);
        }
        EXPECT_GT(loudness(s), 0.02) << "(nearly) silent";
        int peak = 0, atLimit = 0;
        for (auto v : s) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            atLimit += std::abs(static_cast<int>(v)) >= 32767;
        }
        EXPECT_LE(peak, std::lround(kPeakLimit * 32767) + 1);
        EXPECT_EQ(atLimit, 0) << "clipped samples";
    }
}

TEST_F(SoundTable, EffectsStartAndEndAtSilenceAndLoopsCloseWithoutAClick)
{
    for (const auto& [name, r] : *rendered) {
        SCOPED_TRACE(name);
        const auto& s = r.clip.samples;
        const auto& tail = r.clip.tail;
        if (!looped(r)) {
            EXPECT_LE(std::abs(s.front()), 330);
            EXPECT_LE(std::abs(s.back()), 330);
            continue;
        }
        // The step from the last sample to the first, against the steps around the seam (the turn played
        // twice in a row): a cut note or a tail that does not continue stands out as a jump.
        const std::size_t n = s.size(), w = std::min<std::size_t>(n / 2, kTestRate / 50);
        // On a repeat, what the last notes ring on for is added over the start.
        auto at = [&](std::size_t i) { return static_cast<double>(s[i % n]) + (i >= n && i - n < tail.size() ? tail[i - n] : 0); };
        double around = 1;
        for (std::size_t i = n - w; i < n + w; ++i) {
            if (i != n - 1) around = std::max(around, std::abs(at(i + 1) - at(i)));
        }
        const double seam = std::abs(at(n) - at(n - 1));
        EXPECT_LE(seam, std::max(1.5 * around, 200.0)) << "a jump of " << seam << " at the loop's seam (steps around it up to " << around << ")";
    }
}

TEST_F(SoundTable, LevelsAreTheDocumentedOnesWithTheMusicUnderTheEffectsAndNoOffset)
{
    // Effects by their loudest 0.4 s, music and loops over a turn (LUFS). A short, sharp effect may stay under
    // its level where its peak reached the limit first; nothing may stand above it.
    std::vector<double> effects, music;
    for (const auto& [name, r] : *rendered) {
        SCOPED_TRACE(name);
        const auto& s = r.clip.samples;
        std::vector<float> f(s.size());
        double mean = 0, peak = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            f[i] = static_cast<float>(s[i] / 32768.0);
            mean += f[i];
            peak = std::max(peak, static_cast<double>(std::abs(f[i])));
        }
        mean /= static_cast<double>(s.size());
        EXPECT_LT(std::abs(mean), 0.003) << "an offset of " << mean << " of full scale";
        if (looped(r)) {
            const double lufs = integratedLoudness(f.data(), f.size(), kTestRate);
            music.push_back(lufs);
            // A streamed score is levelled by its first seconds; the whole may differ a little.
            EXPECT_NEAR(lufs, kMusicLoudness, 3.0);
        } else {
            const double lufs = momentaryMaxLoudness(f.data(), f.size(), kTestRate);
            effects.push_back(lufs);
            EXPECT_LE(lufs, kEffectLoudness + 1.0);
            if (peak < 0.95 * kPeakLimit) EXPECT_GE(lufs, kEffectLoudness - 1.0) << "quiet, with its peak at " << peak;
            else EXPECT_GE(lufs, kEffectLoudness - 16) << "far under the rest although its peak is at the limit";
        }
    }
    ASSERT_FALSE(effects.empty());
    ASSERT_FALSE(music.empty());
    std::sort(effects.begin(), effects.end());
    std::sort(music.begin(), music.end());
    const double under = effects[effects.size() / 2] - music[music.size() / 2];
    EXPECT_GE(under, 6.0) << "the music is only " << under << " dB under the effects";
    EXPECT_LE(under, 8.0) << "the music is " << under << " dB under the effects";
}

TEST_F(SoundTable, TheLoudestEffectsTappedOverALevelsMusicNeverClip)
{
    // Position 2's music with the four loudest effects each tapped three times a tenth of a second apart on
    // top, everything at full volume: summed as they are, they pass full scale.
    std::vector<std::pair<double, std::string>> loudest;
    for (const auto& [name, r] : *rendered) {
        if (!looped(r)) loudest.emplace_back(loudness(r.clip.samples), name);
    }
    std::partial_sort(loudest.begin(), loudest.begin() + 4, loudest.end(), std::greater<>());
    auto streamed = [](const Clip& c) {
        auto s = std::make_shared<StreamedClip>();
        s->clip = c;
        s->ready.store(c.samples.size());
        return s;
    };
    Mixer mixer(kTestRate);
    const Clip& music = rendered->at("track_game02").clip;
    mixer.play(1, streamed(music), music.samples.size(), 1, 0);
    std::vector<std::int16_t> out;
    const std::size_t tap = kTestRate / 10;
    double unlimited = 0;   // the loudest the plain sum would be
    std::vector<float> sum(music.samples.begin(), music.samples.begin() + static_cast<std::ptrdiff_t>(2 * kTestRate));
    for (int t = 0; t < 3; ++t) {
        for (int k = 0; k < 4; ++k) {
            const Clip& fx = rendered->at(loudest[static_cast<std::size_t>(k)].second).clip;
            mixer.play(10 * t + k + 2, streamed(fx), fx.samples.size(), 1, 0);
            for (std::size_t i = 0; i < fx.samples.size() && t * tap + i < sum.size(); ++i) sum[t * tap + i] += fx.samples[i];
        }
        std::vector<std::int16_t> block(2 * tap);
        mixer.render(block.data(), tap, 2);
        out.insert(out.end(), block.begin(), block.end());
    }
    std::vector<std::int16_t> rest(2 * (2 * kTestRate - 3 * tap));
    mixer.render(rest.data(), rest.size() / 2, 2);
    out.insert(out.end(), rest.begin(), rest.end());
    for (float v : sum) unlimited = std::max(unlimited, std::abs(v) / 32768.0);
    ASSERT_GT(unlimited, 1.0) << "the fixture would not clip even without headroom";
    int peak = 0;
    for (auto v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LE(peak, std::lround(kOutputCeiling * 32767) + 1) << "the sum without the limiter peaks at " << unlimited;
}

TEST_F(SoundTable, NoTwoClassesSoundAlike)
{
    // Each class against every other: band shape and loudness over time. The closest pairs are printed so
    // a new recipe can be placed well away from the rest.
    constexpr double kAlike = 0.6;
    std::vector<std::pair<double, std::string>> closest;
    for (auto a = rendered->begin(); a != rendered->end(); ++a) {
        for (auto b = std::next(a); b != rendered->end(); ++b) {
            const double d = distance(a->second.features, b->second.features);
            closest.emplace_back(d, a->first + " ~ " + b->first);
            EXPECT_GT(d, kAlike) << a->first << " and " << b->first << " sound alike";
        }
    }
    std::partial_sort(closest.begin(), closest.begin() + 5, closest.end());
    for (int i = 0; i < 5; ++i) std::printf("closest: %.2f %s\n", closest[static_cast<std::size_t>(i)].first, closest[static_cast<std::size_t>(i)].second.c_str());
}

} // namespace
