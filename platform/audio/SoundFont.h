#pragma once
// Scores played by sampled instruments: a General MIDI soundfont through libfluidsynth. The soundfont is
// found once per process (GNORP_SOUNDFONT names a file; set and empty, none is used; else the Debian
// packages' places) and opened with dynamic sample loading, so only the instruments a piece uses are in
// memory. Without one the synthesiser's own instruments play the scores (Synth.cpp says so once).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace platform {
struct Score;
}

namespace platform::audio {

class SoundFont {
public:
    // The process's soundfont at `rate`, or null (and `problem` says why) when there is none to use.
    static std::shared_ptr<SoundFont> shared(int rate, std::string& problem);
    // Where shared() looks, in order, when GNORP_SOUNDFONT is not set.
    static const char* const kPlaces[];
    // The file shared() opens, without opening it; empty (and `problem` says why) when there is none.
    static std::filesystem::path find(std::string& problem);

    ~SoundFont();
    SoundFont(const SoundFont&) = delete;
    SoundFont& operator=(const SoundFont&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Plays the score once from its start at its own tempo: `cycleFrames` samples, then `tailFrames` more in
    // which what still rings dies away. `sink` receives the mono samples in order, a few thousand at a time.
    // The same score and seed give the same samples whatever was rendered before.
    void render(const Score& score, std::uint64_t seed, std::size_t cycleFrames, std::size_t tailFrames,
                const std::function<void(const float*, std::size_t)>& sink);

private:
    SoundFont(std::filesystem::path path, int rate) : path_(std::move(path)), rate_(rate) {}
    bool open(std::string& problem);

    std::filesystem::path path_;
    int rate_;
    std::mutex mutex_;   // one render at a time: the synth is one instrument rack
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

// The frames one turn of the score takes at its own tempo.
std::size_t scoreFrames(const Score& score, double rate);

} // namespace platform::audio
