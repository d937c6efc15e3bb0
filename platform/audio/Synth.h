#pragma once
// The synthesiser: every sound class without an audio file is made from its recipe or score
// (platform/SoundRecipe.h). Works offline on plain sample buffers: no device, window or SDL.
#include <cstdint>
#include <vector>

namespace platform {
struct SoundDef;
struct EffectRecipe;
struct Score;
} // namespace platform

namespace platform::audio {

inline constexpr int kRate = 22050;   // the desktop front end's device rate

// One play of a class is `samples` played `repeats` times in a row: an effect is one clip of the class's
// length; a music or loop is one turn of its pattern, repeated to fill the length (the tempo is stretched
// slightly so that a whole number of turns fills it), and a turn ends where its start continues it.
struct Clip {
    std::vector<std::int16_t> samples;
    int repeats = 1;
};

// Samples at `rate`, levelled: the loudest tenth of a second of every class has the same RMS (music a little
// below effects), the peak stays under full scale. The same class always gives the same samples.
Clip synthesize(const SoundDef& sound, int rate = kRate);

// The levels synthesize() aims at, as fractions of full scale, for checks.
inline constexpr double kEffectLoudness = 0.2;
inline constexpr double kMusicLoudness = 0.16;
inline constexpr double kPeakLimit = 0.89;

// The samples as a complete mono 16-bit WAV file in memory.
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate);

namespace detail {
// Unlevelled float renders, `n` samples long, shared by synthesize() and its parts.
void renderEffect(std::vector<float>& out, const EffectRecipe& r, std::uint64_t seed, double rate, bool looping);
void renderScore(std::vector<float>& out, const Score& s, std::uint64_t seed, double rate, double secondsPerStep,
                 bool looping);
} // namespace detail

} // namespace platform::audio
