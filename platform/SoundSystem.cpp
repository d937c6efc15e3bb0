/*
 * Keeps a list of started channels and hands the audio backend each one's effective volume, its
 * own times the mixer's. A sound that ends by itself stays listed until a prune, so being listed
 * does not mean playing; the backend decides that. The backend is looked up through the current
 * runtime on each use and may be absent.
 */
#include "platform/SoundSystem.h"

#include "platform/Runtime.h"
#include "platform/detail/RuntimeImpl.h"

#include <atomic>

namespace platform {

// ---- SoundSystem ----------------------------------------------------------------------------------------

namespace {

// Counts from 1, so the owner 0 of a channel never started matches no system. Atomic, so systems
// made on different threads still get different serials.
std::atomic<std::uint64_t> nextSerial{1};

AudioBackend* backend()
{
    Runtime* rt = detail::currentRuntime();
    return rt ? &rt->audio() : nullptr;
}

} // namespace

SoundSystem::SoundSystem() : serial_(nextSerial++) {}

int SoundSystem::start(const SoundDef& def, int loops, const SoundTransform& transform)
{
    // Ended channels are dropped once the list has doubled since the last time, not on every start: every
    // other use asks the backend whether a channel still plays.
    if (live_.size() >= pruneAt_) {
        prune();
        // With 40 channels left after pruning, the next prune waits for 96 entries, which keeps
        // its cost per start low.
        pruneAt_ = 2 * live_.size() + 16;
    }
    const int id = nextId_++;
    Live live;
    live.transform = transform;
    live.volume = transform.volume * mixer_.volume;
    live.pan = transform.pan;
    if (AudioBackend* audio = backend()) audio->start(id, def, loops, live.volume, live.pan);
    live_.emplace(id, live);
    return id;
}

void SoundSystem::stop(int id)
{
    auto it = live_.find(id);
    if (it == live_.end()) return;
    AudioBackend* audio = backend();
    // A sound that has already ended gets no stop call, only its entry goes.
    if (audio && audio->isPlaying(id)) audio->stop(id);
    live_.erase(it);
}

void SoundSystem::setTransform(int id, const SoundTransform& transform)
{
    auto it = live_.find(id);
    if (it == live_.end() || !playing(id)) return;
    it->second.transform = transform;
    apply(id, it->second);
}

bool SoundSystem::playing(int id) const
{
    if (!live_.count(id)) return false;
    AudioBackend* audio = backend();
    return audio && audio->isPlaying(id);
}

void SoundSystem::setMixer(const SoundTransform& transform)
{
    mixer_ = transform;
    // Done first so that ended channels get no volume change.
    prune();
    for (auto& [id, live] : live_) apply(id, live);
}

void SoundSystem::stopAll()
{
    AudioBackend* audio = backend();
    for (const auto& [id, live] : live_) {
        (void)live;
        if (audio && audio->isPlaying(id)) audio->stop(id);
    }
    live_.clear();
}

std::size_t SoundSystem::liveChannels() const
{
    std::size_t n = 0;
    for (const auto& [id, live] : live_) {
        (void)live;
        n += playing(id) ? 1 : 0;
    }
    return n;
}

// Without a backend nothing can be playing, so every entry goes.
void SoundSystem::prune()
{
    AudioBackend* audio = backend();
    for (auto it = live_.begin(); it != live_.end();) {
        it = (!audio || !audio->isPlaying(it->first)) ? live_.erase(it) : std::next(it);
    }
}

void SoundSystem::apply(int id, Live& live)
{
    // A volume of 0 is only a volume: the backend keeps the channel running, so a muted loop keeps its place.
    const double volume = live.transform.volume * mixer_.volume;
    const double pan = live.transform.pan;
    // Unchanged values are not sent again.
    if (volume == live.volume && pan == live.pan) return;
    live.volume = volume;
    live.pan = pan;
    if (AudioBackend* audio = backend()) audio->setVolume(id, volume, pan);
}

} // namespace platform
