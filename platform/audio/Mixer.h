#pragma once
// The mix of every playing channel, made in floating point: each channel's clip at its volume and pan, the
// sum taken down by a fixed headroom (room for several loud sounds at once) and through a look-ahead peak
// limiter, so what reaches the device never passes kOutputCeiling. Channels are started and changed from
// the game's thread; render() runs on the audio device's.
#include "platform/audio/Synth.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace platform::audio {

inline constexpr double kHeadroom = 0.5;          // -6 dB for everything together
inline constexpr double kOutputCeiling = 0.891;   // -1 dBFS

// A peak limiter for stereo frames: looks `kLookahead` frames ahead and lowers the gain smoothly before a
// peak that would pass the ceiling, letting it back up over about a tenth of a second.
class Limiter {
public:
    static constexpr std::size_t kLookahead = 64;
    explicit Limiter(int rate);
    // Takes a frame in, gives the frame from kLookahead frames ago out, limited.
    void run(float& left, float& right);
    bool idle() const { return quietFor_ >= kLookahead && gain_ >= 1; }

private:
    double ceilingGain(double peak) const { return peak > kOutputCeiling ? kOutputCeiling / peak : 1.0; }
    std::array<float, 2 * kLookahead> delay_{};
    std::array<double, kLookahead> wanted_{};   // the gain each frame in the window needs
    std::array<double, kLookahead> held_{};     // the window's least gain, as it was at each frame
    double heldSum_ = kLookahead;
    std::size_t at_ = 0, quietFor_ = kLookahead;
    double gain_ = 1, release_;
};

class Mixer {
public:
    explicit Mixer(int rate) : limiter_(rate) {}

    // Plays `clip` on channel `id` for `frames` frames (a cycle repeats to fill them). A clip still being made
    // plays as its samples arrive.
    void play(int id, std::shared_ptr<const StreamedClip> clip, std::size_t frames, double volume, double pan);
    void stop(int id);
    void setVolume(int id, double volume, double pan);
    bool playing(int id) const;
    std::size_t channels() const;

    // Mixes the next `frames` frames into `out`: `outChannels` interleaved 16-bit samples a frame (left and
    // right first, any others silent; one: both sides together).
    void render(std::int16_t* out, std::size_t frames, int outChannels);

private:
    struct Voice {
        std::shared_ptr<const StreamedClip> clip;
        std::size_t left = 0;      // frames still to play
        std::size_t at = 0;        // position in the cycle
        bool wrapped = false;      // past the first turn: the tail rings over the start
        double gainL = 0, gainR = 0, wantL = 0, wantR = 0;
    };
    static void gainsOf(double volume, double pan, double& l, double& r);

    mutable std::mutex mutex_;
    std::map<int, Voice> voices_;
    Limiter limiter_;
};

} // namespace platform::audio
