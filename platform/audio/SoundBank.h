#pragma once
// Synthesised clips by class name. Effects and loops are kept, up to a budget in bytes: past it, the clips
// asked for least lately that nothing plays are let go, and made again if asked for again. A worker thread
// makes ahead (when the sound system starts) the ones slow to make, the classes played from a score; a plain
// effect is made by its first caller in a few milliseconds, within the frame that asks for it. A piece of
// music is kept only while something plays it: it is made when asked for, on a thread of its own, and plays as
// it is made (or at once from the cache of rendered scores, which the worker fills ahead). A class somebody
// else is making is handed out as it is and plays from the moment its samples arrive. Asking never waits for
// a piece to be rendered.
#include "platform/audio/ClipCache.h"
#include "platform/audio/Synth.h"

#include <atomic>
#include <cstdint>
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
    // Effects and loops past `keptBytes` of samples are let go, the least lately asked for first.
    static constexpr std::size_t kKeptBytes = 8u << 20;
    explicit SoundBank(int rate = kRate, std::filesystem::path cacheDir = {}, std::size_t keptBytes = kKeptBytes)
        : rate_(rate), keptBytes_(keptBytes), cache_(std::move(cacheDir), rate) {}
    ~SoundBank();   // stops the worker between two classes and waits for the pieces being made
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Starts the worker over the synthesised classes of the library played from a score: effects, then loops,
    // then music into the cache (without a cache, music is left until asked for). Replaces an earlier worker's list.
    void prepareAhead(const AssetLibrary& library);
    // Blocks until the worker and every piece being made have finished (for tests and tools).
    void finishAhead();

    // The clip of a class, complete or still being made.
    std::shared_ptr<const StreamedClip> get(const SoundDef& sound);
    // Classes made completely so far (a class made again counts again), and the bytes of the effects and
    // loops kept now.
    std::size_t made() const;
    std::size_t keptBytes() const;
    int rate() const { return rate_; }

private:
    // The clip of a class and whether the caller is the one to make it.
    std::pair<std::shared_ptr<StreamedClip>, bool> claim(const SoundDef& sound);
    // Fills the clip from the cache of rendered scores, else renders it.
    void make(const SoundDef& sound, StreamedClip& clip);
    // Fills the clip from the cache; false when it holds nothing usable for the class.
    bool fromCache(const SoundDef& sound, StreamedClip& clip);
    // Synthesises the clip (and keeps it in the cache when the cache keeps such classes).
    void render(const SoundDef& sound, StreamedClip& clip);
    // Lets go of kept clips past the budget, the least lately asked for first, while nothing plays them.
    void evict();

    struct Kept {
        std::shared_ptr<StreamedClip> clip;
        std::uint64_t asked = 0;   // when it was last asked for, on useClock_
    };

    int rate_;
    std::size_t keptBytes_;
    ClipCache cache_;
    mutable std::mutex mutex_;
    std::map<std::string, Kept> clips_;   // effects and loops
    std::uint64_t useClock_ = 0;
    std::map<std::string, std::weak_ptr<StreamedClip>> music_;     // pieces while they play
    std::vector<std::thread> pieces_;   // music and loops asked for before the worker came to them
    std::atomic<std::size_t> made_{0};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

} // namespace platform::audio
