#pragma once
// Sounds by asset class name, channels, transforms and the global mixer, over an audio backend.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct SoundDef;

struct SoundTransform {
    SoundTransform(double vol = 1, double panning = 0) : volume(vol), pan(panning) {}
    double volume = 1;
    double pan = 0;
    bool operator==(const SoundTransform&) const = default;
};

// A playing (or finished, or never started) instance of a sound. Constructed directly it is idle; stop() on
// an idle channel is harmless. The transform is copied in and out.
class SoundChannel {
public:
    SoundChannel();
    ~SoundChannel();
    void stop();
    SoundTransform soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& t);
    bool playing() const;
    int id() const { return id_; }

private:
    friend class Sound;
    int id_ = 0;           // 0: idle, never started
    std::uint64_t owner_ = 0;   // serial of the runtime's SoundSystem that started it
    SoundTransform transform_;
};

// A sound asset class. Every play makes a new, overlapping instance. loops 0 or 1 play once; n > 1 plays n
// times. A class the library does not describe plays nothing and returns an idle channel.
class Sound {
public:
    explicit Sound(std::string className);
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr) const;
    const std::string& className() const { return className_; }
    bool exists() const;

private:
    std::string className_;
};

class SoundMixer {
public:
    // The global volume multiplies into every channel. Volume 0 does not pause: loops keep their position.
    static SoundTransform soundTransform();
    static void setSoundTransform(const SoundTransform& t);
    // Stops every channel; the channel objects stay valid (and idle).
    static void stopAll();
};

// What the platform needs from a machine to make sound. Channel ids are unique for the life of the runtime.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(int channelId, const SoundDef& sound, int loops, double volume, double pan) = 0;
    virtual void stop(int channelId) = 0;
    // volume is the effective one: channel volume times the mixer's.
    virtual void setVolume(int channelId, double volume, double pan) = 0;
    virtual bool isPlaying(int channelId) const = 0;
    // Called by the runtime once per tick and after idle time, with the virtual clock.
    virtual void update(double nowMs) { (void)nowMs; }
};

// The headless backend: keeps every channel with its state and length on the virtual clock (so a sound that
// plays once ends), and writes every start, stop and volume change to the trace as
// {"audio": "start"|"stop"|"volume", "ch": id, ...}.
std::shared_ptr<AudioBackend> makeHeadlessAudio();

// Per-runtime sound state: live channels and the mixer's transform. Defined in platform/SoundSystem.h.
class SoundSystem;

} // namespace platform
