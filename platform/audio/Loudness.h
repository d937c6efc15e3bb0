#pragma once
// Loudness as EBU R128 measures it (libebur128), in LUFS, of mono float samples at full scale 1.
#include <cstddef>

namespace platform::audio {

// The gated loudness of the whole signal (music, loops). -inf for silence or less than 0.4 s of sound.
double integratedLoudness(const float* samples, std::size_t n, int rate);

// The loudest 0.4 s window (momentary loudness), the signal padded with silence to at least one window: what
// a short effect sounds like against the rest.
double momentaryMaxLoudness(const float* samples, std::size_t n, int rate);

} // namespace platform::audio
