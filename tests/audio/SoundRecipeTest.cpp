// Recipes and scores as the asset loader reads them (a bad one stops the load naming file, sound and field),
// and what the synthesiser makes of small ones.
#include "platform/Assets.h"
#include "platform/Errors.h"
#include "platform/SoundRecipe.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/Synth.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace platform;
using namespace platform::audio;
namespace fs = std::filesystem;

namespace {

class SoundRecipeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir / "library.json") << R"({"format":"gnorp-assets","version":1,"languages":["en"]})";
    }

    AssetLibrary load(const std::string& sounds)
    {
        std::ofstream(dir / "sounds.json") << R"({"format":"gnorp-assets","version":1,"sounds":{)" + sounds + "}}";
        return AssetLibrary::loadDirectory(dir);
    }
    SoundDef def(const std::string& body, const char* name = "x")
    {
        const AssetLibrary lib = load("\"" + std::string(name) + "\":" + body);
        return *lib.sound(name);
    }

    test_files::TempDir tmp_{"recipes"};
    const fs::path dir = tmp_.path();
};

TEST_F(SoundRecipeTest, BadRecipesStopTheLoadNamingFileSoundAndField)
{
    struct Case {
        const char* body;
        std::vector<const char*> fragments;
    };
    const std::vector<Case> cases{
        {R"({"recipe":{"pitch":2}})", {"\"recipe.type\"", "missing"}},
        {R"({"recipe":{"type":"yodel"}})", {"\"recipe.type\"", "yodel", "laugh"}},
        {R"({"recipe":{"type":"laugh","pitch":0}})", {"\"recipe.pitch\"", "0.05"}},
        {R"({"recipe":{"type":"laugh","pitch":"high"}})", {"\"recipe.pitch\"", "expected a number"}},
        {R"({"recipe":{"type":"laugh","count":2.5}})", {"\"recipe.count\"", "integer"}},
        {R"({"recipe":{"type":"voice","vowels":"axe"}})", {"\"recipe.vowels\"", "'x'"}},
        {R"({"recipe":{"type":"laugh","who":"robot"}})", {"\"recipe.who\"", "robot", "gnorp, woman, man, child"}},
        {R"({"recipe":{"type":"jingle","notes":[0,99]}})", {"\"recipe.notes[1]\""}},
        {R"({"recipe":{"type":"jingle","notes":[]}})", {"\"recipe.notes\""}},
        {R"({"recipe":{"type":"pop","fill":0}})", {"\"recipe.fill\""}},
        {R"({"recipe":{"type":"pop","pich":2}})", {"\"recipe.pich\"", "unknown key"}},
        {R"({"recipe":{"type":"pop"},"music":{"parts":[{"inst":"bass","notes":"0"}]}})", {"\"music\"", "not both"}},
        {R"({"kind":"music","music":{"bpm":5,"parts":[{"inst":"bass","notes":"0"}]}})", {"\"music.bpm\""}},
        {R"({"kind":"music","music":{"key":"H","parts":[{"inst":"bass","notes":"0"}]}})", {"\"music.key\"", "H"}},
        {R"({"kind":"music","music":{"scale":"lydian","parts":[{"inst":"bass","notes":"0"}]}})", {"\"music.scale\"", "lydian"}},
        {R"({"kind":"music","music":{"parts":[]}})", {"\"music.parts\""}},
        {R"({"kind":"music","music":{"parts":[{"inst":"kazoo","notes":"0"}]}})", {"\"music.parts[0].inst\"", "kazoo"}},
        {R"({"kind":"music","music":{"parts":[{"inst":"bass","notes":"0 x 2"}]}})",
         {"\"music.parts[0].notes\": step 2 \"x\"", "scale degree"}},
        {R"({"kind":"music","music":{"parts":[{"inst":"bass","notes":"- 0"}]}})", {"\"music.parts[0].notes\"", "hold"}},
        {R"({"kind":"music","music":{"parts":[{"inst":"bass","gm":128,"notes":"0"}]}})", {"\"music.parts[0].gm\"", "0 to 127"}},
        {R"({"kind":"music","music":{"parts":[{"inst":"drums","notes":"k q"}]}})", {"\"music.parts[0].notes\": step 2 \"q\"", "drum"}},
        {R"({"kind":"music","music":{"parts":[{"inst":"bass","notes":"0 1 2 3"},{"inst":"lead","notes":"0 1 2"}]}})",
         {"\"music.parts[1].notes\"", "3 steps do not divide", "4 steps"}},
        {R"({"kind":"music","music":{"parts":[{"inst":"bass","notes":"   "}]}})", {"\"music.parts[0].notes\"", "no steps"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            load(std::string("\"s09_sad\":") + c.body);
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("sounds.json: sound \"s09_sad\", field "), std::string::npos) << what;
            for (const char* f : c.fragments) EXPECT_NE(what.find(f), std::string::npos) << "missing \"" << f << "\" in: " << what;
        }
    }
}

