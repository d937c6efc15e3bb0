#pragma once
// Placeholder sounds for classes without an audio file: short synthesised clips, different for every class
// name (pitch, timbre and pattern come from a hash of the name), with music and loops longer than effects.
#include "platform/Assets.h"

#include <cstdint>
#include <vector>

namespace platform::sdl {

inline constexpr int kSynthRate = 22050;

// Mono 16-bit samples at `rate` (the audio device's, so nothing has to resample them). Effects last their described length (between 0.12 and 1.2 s); music
// and loops at least 2 s (at most 8 s), so a repeated loop is not a buzz. The same class always gives the
// same samples. Starts and ends at silence so loops do not click.
std::vector<std::int16_t> synthesizePlaceholder(const SoundDef& sound, int rate = kSynthRate);

// The samples as a complete WAV file in memory (what SDL_mixer loads).
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate = kSynthRate);

} // namespace platform::sdl
