#pragma once
// Synthesised clips by class name. Effects and loops are made once and kept; a worker thread makes them
// ahead (when the sound system starts), so a level's sounds are ready before its first frame. A piece of
// music is kept only while something plays it: it is made when asked for, on a thread of its own, and plays as
// it is made (or at once from the cache of rendered scores, which the worker fills ahead). An effect asked for
// before anyone made it is made by the caller (a few milliseconds); a class somebody else is making is handed
// out as it is and plays from the moment its samples arrive. Asking never waits for a piece to be rendered.
#include "platform/audio/ClipCache.h"
#include "platform/audio/Synth.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class AssetLibrary;
}

namespace platform::audio {

class SoundBank {
public:
    // Scores rendered by the soundfont are kept under `cacheDir` between runs (empty: not kept).
    explicit SoundBank(int rate = kRate, std::filesystem::path cacheDir = {}) : rate_(rate), cache_(std::move(cacheDir), rate) {}
    ~SoundBank();   // stops the worker between two classes and waits for the pieces being made
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Starts the worker over every synthesised class of the library: effects, then loops, then music into
    // the cache (without a cache, music is left until asked for). Replaces an earlier worker's list.
    void prepareAhead(const AssetLibrary& library);
    // Blocks until the worker and every piece being made have finished (for tests and tools).
    void finishAhead();

    // The clip of a class, complete or still being made.
    std::shared_ptr<const StreamedClip> get(const SoundDef& sound);
    // Classes made completely so far.
    std::size_t made() const;
    int rate() const { return rate_; }

private:
    // The clip of a class and whether the caller is the one to make it.
    std::pair<std::shared_ptr<StreamedClip>, bool> claim(const SoundDef& sound);
    void make(const SoundDef& sound, StreamedClip& clip);

    int rate_;
    ClipCache cache_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<StreamedClip>> clips_;   // effects and loops
    std::map<std::string, std::weak_ptr<StreamedClip>> music_;     // pieces while they play
    std::vector<std::thread> pieces_;   // music and loops asked for before the worker came to them
    std::atomic<std::size_t> made_{0};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

} // namespace platform::audio