TEST_F(SoundRecipeTest, ScoresReadDegreesChordsHoldsAndDrums)
{
    const SoundDef d = def(R"({"kind":"music","ms":4000,"music":{"bpm":120,"key":"D","scale":"minor","div":4,"parts":[
        {"inst":"pad","octave":3,"vol":0.5,"notes":"0+2+4 - - . -3 . 9 ."},
        {"inst":"drums","notes":"k+h . s ."}]}})");
    ASSERT_TRUE(d.recipe && d.recipe->hasScore);
    const Score& s = d.recipe->score;
    EXPECT_EQ(s.key, 2);
    EXPECT_EQ(s.div, 4);
    EXPECT_EQ(s.scale, (std::vector<int>{0, 2, 3, 5, 7, 8, 10}));
    EXPECT_EQ(s.loopSteps(), 8);
    ASSERT_EQ(s.parts.size(), 2u);
    EXPECT_EQ(s.parts[0].instrument, Instrument::Pad);
    EXPECT_EQ(s.parts[0].steps[0].degrees, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(s.parts[0].steps[1].kind, ScoreStep::Kind::Hold);
    EXPECT_EQ(s.parts[0].steps[3].kind, ScoreStep::Kind::Rest);
    EXPECT_EQ(s.parts[0].steps[4].degrees, (std::vector<int>{-3}));
    EXPECT_EQ(s.parts[1].steps[0].degrees, (std::vector<int>{'k', 'h'}));
    EXPECT_EQ(s.parts[1].instrument, Instrument::Drums);
}

// The loudest tenth of a second of `from` .. `to` (in samples).
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768;
}

TEST_F(SoundRecipeTest, ALoopedScoreIsOneTurnAtItsOwnTempoAndItsLastNoteRingsOnAtTheStart)
{
    // One turn is 8 steps at 120 beats a minute, 2 steps a beat: 2 s, whatever the class's length; one play
    // of the class lasts its 7 s, the turn repeating.
    const SoundDef d = def(R"({"kind":"loop","ms":7000,"music":{"bpm":120,"parts":[
        {"inst":"strings","notes":". . . . . . . 0"}]}})");
    const Clip clip = synthesize(d, 8000);
    EXPECT_EQ(clip.playFrames, 7000u * 8);
    ASSERT_EQ(clip.samples.size(), 2u * 8000);
    // Nothing starts in the first seven steps: what sounds there on a repeat is the last step's note, carried
    // over the seam from the turn before (in the tail the player adds, or wrapped into the samples).
    std::vector<std::int16_t> repeat = clip.samples;
    for (std::size_t i = 0; i < clip.tail.size(); ++i) repeat[i] = static_cast<std::int16_t>(repeat[i] + clip.tail[i]);
    EXPECT_GT(rms(repeat, 0, 400), 0.02);
    EXPECT_LT(rms(repeat, 8000 * 3 / 2, 8000 * 7 / 4), 0.01) << "the carried note should have ended by the turn's last steps";
}

TEST_F(SoundRecipeTest, ALoopMadeFromAnEffectRecipeClosesOnItself)
{
    const SoundDef d = def(R"({"kind":"loop","ms":3000,"recipe":{"type":"drone","pitch":0.8}})");
    const Clip clip = synthesize(d, 8000);
    ASSERT_EQ(clip.samples.size(), 24000u);
    ASSERT_EQ(clip.playFrames, 24000u);
    // A held drone has no silence anywhere, the seam included.
    EXPECT_GT(rms(clip.samples, 0, 200), 0.05);
    EXPECT_GT(rms(clip.samples, 23800, 24000), 0.05);
    EXPECT_LT(std::abs(clip.samples.front() - clip.samples.back()), 2000);
}

