#pragma once
// The audio backend of the desktop: SDL_mixer opens the device and hands its stream to our own mixer
// (platform/audio/Mixer.h: headroom and a limiter, so the mix never clips), which plays every platform
// channel with its loop count, volume and pan. A class with an audio file plays that file (decoded once);
// every other class plays the clip the synthesiser makes from its recipe or score (platform/audio/SoundBank.h:
// made ahead in the background, music streaming as it is made).
#include "platform/Sound.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform::sdl {

class SdlAudio : public AudioBackend {
public:
    // Opens the audio device (initialising SDL's audio subsystem if needed). Returns null and a reason when
    // the machine has no usable audio; the game then runs silent on the headless backend. What the sound
    // libraries print while no device opens is dropped, so the caller's one line is all a player sees.
    static std::shared_ptr<SdlAudio> open(std::filesystem::path assetsDir, std::string& problem);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void start(int channelId, const SoundDef& sound, int loops, double volume, double pan) override;
    void stop(int channelId) override;
    void setVolume(int channelId, double volume, double pan) override;
    bool isPlaying(int channelId) const override;

    // Starts making every synthesised class of the library in the background.
    void prepareAhead(const AssetLibrary& library) { bank_.prepareAhead(library); }
    // Waits until every clip being made is complete (for tests and tools).
    void finishAhead() { bank_.finishAhead(); }

    // Channels sounding, and clips made or decoded so far, for tests and tools.
    std::size_t playingChannels() const { return mixer_.channels(); }
    std::size_t loadedClips() const { return bank_.made() + files_.size(); }

private:
    explicit SdlAudio(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
    static std::shared_ptr<SdlAudio> openDevice(std::filesystem::path assetsDir, std::string& problem);
    static void fill(void* self, unsigned char* stream, int bytes);
    std::shared_ptr<const audio::StreamedClip> clipOf(const SoundDef& sound);
    std::shared_ptr<const audio::StreamedClip> fileClip(const SoundDef& sound);

    std::filesystem::path assetsDir_;
    bool ownsAudioSubsystem_ = false;
    bool deviceOpen_ = false;
    int channels_ = 2;                           // the device's
    audio::SoundBank bank_{audio::kRate, audio::ClipCache::platformDirectory()};
    audio::Mixer mixer_{audio::kRate};
    std::map<std::string, std::shared_ptr<const audio::StreamedClip>> files_;   // decoded files (null: failed, reported once)
};

} // namespace platform::sdl
