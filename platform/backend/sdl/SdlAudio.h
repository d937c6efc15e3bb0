#pragma once
// The audio backend of the desktop: every platform channel plays on an SDL_mixer channel with its loop
// count, volume and pan. A class with an audio file plays that file; every other class plays the clip the
// synthesiser makes from its recipe (platform/audio/SoundBank.h: made ahead in the background, kept).
#include "platform/Sound.h"
#include "platform/audio/SoundBank.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    void update(double nowMs) override;

    // Starts making every synthesised class of the library in the background.
    void prepareAhead(const AssetLibrary& library) { bank_.prepareAhead(library); }

    // Mixer channels in use or allocated so far, and clips made, for tests and tools.
    int mixerChannels() const { return static_cast<int>(owner_.size()); }
    std::size_t loadedClips() const { return bank_.made() + files_.size(); }

private:
    explicit SdlAudio(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
    static std::shared_ptr<SdlAudio> openDevice(std::filesystem::path assetsDir, std::string& problem);
    // A playing sound's samples in the device's format; a synthesised one is owned by its mixer channel.
    struct Playing {
        Mix_Chunk* chunk = nullptr;
        std::vector<Sint16> frames;   // empty for a file's chunk (kept in files_)
        int repeats = 1;
    };
    Playing prepare(const SoundDef& sound);
    Mix_Chunk* fileChunk(const SoundDef& sound);
    void release(std::size_t mixerChannel);
    int mixerChannelOf(int channelId) const;   // -1 when the id no longer owns a mixer channel

    std::filesystem::path assetsDir_;
    bool ownsAudioSubsystem_ = false;
    int channels_ = 2;                           // the device's
    audio::SoundBank bank_{audio::kRate};
    std::map<std::string, Mix_Chunk*> files_;    // loaded audio files (null: failed, reported once)
    std::vector<int> owner_;                     // platform channel id per mixer channel (0: free)
    std::vector<Playing> playing_;               // per mixer channel
};

} // namespace platform::sdl