TEST_F(SoundRecipeTest, EveryClassIsMadeAlikeEachTimeAndTwoClassesOfOneRecipeDiffer)
{
    const AssetLibrary lib = load(R"("a":{"ms":600,"recipe":{"type":"laugh"}},"b":{"ms":600,"recipe":{"type":"laugh"}},
                                     "c":{"ms":600,"recipe":{"type":"laugh","vary":1}})");
    const auto a = synthesize(*lib.sound("a"), 8000).samples;
    EXPECT_EQ(a, synthesize(*lib.sound("a"), 8000).samples);
    EXPECT_NE(a, synthesize(*lib.sound("b"), 8000).samples);
    // `vary` gives another take of the same class's recipe.
    SoundDef c = *lib.sound("c");
    c.name = "a";
    EXPECT_NE(a, synthesize(c, 8000).samples);
}

TEST_F(SoundRecipeTest, ALiftHumsSteadilyWithItsCableWhineWhereAFartFlutters)
{
    // Both sit low; what tells them apart is that the lift's hum holds still and eases in and out, with the
    // cable's whine high above it, while the fart's buzz flutters and has nothing up there.
    constexpr int kRate = 8000;
    constexpr std::size_t kFrame = kRate / 100;
    struct Heard {
        double flutter;      // the loudest to the quietest hundredth of a second over the middle half
        double edges;        // the first and last hundredth of a second, the louder, against the middle's
        double whine;        // share of the energy around 2.1 kHz
    };
    auto hear = [&](const std::string& body) {
        const auto s = synthesize(def(body), kRate).samples;
        const std::size_t n = s.size();
        double lo = 1, hi = 0;
        for (std::size_t from = n / 4; from + kFrame <= 3 * n / 4; from += kFrame) {
            const double e = rms(s, from, from + kFrame);
            lo = std::min(lo, e);
            hi = std::max(hi, e);
        }
        const double middle = rms(s, n / 4, 3 * n / 4);
        Biquad band;
        band.bandpass(2100, 3, kRate);
        double in = 0, all = 0;
        for (auto v : s) {
            const double x = v / 32768.0;
            const double y = band.run(static_cast<float>(x));
            in += y * y;
            all += x * x;
        }
        return Heard{hi / std::max(lo, 1e-6), std::max(rms(s, 0, kFrame), rms(s, n - kFrame, n)) / middle, in / all};
    };
    const Heard lift = hear(R"({"ms":1000,"recipe":{"type":"lift","pitch":1.4}})");
    const Heard fart = hear(R"({"ms":1000,"recipe":{"type":"fart","pitch":1.0}})");
    EXPECT_LT(lift.flutter, 1.5);
    EXPECT_GT(fart.flutter, 2.0);
    EXPECT_LT(lift.edges, 0.1) << "the lift should start and stop softly";
    EXPECT_GT(lift.whine, 0.015);
    EXPECT_LT(fart.whine, 0.005);
}

TEST_F(SoundRecipeTest, WithoutASoundfontTheScoresArePlayedByTheBuiltInInstrumentsWithAWarning)
{
    // The soundfont is looked for once per rate; this rate is asked for nowhere else.
    constexpr int kFallbackRate = 12000;
    ::setenv("GNORP_SOUNDFONT", "/no/such/soundfont.sf2", 1);
    ::testing::internal::CaptureStderr();
    const Clip clip = synthesize(def(R"({"kind":"music","ms":4000,"music":{"bpm":120,"parts":[
        {"inst":"piano","notes":"0 2 4 7"},{"inst":"drums","notes":"k h s h"}]}})"), kFallbackRate);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::unsetenv("GNORP_SOUNDFONT");
    EXPECT_FALSE(soundFontPlays(kFallbackRate));
    EXPECT_NE(err.find("/no/such/soundfont.sf2"), std::string::npos) << err;
    EXPECT_NE(err.find("built-in synthesiser"), std::string::npos) << err;
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(kFallbackRate));   // four steps at 120 beats a minute
    EXPECT_GT(rms(clip.samples, 0, clip.samples.size()), 0.02) << "silent";
}

