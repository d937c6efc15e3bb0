#pragma once
// Synthesised clips by class name, made once and kept. A worker thread can make a whole library's clips
// ahead (when the sound system starts), so a level's sounds are ready before its first frame; a class asked
// for before the worker reached it is made at once by the caller, and one the worker is making is waited for.
#include "platform/audio/Synth.h"

#include <atomic>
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
    explicit SoundBank(int rate = kRate) : rate_(rate) {}
    ~SoundBank();   // stops the worker between two classes
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Starts the worker over every synthesised class of the library (music and loops first: they take
    // longest). Replaces an earlier worker's list.
    void prepareAhead(const AssetLibrary& library);
    // Blocks until the worker has made everything (for tests and tools).
    void finishAhead();

    // The clip of a class, made now if nobody made it yet.
    std::shared_ptr<const Clip> get(const SoundDef& sound);
    std::size_t made() const;
    int rate() const { return rate_; }

private:
    struct Entry {
        std::once_flag once;
        std::shared_ptr<const Clip> clip;
    };
    Entry& entry(const std::string& name);

    int rate_;
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Entry>> entries_;
    std::atomic<std::size_t> made_{0};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

} // namespace platform::audio
