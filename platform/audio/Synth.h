#pragma once
// The synthesiser: every sound class without an audio file is made from its recipe or score
// (platform/SoundRecipe.h). Works offline on plain sample buffers: no device, window or SDL.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
struct SoundDef;
struct EffectRecipe;
struct Score;
} // namespace platform

namespace platform::audio {

inline constexpr int kRate = 22050;   // the desktop front end's device rate

// The samples of a class. An effect is `samples`, exactly one play long. A music or loop is a cycle that
// repeats for as long as it plays: a score is one turn of it at its own tempo, `tail` what its last notes ring
// on for, added over the start of every turn after the first; a loop from an effect recipe is turns fitted to
// the class's length that close on themselves. One play lasts `playFrames` (the class's `ms`) whatever the
// cycle's length.
struct Clip {
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> tail;
    std::size_t playFrames = 0;
};

// A clip being made while it may already play. Sizes and `playFrames` are set before the first sample is
// published; `ready` counts the final samples of `clip.samples` (read nothing while it is 0), and the tail is
// final when all of them are.
struct StreamedClip {
    Clip clip;
    std::atomic<std::size_t> ready{0};
    bool complete() const
    {
        const std::size_t r = ready.load(std::memory_order_acquire);
        return r > 0 && r == clip.samples.size();
    }
};

// Makes a class's clip into `out`, publishing samples as they are made: a score played by the soundfont
// streams (the first seconds are out while the rest is made); everything else appears at once. Levels:
// effects at kEffectLoudness by their loudest 0.4 s, music and loops at kMusicLoudness over the whole
// (a streamed score by its first seconds), peaks at most kPeakLimit, no DC. The same class always gives the
// same samples.
void synthesizeInto(const SoundDef& sound, int rate, StreamedClip& out);
Clip synthesize(const SoundDef& sound, int rate = kRate);
// The samples a class lasting `ms` takes at `rate` (at least one): an effect's whole clip.
std::size_t samplesFor(double ms, int rate);

// The levels synthesize() aims at (LUFS) and the peak it keeps under (fraction of full scale), for checks.
inline constexpr double kEffectLoudness = -16;
inline constexpr double kMusicLoudness = -23;
inline constexpr double kPeakLimit = 0.89;

// Whether scores are played by a soundfont at `rate` (else by the synthesiser's own instruments, with one
// warning on stderr the first time it is asked).
bool soundFontPlays(int rate);

// The samples as a complete mono 16-bit WAV file in memory.
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate);

namespace detail {
// Unlevelled float renders, `n` samples long, shared by synthesize() and its parts.
void renderEffect(std::vector<float>& out, const EffectRecipe& r, std::uint64_t seed, double rate, bool looping);
void renderScore(std::vector<float>& out, const Score& s, std::uint64_t seed, double rate, double secondsPerStep,
                 bool looping);
} // namespace detail

} // namespace platform::audio
