#include "platform/audio/Synth.h"

#include "platform/Assets.h"
#include "platform/SoundRecipe.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/SoundFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <numbers>

namespace platform::audio {
namespace {

constexpr double kRecipeTurnSeconds = 4;   // a loop made from an effect recipe turns about this often

constexpr double kLevelSeconds = 4;   // a streamed score is levelled by its loudness over this much
constexpr double kTailSeconds = 3;    // what a score's last notes may ring on for

// The gain that brings a sound to its level: an effect by its loudest 0.4 s, music and loops over the whole
// (a sound too short for that by its loudest 0.4 s too), never past kPeakLimit.
double levelGain(const float* s, std::size_t n, int rate, bool effect)
{
    double lufs = effect ? momentaryMaxLoudness(s, n, rate) : integratedLoudness(s, n, rate);
    if (!std::isfinite(lufs)) lufs = momentaryMaxLoudness(s, n, rate);
    if (!std::isfinite(lufs)) return 1;
    double peak = 1e-9;
    for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, static_cast<double>(std::abs(s[i])));
    return std::min(std::pow(10, ((effect ? kEffectLoudness : kMusicLoudness) - lufs) / 20), kPeakLimit / peak);
}

// Full scale is 1; a peak past kPeakLimit (only a streamed score, levelled before its end was made, can
// have one) is bent softly under full scale instead of cut.
std::int16_t toSample(double v)
{
    const double a = std::abs(v);
    if (a > kPeakLimit) v = std::copysign(kPeakLimit + 0.1 * std::tanh((a - kPeakLimit) / 0.1), v);
    return static_cast<std::int16_t>(std::lround(v * 32767));
}

// Takes out an offset from zero: a one-pole high-pass well under hearing.
class DcBlocker {
public:
    explicit DcBlocker(double rate) : r_(std::exp(-kTwoPi * 12 / rate)) {}
    float run(float x)
    {
        const double y = x - x1_ + r_ * y1_;
        x1_ = x;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double r_, x1_ = 0, y1_ = 0;
};

// A sound played once goes through the DC blocker; a cycle loses its mean, which keeps its seam as it is.
void removeOffset(std::vector<float>& s, bool cycle, double rate)
{
    if (cycle) {
        double mean = 0;
        for (float v : s) mean += v;
        mean /= static_cast<double>(std::max<std::size_t>(1, s.size()));
        for (float& v : s) v = static_cast<float>(v - mean);
        return;
    }
    DcBlocker dc(rate);
    for (float& v : s) v = dc.run(v);
}

// Short fades at both ends of a sound played once, so it starts and stops without a click.
void fadeEdges(std::vector<float>& s, double rate)
{
    const std::size_t in = std::min(s.size() / 2, static_cast<std::size_t>(0.003 * rate));
    const std::size_t out = std::min(s.size() / 2, static_cast<std::size_t>(0.012 * rate));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// A turn of `n` samples from a render that began `preroll` samples early (so its own start, a swell from
// silence, is not part of the turn) and ran on past it: the overrun is blended into the turn's start with an
// equal-power fade, so the turn's end flows into its start as the render flowed on.
void closeLoop(std::vector<float>& s, std::size_t preroll, std::size_t n)
{
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(preroll));
    const std::size_t overlap = s.size() - n;
    for (std::size_t i = 0; i < overlap; ++i) {
        const double a = std::numbers::pi / 2 * static_cast<double>(i) / overlap;
        s[i] = static_cast<float>(std::sin(a) * s[i] + std::cos(a) * s[n + i]);
    }
    s.resize(n);
}

std::shared_ptr<SoundFont> soundFont(int rate)
{
    std::string problem;
    auto font = SoundFont::shared(rate, problem);
    static std::once_flag warned;
    if (!font) {
        std::call_once(warned, [&] { std::fprintf(stderr, "gnorp: %s; the music is played by the built-in synthesiser\n", problem.c_str()); });
    }
    return font;
}

// A looped score through the soundfont, published as it is made: levelled by its first seconds, so it can
// start playing long before its end is made.
void streamScore(SoundFont& font, const Score& score, std::uint64_t seed, int rate, StreamedClip& out)
{
    Clip& clip = out.clip;
    const std::size_t cycle = clip.samples.size();
    const std::size_t levelFrames = std::min(cycle, static_cast<std::size_t>(kLevelSeconds * rate));
    std::vector<float> head;
    head.reserve(levelFrames);
    double gain = 0;
    std::size_t written = 0;
    DcBlocker dc(rate);
    auto put = [&](const float* x, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i, ++written) {
            const std::int16_t v = toSample(dc.run(x[i]) * gain);
            if (written < cycle) clip.samples[written] = v;
            else if (written - cycle < clip.tail.size()) clip.tail[written - cycle] = v;
        }
        // The cycle's last sample waits for the tail: a complete cycle says its tail is made.
        out.ready.store(std::min(written, cycle - 1), std::memory_order_release);
    };
    font.render(score, seed, cycle, clip.tail.size(), [&](const float* x, std::size_t n) {
        if (gain > 0) return put(x, n);
        head.insert(head.end(), x, x + n);
        if (head.size() < levelFrames) return;
        gain = levelGain(head.data(), levelFrames, rate, false);
        put(head.data(), head.size());
    });
    if (gain == 0) put(head.data(), head.size());   // a score that never reached its level window
    out.ready.store(cycle, std::memory_order_release);
}

void publish(StreamedClip& out, const std::vector<float>& s, double gain)
{
    out.clip.samples.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out.clip.samples[i] = toSample(s[i] * gain);
    out.ready.store(out.clip.samples.size(), std::memory_order_release);
}

} // namespace

