/*
 * Turns a sound's description into mono samples and can wrap samples as a WAV image in memory. A
 * hash of the name picks waveform, base pitch, glide and note pattern, so nothing is stored
 * between calls. The sound's kind then chooses between one gliding tone and a run of short notes.
 * Both fill a buffer of doubles that is faded, clamped and scaled to 16 bits at the end. A WAV
 * header only states its rate, so both functions must be given the same one.
 */
#include "platform/backend/sdl/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {
namespace {

std::uint32_t fnv1a(const std::string& s)
{
    std::uint32_t h = 2166136261u;
    // Taking bytes as unsigned keeps those above 127, as in UTF-8 names, from being sign-extended.
    // The product wraps modulo 2^32, and an empty name simply keeps the starting value.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    // Mix the bits so that names differing in one character differ in every field taken from the hash.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

double wave(int shape, double phase)   // phase in cycles
{
    // Taking off the floor lets callers add to the phase without end: 3.25 cycles becomes 0.25,
    // where the triangle is at 0 on its way up.
    const double p = phase - std::floor(phase);
    switch (shape) {
    case 0: return std::sin(2 * std::numbers::pi * p);
    case 1: return p < 0.5 ? 0.6 : -0.6;                          // soft square
    case 2: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;               // triangle
    default: return 0.7 * std::sin(2 * std::numbers::pi * p) + 0.3 * std::sin(6 * std::numbers::pi * p);
    }
}

double semitones(double base, int n) { return base * std::pow(2.0, n / 12.0); }

} // namespace

std::vector<std::int16_t> synthesizePlaceholder(const SoundDef& sound, int rate)
{
    const double sampleRate = rate;
    const std::uint32_t h = fnv1a(sound.name);
    const int shape = static_cast<int>(h & 3);
    const double base = semitones(196.0, static_cast<int>((h >> 2) % 24));   // G3 .. F#5
    const bool effect = sound.kind == SoundDef::Kind::Effect;
    const double ms = effect ? std::clamp(sound.lengthMs, 120.0, 1200.0) : std::clamp(sound.lengthMs, 2000.0, 8000.0);
    const auto n = static_cast<std::size_t>(ms * rate / 1000);
    std::vector<double> out(n, 0.0);

    if (effect) {
        // One tone gliding up, down or not at all, with a fast attack and an exponential decay.
        const double glide = static_cast<int>((h >> 7) % 3) - 1.0;   // -1, 0, +1 octave over the clip
        // The phase is summed sample by sample because the pitch changes: with a glide of +1 the
        // step is 1.41 times the first one halfway through. Multiplying the current pitch by the
        // elapsed time would give a wrong glide.
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / n;
            phase += base * std::pow(2.0, glide * t) / sampleRate;
            out[i] = wave(shape, phase) * std::exp(-3.0 * t);
        }
    } else {
        // A short phrase on a pentatonic scale: music in quarter notes, loops in a busier eighth-note
        // pattern over a bass pulse.
        static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
        const bool loop = sound.kind == SoundDef::Kind::Loop;
        const double noteMs = loop ? 125 : 250;
        const auto noteLen = static_cast<std::size_t>(noteMs * sampleRate / 1000);
        std::uint32_t pattern = h;
        for (std::size_t start = 0, k = 0; start < n; start += noteLen, ++k) {
            // Each note takes 3 bits of the pattern, so eight notes use bits 0 to 23, and a new
            // pattern is drawn for the next eight. Masking with 7 keeps the index within the eight
            // entries of the scale.
            if (k % 8 == 0) pattern = pattern * 1103515245u + 12345u;
            const int step = kScale[(pattern >> ((k % 8) * 3)) & 7];
            const double f = semitones(base, step - 12);
            double phase = 0;
            for (std::size_t i = start; i < std::min(n, start + noteLen); ++i) {
                const double t = static_cast<double>(i - start) / noteLen;
                phase += f / sampleRate;
                double v = wave(shape, phase) * (1 - t) * 0.8;
                // The bass sounds under every second note, two octaves below the base. With it the
                // sum can pass 1, which the clamp before the conversion to 16 bits catches.
                if (loop && k % 2 == 0) v += 0.4 * std::sin(2 * std::numbers::pi * (base / 4) * (i - start) / sampleRate) * (1 - t);
                out[i] = v;
            }
        }
    }

    // 5 ms fades at both ends.
    const std::size_t fade = std::min<std::size_t>(n / 2, static_cast<std::size_t>(rate / 200));
    // At 22050 Hz the fade is 110 samples long. Its first gain is 0, so the first and last samples
    // are exactly silent; the limit of n / 2 keeps the two fades from overlapping.
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / fade;
        out[i] *= g;
        out[n - 1 - i] *= g;
    }
    std::vector<std::int16_t> samples(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Full scale becomes 0.35 * 32767, about 11468, well inside 16 bits.
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(out[i], -1.0, 1.0) * 0.35 * 32767));
    }
    return samples;
}

std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate)
{
    std::vector<std::uint8_t> f;
    // Bytes are written lowest first, as WAV requires, whatever the byte order of the machine.
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto put16 = [&](std::uint16_t v) { f.push_back(static_cast<std::uint8_t>(v)); f.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(t[i])); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.reserve(44 + dataBytes);
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and length: 44 header bytes less 8 give 36.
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

} // namespace platform::sdl
