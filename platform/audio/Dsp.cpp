#include "platform/audio/Dsp.h"

#include <algorithm>
#include <array>

namespace platform::audio {
namespace {

constexpr std::size_t kControlEvery = 32;   // samples between updates of pitch, envelope and moving filters

// Formants (Hz) of the five vowels, and the bandwidths used for all.
struct Formants {
    double f1, f2, f3;
};
Formants vowelFormants(char v)
{
    switch (v) {
    case 'e': return {420, 1900, 2600};
    case 'i': return {300, 2250, 3000};
    case 'o': return {480, 850, 2600};
    case 'u': return {330, 720, 2400};
    default: return {780, 1200, 2700};   // a
    }
}

// The envelope of a span: a rise over `attack`, then an exponential decay (e-folding time `decay`) or a hold
// ending in `release`.
double envelope(double t, double seconds, double attack, double decay, double release)
{
    double g = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0) g *= std::exp(-std::max(0.0, t - attack) / decay);
    const double left = seconds - t;
    if (release > 0 && left < release) g *= std::max(0.0, left / release);
    return g;
}

// What a jump of 2 at phase 0 leaves after it is smoothed over one sample (polyBLEP): subtracted from a
// falling edge, added to a rising one, so a voice or a square does not alias into hiss and false notes.
double blep(double p, double dt)
{
    if (p < dt) {
        const double x = p / dt;
        return x + x - x * x - 1;
    }
    if (p > 1 - dt) {
        const double x = (p - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

double blepSaw(double p, double dt) { return 2 * p - 1 - blep(p, dt); }

double blepSquare(double p, double dt)
{
    const double half = p < 0.5 ? p + 0.5 : p - 0.5;
    return (p < 0.5 ? 1.0 : -1.0) + blep(p, dt) - blep(half, dt);
}

std::size_t samplesOf(double seconds, double rate) { return static_cast<std::size_t>(std::max(0.0, seconds * rate)); }

// Samples of a span, cut where a decay has fallen below -60 dB (nothing of it is heard after that).
std::size_t audibleSamples(double seconds, double attack, double decay, double rate)
{
    return samplesOf(decay > 0 ? std::min(seconds, attack + 6.9 * decay) : seconds, rate);
}

// sin(2 pi p) for p in [0, 1), to about 1e-6, without the library call (most of the synthesiser's time).
double sinCycles(double p)
{
    double x = p < 0.5 ? p : p - 1.0;
    if (x > 0.25) x = 0.5 - x;
    else if (x < -0.25) x = -0.5 - x;
    const double y = x * kTwoPi, y2 = y * y;
    return y * (1 - y2 / 6 * (1 - y2 / 20 * (1 - y2 / 42 * (1 - y2 / 72 * (1 - y2 / 110)))));
}

// Runs `body(i, g)` for every sample i < n, with the slowly moving values (pitch, envelope) worked out by
// `control(i)` every kControlEvery samples and the gain it returns ramped linearly in between.
template <class Control, class Body>
void inBlocks(std::size_t n, Control&& control, Body&& body)
{
    double g0 = n ? control(std::size_t{0}) : 0;
    for (std::size_t from = 0; from < n; from += kControlEvery) {
        const std::size_t to = std::min(n, from + kControlEvery);
        const double g1 = control(to);
        const double step = (g1 - g0) / static_cast<double>(to - from);
        double g = g0;
        for (std::size_t i = from; i < to; ++i, g += step) body(i, g);
        g0 = g1;
    }
}

} // namespace

std::uint64_t hashName(std::string_view name)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

void Biquad::set(double f, double q, double rate, int kind)
{
    f = std::clamp(f, 20.0, 0.45 * rate);
    const double w = kTwoPi * f / rate;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2 * std::max(q, 0.1));
    double b0, b1, b2;
    if (kind == 0) {
        b0 = alpha, b1 = 0, b2 = -alpha;
    } else if (kind == 1) {
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
    } else {
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

void addVoice(Mix& mix, double rate, const VoiceSpec& v, Random& rng)
{
    const std::size_t n = samplesOf(v.seconds, rate);
    const auto at = static_cast<std::size_t>(std::max(0.0, v.start * rate));
    const std::string_view vowels = v.vowels.empty() ? std::string_view("a") : v.vowels;
    std::array<Biquad, 3> formant;
    const std::array<double, 3> gains = {1.0, 0.7, 0.35};
    const std::array<double, 3> widths = {90, 110, 160};
    double phase = rng.uniform();
    const double from = std::log2(v.f0From), to = std::log2(v.f0To);
    double dt = 0, wander = 0;
    auto control = [&](std::size_t i) {
        const double t = static_cast<double>(i) / rate;
        const double u = n > 1 ? std::min(1.0, static_cast<double>(i) / (n - 1)) : 0;
        const double pos = u * (vowels.size() - 1);
        const auto k = std::min(static_cast<std::size_t>(pos), vowels.size() - 1);
        const Formants a = vowelFormants(vowels[k]);
        const Formants b = vowelFormants(vowels[std::min(k + 1, vowels.size() - 1)]);
        const double w = pos - k;
        const std::array<double, 3> f = {a.f1 + (b.f1 - a.f1) * w, a.f2 + (b.f2 - a.f2) * w, a.f3 + (b.f3 - a.f3) * w};
        for (int j = 0; j < 3; ++j) formant[j].bandpass(f[j] * v.formantScale, f[j] * v.formantScale / widths[j], rate);
        wander = 0.85 * wander + 0.15 * rng.range(-1, 1) * v.jitter * 2.5;
        const double scooped = u < 0.125 ? v.scoop * (1 - u / 0.125) * (1 - u / 0.125) : 0;
        const double semisNow = v.arch * std::sin(std::numbers::pi * u) + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) -
                                scooped + wander;
        dt = std::min(0.5, std::exp2(from + (to - from) * u) * semis(semisNow) / rate);
        double g = envelope(t, v.seconds, v.attack, 0, v.release) * v.gain * (1 - (1 - v.fadeTo) * u);
        if (v.tremolo > 0) g *= 1 - v.tremolo * 0.5 * (1 + std::sin(kTwoPi * v.tremoloRate * t));
        return g;
    };
    double blockDt = 0;
    inBlocks(n, control, [&](std::size_t i, double g) {
        if (i % kControlEvery == 0) blockDt = dt;   // the pitch of the block just worked out
        phase += blockDt;
        if (phase >= 1) phase -= 1;   // a step is at most half a cycle
        const double source = (1 - v.breath) * blepSaw(phase, blockDt) + v.breath * 1.5 * rng.noise();
        double y = 0;
        for (int j = 0; j < 3; ++j) y += gains[j] * formant[j].run(static_cast<float>(source));
        mix.add(at + i, static_cast<float>(y * g * 2.5));
    });
}

void addNoise(Mix& mix, double rate, const NoiseSpec& s, Random& rng)
{
    const std::size_t n = audibleSamples(s.seconds, s.attack, s.decay, rate);
    const double span = std::max(1.0, s.seconds * rate - 1);   // a glide takes the whole span, heard or not
    const auto at = static_cast<std::size_t>(std::max(0.0, s.start * rate));
    Biquad f;
    const double from = std::log2(s.fromHz), to = std::log2(s.toHz);
    const double release = std::min(0.02, s.seconds / 4);
    auto control = [&](std::size_t i) {
        const double hz = std::exp2(from + (to - from) * std::min(1.0, static_cast<double>(i) / span));
        if (s.lowpass) f.lowpass(hz, s.q, rate);
        else f.bandpass(hz, s.q, rate);
        return envelope(static_cast<double>(i) / rate, s.seconds, s.attack, s.decay, release) * s.gain;
    };
    inBlocks(n, control, [&](std::size_t i, double g) { mix.add(at + i, static_cast<float>(f.run(rng.noise()) * g)); });
}

void addTone(Mix& mix, double rate, const ToneSpec& s)
{
    const std::size_t n = audibleSamples(s.seconds, s.attack, s.decay, rate);
    const double span = std::max(1.0, s.seconds * rate - 1);   // a glide takes the whole span, heard or not
    const auto at = static_cast<std::size_t>(std::max(0.0, s.start * rate));
    const double from = std::log2(s.fromHz), to = std::log2(s.toHz);
    const double release = std::min(0.015, s.seconds / 4);
    double phase = 0, dt = 0, blockDt = 0;
    auto control = [&](std::size_t i) {
        const double t = static_cast<double>(i) / rate;
        double hz = std::exp2(from + (to - from) * std::min(1.0, static_cast<double>(i) / span));
        if (s.vibratoDepth > 0) hz *= semis(s.vibratoDepth * std::sin(kTwoPi * s.vibratoRate * t));
        dt = std::min(0.5, hz / rate);
        return envelope(t, s.seconds, s.attack, s.decay, release) * s.gain;
    };
    inBlocks(n, control, [&](std::size_t i, double g) {
        if (i % kControlEvery == 0) blockDt = dt;
        phase += blockDt;
        if (phase >= 1) phase -= 1;   // a step is at most half a cycle
        double w;
        switch (s.shape) {
        case 1: w = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
        case 2: w = 0.7 * blepSquare(phase, blockDt); break;
        case 3: w = 0.6 * blepSaw(phase, blockDt); break;
        default: w = sinCycles(phase); break;
        }
        mix.add(at + i, static_cast<float>(w * g));
    });
}

void addBell(Mix& mix, double rate, double start, double hz, double seconds, double gain,
             std::initializer_list<double> ratios)
{
    double k = 0;
    for (double r : ratios) {
        if (hz * r < 0.45 * rate) {
            addTone(mix, rate, {.start = start, .seconds = seconds, .fromHz = hz * r, .toHz = hz * r, .attack = 0.002,
                                .decay = seconds / (2.5 + 1.5 * k), .gain = gain / (1 + k)});
        }
        k += 1;
    }
}

} // namespace platform::audio
