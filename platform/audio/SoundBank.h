#pragma once
// Synthesised clips by class name, made once and kept. A worker thread makes a whole library's clips ahead
// (when the sound system starts), so a level's sounds are ready before its first frame. A class asked for
// before anyone made it is made by the caller if it is an effect (a few milliseconds); a music or loop is
// made on a thread of its own and plays as it is made, so asking never waits for a piece to be rendered.
// A class somebody else is making is handed out as it is: it plays from the moment its samples arrive.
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
    ~SoundBank();   // stops the worker between two classes and waits for the pieces being made
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Starts the worker over every synthesised class of the library (effects first, then music and loops).
    // Replaces an earlier worker's list.
    void prepareAhead(const AssetLibrary& library);
    // Blocks until the worker and every piece being made have finished (for tests and tools).
    void finishAhead();

    // The clip of a class, complete or still being made.
    std::shared_ptr<const StreamedClip> get(const SoundDef& sound);
    // Classes made completely so far.
    std::size_t made() const;
    int rate() const { return rate_; }

private:
    // The clip of `name` and whether the caller is the one to make it.
    std::pair<std::shared_ptr<StreamedClip>, bool> claim(const std::string& name);
    void make(const SoundDef& sound, StreamedClip& clip);

    int rate_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<StreamedClip>> clips_;
    std::vector<std::thread> pieces_;   // music and loops asked for before the worker came to them
    std::atomic<std::size_t> made_{0};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

} // namespace platform::audio
