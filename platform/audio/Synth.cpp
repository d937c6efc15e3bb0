#include "platform/audio/Synth.h"

#include "platform/Assets.h"
#include "platform/SoundRecipe.h"
#include "platform/audio/Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio {
namespace {

constexpr double kRecipeTurnSeconds = 4;   // a loop made from an effect recipe turns about this often

// The RMS of the loudest window of about a tenth of a second.
double loudness(const std::vector<float>& s, double rate)
{
    const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(rate / 10));
    const std::size_t hop = std::max<std::size_t>(1, window / 2);
    double best = 0;
    for (std::size_t from = 0; from < s.size(); from += hop) {
        const std::size_t to = std::min(s.size(), from + window);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
        best = std::max(best, std::sqrt(sum / window));
        if (to == s.size()) break;
    }
    return best;
}

void level(std::vector<float>& s, double rate, double target)
{
    const double loud = loudness(s, rate);
    if (loud < 1e-9) return;
    double peak = 0;
    for (float v : s) peak = std::max(peak, static_cast<double>(std::abs(v)));
    const double gain = std::min(target / loud, kPeakLimit / peak);
    for (float& v : s) v = static_cast<float>(v * gain);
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

std::size_t samplesFor(double ms, int rate) { return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(ms * rate / 1000))); }

} // namespace

Clip synthesize(const SoundDef& sound, int rate)
{
    static const EffectRecipe kPlain{};
    const SoundRecipe* recipe = sound.recipe.get();
    const bool looped = sound.kind != SoundDef::Kind::Effect;
    const std::size_t total = samplesFor(sound.lengthMs, rate);
    const EffectRecipe& effect = recipe && recipe->hasEffect ? recipe->effect : kPlain;
    const std::uint64_t seed = hashName(sound.name) ^ (static_cast<std::uint64_t>(effect.vary) * 0x9E3779B97F4A7C15ull);
    Clip clip;
    std::vector<float> out;
    auto turns = [&](double turnSeconds) {
        clip.repeats = std::max(1, static_cast<int>(std::lround(sound.lengthMs / 1000 / turnSeconds)));
        return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(total) / clip.repeats)));
    };
    if (recipe && recipe->hasScore) {
        const Score& score = recipe->score;
        const double step = 60.0 / (score.bpm * score.div);
        if (looped) {
            const std::size_t n = turns(step * score.loopSteps());
            out.assign(n, 0.f);
            detail::renderScore(out, score, seed, rate, static_cast<double>(n) / rate / score.loopSteps(), true);
        } else {
            out.assign(total, 0.f);
            detail::renderScore(out, score, seed, rate, step, false);
        }
    } else if (looped) {
        const std::size_t n = turns(kRecipeTurnSeconds);
        const std::size_t overlap = std::min(n / 4, static_cast<std::size_t>(rate / 4));
        // Held kinds begin half a second early, so their swell from silence is not in the turn; kinds made of
        // events start with one.
        const bool held = effect.type == EffectType::Drone || effect.type == EffectType::Rain ||
                          effect.type == EffectType::Motor || effect.type == EffectType::Buzz ||
                          effect.type == EffectType::Crowd;
        const std::size_t preroll = held ? static_cast<std::size_t>(rate / 2) : 0;
        out.assign(preroll + n + overlap, 0.f);
        detail::renderEffect(out, effect, seed, rate, true);
        closeLoop(out, preroll, n);
    } else {
        out.assign(total, 0.f);
        detail::renderEffect(out, effect, seed, rate, false);
    }
    if (!looped) fadeEdges(out, rate);
    level(out, rate, looped ? kMusicLoudness : kEffectLoudness);
    clip.samples.resize(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(out[i], -1.f, 1.f) * 32767));
    }
    return clip;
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
