/*
 * Each call feeds mono samples to a libebur128 state of its own and reads one loudness back. One
 * path takes the sound in a single piece and asks for its gated loudness; the other pushes it
 * through in short steps and keeps the highest momentary reading. Failures and silence both come
 * back as minus infinity.
 */
#include "platform/audio/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace platform::audio {
namespace {

using Meter = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>;

Meter meter(int rate, int mode)
{
    // ebur128_destroy wants the address of the pointer, hence the lambda. A failed init gives an
    // empty Meter, so callers test it before use.
    return Meter(ebur128_init(1, static_cast<unsigned long>(rate), mode), [](ebur128_state* s) { ebur128_destroy(&s); });
}

constexpr double kSilence = -std::numeric_limits<double>::infinity();

} // namespace

double integratedLoudness(const float* samples, std::size_t n, int rate)
{
    Meter m = meter(rate, EBUR128_MODE_I);
    double lufs = kSilence;
    if (!m || ebur128_add_frames_float(m.get(), samples, n) != EBUR128_SUCCESS ||
        ebur128_loudness_global(m.get(), &lufs) != EBUR128_SUCCESS) {
        return kSilence;
    }
    return std::isfinite(lufs) ? lufs : kSilence;
}

double momentaryMaxLoudness(const float* samples, std::size_t n, int rate)
{
    Meter m = meter(rate, EBUR128_MODE_M);
    if (!m) return kSilence;
    // At 48000 Hz the window is 19200 frames and the hop 480. A sound of 4800 frames takes 10
    // steps, then 40 steps of silence.
    const auto window = static_cast<std::size_t>(rate * 0.4);
    const auto hop = std::max<std::size_t>(1, static_cast<std::size_t>(rate / 100));
    const std::vector<float> silence(hop, 0.f);
    double best = kSilence;
    // Ten-millisecond steps through the sound and one window past its end, so the window that holds all of a
    // short sound is measured too.
    for (std::size_t at = 0; at < n + window; at += hop) {
        const std::size_t k = at < n ? std::min(hop, n - at) : hop;
        ebur128_add_frames_float(m.get(), at < n ? samples + at : silence.data(), k);
        double lufs = kSilence;
        // No reading counts until a full window has gone in.
        if (at + k >= window && ebur128_loudness_momentary(m.get(), &lufs) == EBUR128_SUCCESS && std::isfinite(lufs)) {
            best = std::max(best, lufs);
        }
    }
    return best;
}

} // namespace platform::audio