bool soundFontPlays(int rate) { return soundFont(rate) != nullptr; }

std::size_t samplesFor(double ms, int rate) { return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(ms * rate / 1000))); }

void synthesizeInto(const SoundDef& sound, int rate, StreamedClip& out)
{
    static const EffectRecipe kPlain{};
    const SoundRecipe* recipe = sound.recipe.get();
    const bool looped = sound.kind != SoundDef::Kind::Effect;
    const std::size_t total = samplesFor(sound.lengthMs, rate);
    const EffectRecipe& effect = recipe && recipe->hasEffect ? recipe->effect : kPlain;
    const std::uint64_t seed = hashName(sound.name) ^ (static_cast<std::uint64_t>(effect.vary) * 0x9E3779B97F4A7C15ull);
    out.clip.playFrames = total;
    std::vector<float> s;
    if (recipe && recipe->hasScore) {
        const Score& score = recipe->score;
        const auto font = soundFont(rate);
        if (looped && font) {
            out.clip.samples.resize(scoreFrames(score, rate));
            out.clip.tail.resize(std::min(out.clip.samples.size(), static_cast<std::size_t>(kTailSeconds * rate)));
            return streamScore(*font, score, seed, rate, out);
        }
        // Played once, a score is cut at the class's length; without the soundfont, a looped one wraps what
        // rings past its end onto its start.
        s.assign(looped ? scoreFrames(score, rate) : total, 0.f);
        if (font) {
            std::size_t at = 0;
            font->render(score, seed, s.size(), 0, [&](const float* x, std::size_t n) {
                std::copy(x, x + n, s.begin() + static_cast<std::ptrdiff_t>(at));
                at += n;
            });
        } else {
            detail::renderScore(s, score, seed, rate, 60.0 / (score.bpm * score.div), looped);
        }
    } else if (looped) {
        // Turns of about kRecipeTurnSeconds, as many as fill the class's length exactly.
        const std::size_t turns = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(sound.lengthMs / 1000 / kRecipeTurnSeconds)));
        const std::size_t n = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(total) / turns)));
        const std::size_t overlap = std::min(n / 4, static_cast<std::size_t>(rate / 4));
        // Held kinds begin half a second early, so their swell from silence is not in the turn; kinds made of
        // events start with one.
        const bool held = effect.type == EffectType::Drone || effect.type == EffectType::Rain ||
                          effect.type == EffectType::Motor || effect.type == EffectType::Buzz ||
                          effect.type == EffectType::Crowd;
        const std::size_t preroll = held ? static_cast<std::size_t>(rate / 2) : 0;
        s.assign(preroll + n + overlap, 0.f);
        detail::renderEffect(s, effect, seed, rate, true);
        closeLoop(s, preroll, n);
    } else {
        s.assign(total, 0.f);
        detail::renderEffect(s, effect, seed, rate, false);
    }
    removeOffset(s, looped, rate);
    if (!looped) fadeEdges(s, rate);
    publish(out, s, levelGain(s.data(), s.size(), rate, !looped));
}

Clip synthesize(const SoundDef& sound, int rate)
{
    StreamedClip out;
    synthesizeInto(sound, rate, out);
    return std::move(out.clip);
}

std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate)
{
    std::vector<std::uint8_t> f;
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto put16 = [&](std::uint16_t v) { f.push_back(static_cast<std::uint8_t>(v)); f.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(t[i])); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.reserve(44 + dataBytes);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);                                    // PCM
    put16(1);                                    // mono
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * 2)); // bytes per second
    put16(2);                                    // block align
    put16(16);                                   // bits per sample
    tag("data");
    put32(dataBytes);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return f;
}

} // namespace platform::audio
