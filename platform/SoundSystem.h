#pragma once
// The runtime's sound state: the channels that are live and the mixer's transform. One per runtime, so a
// reset starts with no channels and the mixer at volume 1.
#include "platform/Sound.h"

#include <cstdint>
#include <map>

namespace platform {

struct SoundDef;

class SoundSystem {
public:
    SoundSystem();

    // Starts a new instance on the runtime's audio backend and returns its channel id (ids count from 1).
    int start(const SoundDef& def, int loops, const SoundTransform& transform);
    // Stops a live channel; harmless for an id that has ended, was stopped or never existed.
    void stop(int id);
    void setTransform(int id, const SoundTransform& transform);
    bool playing(int id) const;

    SoundTransform mixer() const { return mixer_; }
    // Every live channel's effective volume becomes its own volume times the mixer's.
    void setMixer(const SoundTransform& transform);
    void stopAll();

    // Channels started by this system carry its serial, so a channel kept across a runtime reset never
    // reaches the new runtime's channels of the same id.
    std::uint64_t serial() const { return serial_; }
    std::size_t liveChannels() const;

private:
    struct Live {
        SoundTransform transform;   // the channel's own
        double volume = 1;          // effective, as last given to the backend
        double pan = 0;
    };
    void prune();
    void apply(int id, Live& live);

    std::uint64_t serial_;
    int nextId_ = 1;
    SoundTransform mixer_;
    std::map<int, Live> live_;   // the channels started and not stopped, some of them ended
    std::size_t pruneAt_ = 16;
};

} // namespace platform
