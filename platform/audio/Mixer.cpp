/*
 * Turns the playing voices into 16-bit device frames. The control calls only edit the voice map,
 * and render() walks it in chunks: it sums the voices into a stereo float buffer, passes each
 * frame through the limiter and converts it. One mutex guards the map, and render() holds it for
 * the whole call, so a control call takes effect between renders.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

// The share of the remaining gap the gain recovers each frame: about 0.00021 at 48000 Hz, so 4800
// frames close some 63% of it.
Limiter::Limiter(int rate) : release_(1 - std::exp(-1.0 / (0.1 * rate)))
{
    // Both windows start at 1 to agree with heldSum_, which starts at kLookahead.
    wanted_.fill(1);
    held_.fill(1);
}

void Limiter::run(float& left, float& right)
{
    // The least gain over the window ahead, averaged over the window: every frame in the window is covered,
    // so the gain has come down far enough by the time its frame comes out, and it comes down as a ramp.
    const double peak = std::max(std::abs(left), std::abs(right));
    quietFor_ = peak > 0 ? 0 : quietFor_ + 1;
    wanted_[at_] = ceilingGain(peak);
    const double least = *std::min_element(wanted_.begin(), wanted_.end());
    // heldSum_ is kept equal to the sum of held_ by swapping the oldest entry for the new one. A
    // peak of 1.782 needs a gain of 0.5; from rest, the target then falls in equal steps and
    // reaches 0.5 on the 64th frame.
    heldSum_ += least - held_[at_];
    held_[at_] = least;
    const double target = heldSum_ / kLookahead;
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
    // The release only creeps towards 1, and idle() needs the gain to get there.
    if (target >= 1 && gain_ > 1 - 1e-4) gain_ = 1;
    float& outL = delay_[2 * at_];
    float& outR = delay_[2 * at_ + 1];
    // The slot holds the frame from kLookahead calls ago, so one swap stores the new frame and
    // fetches the old one.
    std::swap(outL, left);
    std::swap(outR, right);
    left = static_cast<float>(left * gain_);
    right = static_cast<float>(right * gain_);
    at_ = (at_ + 1) % kLookahead;
}

void Mixer::gainsOf(double volume, double pan, double& l, double& r)
{
    pan = std::clamp(pan, -1.0, 1.0);
    volume = std::max(0.0, volume) * kHeadroom;
    // Pan only lowers the far side: volume 1 at pan 0.5 gives 0.25 left and 0.5 right, headroom
    // included.
    l = volume * (pan > 0 ? 1 - pan : 1.0);
    r = volume * (pan < 0 ? 1 + pan : 1.0);
}

void Mixer::play(int id, std::shared_ptr<const StreamedClip> clip, std::size_t frames, double volume, double pan)
{
    Voice v;
    v.left = frames;
    v.clip = std::move(clip);
    gainsOf(volume, pan, v.wantL, v.wantR);
    // Starting at the wanted gain keeps the clip's own attack, with no ramp from zero. A voice
    // already on this id is replaced.
    v.gainL = v.wantL;
    v.gainR = v.wantR;
    std::lock_guard lock(mutex_);
    voices_[id] = std::move(v);
}

void Mixer::stop(int id)
{
    std::lock_guard lock(mutex_);
    // This cuts the voice without a ramp; a volume of 0 set beforehand fades it over the next
    // chunk rendered.
    voices_.erase(id);
}

void Mixer::setVolume(int id, double volume, double pan)
{
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) gainsOf(volume, pan, it->second.wantL, it->second.wantR);
}

bool Mixer::playing(int id) const
{
    std::lock_guard lock(mutex_);
    return voices_.count(id) != 0;
}

std::size_t Mixer::channels() const
{
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::render(std::int16_t* out, std::size_t frames, int outChannels)
{
    constexpr std::size_t kChunk = 256;
    std::array<float, 2 * kChunk> mix;
    const auto stride = static_cast<std::size_t>(std::max(1, outChannels));
    std::lock_guard lock(mutex_);
    for (std::size_t from = 0; from < frames; from += kChunk) {
        const std::size_t n = std::min(kChunk, frames - from);
        std::fill(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(2 * n), 0.f);
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            const Clip& c = v.clip->clip;
            // A volume change moves over the chunk rather than at once: no click when the sound is switched off.
            const double stepL = (v.wantL - v.gainL) / static_cast<double>(n), stepR = (v.wantR - v.gainR) / static_cast<double>(n);
            // Only samples below this count are read. The acquire makes visible what was written
            // before a release store of it.
            const std::size_t ready = v.clip->ready.load(std::memory_order_acquire);
            const bool whole = ready > 0 && ready == c.samples.size();
            for (std::size_t i = 0; i < n && v.left > 0; ++i) {
                if (v.at >= ready) break;   // not made yet: the channel waits where it is
                double x = c.samples[v.at];
                if (v.wrapped && v.at < c.tail.size()) x += c.tail[v.at];
                x *= 1.0 / 32768;
                v.gainL += stepL;
                v.gainR += stepR;
                mix[2 * i] += static_cast<float>(x * v.gainL);
                mix[2 * i + 1] += static_cast<float>(x * v.gainR);
                // Counted only for frames really mixed, so waiting for samples does not shorten
                // the sound.
                --v.left;
                if (++v.at == c.samples.size() && whole) {
                    v.at = 0;
                    v.wrapped = true;
                }
            }
            // Lands exactly on the target, also when the loop above stopped early and left the
            // ramp part way.
            v.gainL = v.wantL;
            v.gainR = v.wantR;
            it = v.left == 0 ? voices_.erase(it) : std::next(it);
        }
        for (std::size_t i = 0; i < n; ++i) {
            float l = mix[2 * i], r = mix[2 * i + 1];
            // After the last voice has gone, a limiter that is not idle runs on, so the frames
            // still in its delay come out.
            if (!(voices_.empty() && limiter_.idle())) limiter_.run(l, r);
            std::int16_t* frame = out + (from + i) * stride;
            const auto sl = static_cast<std::int16_t>(std::lround(std::clamp(l, -1.f, 1.f) * 32767));
            const auto sr = static_cast<std::int16_t>(std::lround(std::clamp(r, -1.f, 1.f) * 32767));
            if (stride == 1) {
                // The sum is made in int, so two full-scale sides cannot overflow.
                frame[0] = static_cast<std::int16_t>((sl + sr) / 2);
                continue;
            }
            frame[0] = sl;
            frame[1] = sr;
            std::fill(frame + 2, frame + stride, std::int16_t{0});
        }
    }
}

} // namespace platform::audio