// Renders the class, keeps it in the cache and expects the very same clip back from it.
void expectKeptWhole(const ClipCache& cache, const SoundDef& d)
{
    ASSERT_TRUE(cache.keeps(d));
    const Clip made = synthesize(d, 8000);
    cache.store(d, made);
    StreamedClip back;
    ASSERT_TRUE(cache.load(d, back));
    EXPECT_TRUE(back.complete());
    EXPECT_EQ(back.clip.samples, made.samples);
    EXPECT_EQ(back.clip.tail, made.tail);
    EXPECT_EQ(back.clip.playFrames, made.playFrames);
}

TEST_F(SoundRecipeTest, ARenderedScoreComesBackFromTheCacheOnlyForTheSameScore)
{
    if (!soundFontPlays(8000)) GTEST_SKIP() << "no soundfont: nothing is cached";
    const SoundDef d = def(R"({"kind":"music","ms":3000,"music":{"bpm":120,"parts":[{"inst":"piano","notes":"0 2 4 7"}]}})");
    const ClipCache cache(dir / "cache", 8000);
    expectKeptWhole(cache, d);
    // Another score under the same name, a file cut short, a file of another rate: made again.
    StreamedClip other;
    EXPECT_FALSE(cache.load(def(R"({"kind":"music","ms":3000,"music":{"bpm":120,"parts":[{"inst":"piano","notes":"0 2 4 8"}]}})"), other));
    EXPECT_FALSE(ClipCache(dir / "cache", 11025).load(d, other));
    const auto file = dir / "cache" / "sounds-8000" / "x.pcm";
    ASSERT_TRUE(fs::exists(file));
    fs::resize_file(file, fs::file_size(file) - 2);
    EXPECT_FALSE(cache.load(d, other));
    EXPECT_FALSE(ClipCache({}, 8000).keeps(d)) << "no directory, no cache";
}

// An effect played from a score is cut at its class's length: kept, it comes back only at that length.
TEST_F(SoundRecipeTest, ARenderedEffectComesBackFromTheCacheOnlyAtItsLength)
{
    if (!soundFontPlays(8000)) GTEST_SKIP() << "no soundfont: nothing is cached";
    auto effect = [&](int ms) {
        return def(R"({"kind":"effect","ms":)" + std::to_string(ms) +
                   R"(,"music":{"bpm":120,"parts":[{"inst":"piano","notes":"0 4 7 -"}]}})");
    };
    const ClipCache cache(dir / "cache", 8000);
    expectKeptWhole(cache, effect(700));
    StreamedClip other;
    EXPECT_FALSE(cache.load(effect(900), other)) << "another length is made again";
}

TEST(Oscillators, ASquareToneKeepsItsEnergyOnItsHarmonics)
{
    // 700 Hz at 8 kHz: the harmonics above 4 kHz that a plain square has fold back between the real ones
    // (4900 Hz to 3100, 6300 to 1700, ...), where nothing of the tone belongs.
    constexpr double kRateHz = 8000, kHz = 700;
    Mix m;
    m.data.assign(static_cast<std::size_t>(kRateHz / 2), 0.f);
    addTone(m, kRateHz, {.seconds = 0.5, .fromHz = kHz, .toHz = kHz, .shape = 2, .attack = 0.01});
    double on = 0, off = 0;
    const std::size_t from = m.data.size() / 8, to = m.data.size() - from;
    for (double f = 50; f < kRateHz / 2 - 50; f += 10) {
        std::complex<double> sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i - from) / static_cast<double>(to - from));
            sum += hann * m.data[i] * std::polar(1.0, -kTwoPi * f * static_cast<double>(i) / kRateHz);
        }
        const double k = f / kHz;
        (std::abs(k - std::round(k)) * kHz < 30 ? on : off) += std::norm(sum);
    }
    EXPECT_LT(10 * std::log10(off / on), -25) << "aliased partials";
}

TEST(Wav, HeaderDescribesTheSamples)
{
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767};
    const auto wav = wavFile(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    auto le32 = [&](std::size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24; };
    EXPECT_EQ(le32(4), 44 + 8 - 8);
    EXPECT_EQ(le32(24), 22050);
    EXPECT_EQ(le32(40), 8);
    EXPECT_EQ(wav[44 + 2], 0xE8);   // 1000 little-endian
    EXPECT_EQ(wav[44 + 3], 0x03);
}

} // namespace
