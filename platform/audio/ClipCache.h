#pragma once
// Scores rendered by the soundfont, kept on disk between runs so the next start plays them at once (the menu
// theme with the first frame). A file is keyed by everything its samples come from (the score, the class's
// name and take, the soundfont's path, size and time, the rate, this format's version); a file whose key,
// sizes or length do not match is not used and is made again. Only a cache: any failure to read or write it
// is silent and costs only the time to render.
#include "platform/audio/Synth.h"

#include <cstdint>
#include <filesystem>

namespace platform::audio {

class ClipCache {
public:
    // `dir` empty: no cache.
    ClipCache(std::filesystem::path dir, int rate) : dir_(std::move(dir)), rate_(rate) {}

    // Whether the class is one the cache keeps: a score played by the soundfont (a piece, a loop or an effect).
    bool keeps(const SoundDef& sound) const;
    // Fills `out` (complete) from the cache; false when it holds nothing usable for the class.
    bool load(const SoundDef& sound, StreamedClip& out) const;
    void store(const SoundDef& sound, const Clip& clip) const;

    // The platform's cache directory: GNORP_CACHE, else $XDG_CACHE_HOME/gnorp, else ~/.cache/gnorp; empty
    // when none can be named.
    static std::filesystem::path platformDirectory();

private:
    std::uint64_t keyOf(const SoundDef& sound) const;
    std::filesystem::path fileOf(const SoundDef& sound) const;

    std::filesystem::path dir_;
    int rate_;
};

} // namespace platform::audio
