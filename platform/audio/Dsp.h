#pragma once
// Building blocks of the synthesiser: a seeded random source, oscillators, a biquad filter and the formant
// voice. Everything works on float buffers at the rate the caller names.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace platform {
enum class Instrument;
}

namespace platform::audio {

inline constexpr double kTwoPi = 2 * std::numbers::pi;

class Random {
public:
    explicit Random(std::uint64_t seed) : s_(seed ^ 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next()
    {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }   // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    float noise() { return static_cast<float>(2 * uniform() - 1); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t s_;
};

std::uint64_t hashName(std::string_view name);

inline double semis(double n) { return std::exp2(n / 12.0); }

// RBJ biquad; coefficients may be changed while it runs (state is kept).
class Biquad {
public:
    void bandpass(double f, double q, double rate) { set(f, q, rate, 0); }
    void lowpass(double f, double q, double rate) { set(f, q, rate, 1); }
    void highpass(double f, double q, double rate) { set(f, q, rate, 2); }
    float run(float x)
    {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    void set(double f, double q, double rate, int kind);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A buffer the generators add into; positions past the end are dropped, or wrapped when `wrap` is set (a
// loop whose notes ring over the seam continue at its start).
struct Mix {
    std::vector<float> data;
    bool wrap = false;
    void add(std::size_t at, float v)
    {
        if (at < data.size()) data[at] += v;
        else if (wrap && !data.empty()) data[at % data.size()] += v;
    }
};

// A voice: a glottal pulse through three formant filters, with breath noise. `f0(t)` and `vowelAt(t)` give
// pitch in Hz and a vowel position (index into `vowels`, fractional between two) for t in [0, 1] of the span.
struct VoiceSpec {
    double start = 0, seconds = 0.3;   // where and how long
    std::string_view vowels = "a";
    double f0From = 200, f0To = 200;   // linear in semitones between
    double arch = 0;                   // semitones added at the middle (an up-down contour)
    double vibratoDepth = 0.2, vibratoRate = 5.5;   // semitones, Hz
    double tremolo = 0, tremoloRate = 7;            // amplitude wobble 0..1
    double breath = 0.15;              // noise share of the source
    double formantScale = 1;           // small creatures have higher formants
    double attack = 0.03, release = 0.06;
    double gain = 1;
    double scoop = 0;                  // semitones under the contour at the start, gone after an eighth
    double jitter = 0;                 // semitones of slow random wander, as a real voice has
    double fadeTo = 1;                 // loudness at the end against the start (a phrase running out of air)
};
void addVoice(Mix& mix, double rate, const VoiceSpec& v, Random& rng);

// A band of noise: centre frequency moving from `fromHz` to `toHz` (exponentially), decaying or swelling.
struct NoiseSpec {
    double start = 0, seconds = 0.2;
    double fromHz = 1000, toHz = 1000, q = 1;
    double attack = 0.005, decay = 0;   // decay 0: held until a short release; else e-folding time in s
    double gain = 1;
    bool lowpass = false;
};
void addNoise(Mix& mix, double rate, const NoiseSpec& n, Random& rng);

// A tone: sine, triangle, square or saw-like, gliding from `fromHz` to `toHz`, with an exponential decay.
struct ToneSpec {
    double start = 0, seconds = 0.2;
    double fromHz = 440, toHz = 440;
    int shape = 0;                      // 0 sine, 1 triangle, 2 square, 3 soft saw
    double attack = 0.005, decay = 0;   // decay 0: held, else e-folding time in s
    double vibratoDepth = 0, vibratoRate = 6;   // semitones, Hz
    double gain = 1;
};
void addTone(Mix& mix, double rate, const ToneSpec& t);

// Inharmonic partials ringing down: bells, glass, metal. `ratios` multiply `hz`.
void addBell(Mix& mix, double rate, double start, double hz, double seconds, double gain,
             std::initializer_list<double> ratios = {1, 2.76, 5.4, 8.93});

// One note of a score's instrument (drums: `hz` is the letter k, s, h, o, t or c). Rings a little past
// `seconds` where the instrument does.
void addInstrumentNote(Mix& mix, double rate, Instrument inst, double start, double hz, double seconds, double gain,
                       Random& rng);

} // namespace platform::audio
