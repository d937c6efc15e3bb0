#pragma once
// Internal state shared by the platform's own .cpp files: listener entries, the ENTER_FRAME registry,
// timers, the drag and the random source. Game code never includes this.
#include "platform/DisplayObject.h"
#include "platform/EventDispatcher.h"
#include "platform/Runtime.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SharedObject;

// One registration of a listener. Shared between the dispatcher's list, dispatch snapshots and the ENTER_FRAME
// registry, so a registration removed (or whose dispatcher died) while a snapshot holds it is seen as removed.
struct EventDispatcher::Entry {
    std::string type;
    ListenerKey key;
    Handler handler;
    Condition condition;   // empty: always answers
    EventDispatcher* dispatcher = nullptr;
    bool removed = false;
};

namespace detail {

// xoshiro256** seeded through splitmix64: small, fast and identical on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // Uniform in [0, 1): the top 53 bits of one draw.
    double nextDouble() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::array<std::uint64_t, 4> s_{};
};

struct Timer {
    unsigned id = 0;
    double dueMs = 0;
    std::function<void()> fn;
};

} // namespace detail

struct Runtime::Impl {
    // ENTER_FRAME registrations in global registration order. Removed entries are dropped lazily, never while
    // a broadcast walks the list.
    std::vector<std::shared_ptr<EventDispatcher::Entry>> enterFrame;
    std::size_t compactAt = 64;
    bool broadcasting = false;
    bool ticking = false;   // a tick runs: the kept lists below are being walked
    void registerEnterFrame(std::shared_ptr<EventDispatcher::Entry> entry);
    void compactEnterFrame();

    // The clips on the stage in the order the tick steps them, collected when the display list last changed:
    // while nothing is added or removed anywhere, every tick steps the same list without walking the tree.
    struct SteppingClip {
        MovieClip* clip = nullptr;             // valid while the display list is as it was at collection
        std::weak_ptr<DisplayObject> object;   // the same clip, for after a change
    };
    std::vector<SteppingClip> steppingClips;
    std::optional<std::uint64_t> steppingClipsAt;   // displayListChanges() at collection; none yet

    std::vector<detail::Timer> timers;
    unsigned nextTimerId = 1;

    std::weak_ptr<DisplayObject> drag;
    Point dragOffset;

    detail::Random random;

    // The stores handed out by getLocal, by directory and name; a new runtime starts with none loaded.
    std::map<std::pair<std::filesystem::path, std::string>, std::shared_ptr<SharedObject>> stores;
    // When the stores whose last write failed are written again (virtual clock); none while all are saved.
    std::optional<double> saveRetryAtMs;
    double saveRetryDelayMs = 0;   // the wait before that retry; grows while retries fail

    // Symbols whose pictures the game will show soon (PicturesAhead.h), until the front end takes them.
    std::vector<std::string> wantedPictures;
};

namespace detail {
// The current runtime, or null while none exists or while it is being destroyed (destructors of display
// objects and dispatchers may run then and must not create a new one).
Runtime* currentRuntime();
// The current runtime, created on first use, except while one is being torn down (then null).
Runtime* runtimeUnlessTearingDown();
// Called when `removed` leaves its container: a drag of it or of one of its descendants ends.
void onRemovedFromContainer(DisplayObject& removed);
// Counts every change to any container's children (added, removed, re-ordered), on the stage or off it. Two
// equal readings mean that no display list changed in between.
std::uint64_t displayListChanges();
// Runs every due timer (due at or before now); those set while they run wait for the next pass.
void runDueTimers(Runtime& rt);
// Writes the stores whose last write failed again when their retry is due (SharedObject::retryUnsaved).
void retryDueSaves(Runtime& rt);
// "Level5" for platform::Level5 or a class in any namespace.
std::string shortClassName(const std::type_info& type);
} // namespace detail

} // namespace platform
