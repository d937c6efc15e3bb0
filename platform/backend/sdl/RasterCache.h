#pragma once
// Rasterised SVG pictures kept by file and size for every renderer of the process (a window's renderer is
// remade when its size changes; a picture used by several symbols is one file), and made ahead on worker
// threads when a screen that is coming is known. A picture asked for at a size within a pixel or two (or
// 1 %) of one made or being made gets that one: the renderer stretches it by that much, and a screen whose
// pictures were made ahead for a slightly other rounding of their places still finds them ready. Surfaces
// not used recently go once the cache holds more than its budget.
#include "platform/backend/sdl/SvgRaster.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::sdl {

class RasterCache {
public:
    using Raster = std::shared_ptr<const SvgRaster>;
    static constexpr std::size_t kDefaultBudget = 32u << 20;

    explicit RasterCache(std::size_t budgetBytes = kDefaultBudget, int workers = 2);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // The one the window's renderers share.
    static RasterCache& shared();
    // Whether a side of `have` pixels serves for one of `want`.
    static bool near(int have, int want);

    // The picture at w x h (or near it): kept, or being made by a worker (waited for), or queued (made here
    // at once), or else made here.
    Raster get(const std::string& path, int w, int h);
    // Queues it for the workers, in the order asked, unless it is kept, being made or queued; returns at once.
    void prepare(const std::string& path, int w, int h);
    // Kept and ready now, without waiting; null otherwise.
    Raster ready(const std::string& path, int w, int h);

    struct Stats {
        std::size_t made = 0;        // rasterisations
        std::size_t madeAhead = 0;   // of which by the workers
        std::size_t hits = 0;        // asked for and found ready
        std::size_t waited = 0;      // asked for while a worker was making it
        std::size_t kept = 0, bytes = 0;
    };
    Stats stats() const;
    // Waits until nothing is queued or being made (for tests and benchmarks).
    void settle();
    // Settles, then forgets every kept picture, so that what is drawn next does not depend on what was drawn
    // before (a test that compares pictures of several runs starts each on an empty cache).
    void clear();

private:
    struct Slot {
        int w = 0, h = 0;
        std::shared_future<Raster> result;
        std::shared_ptr<std::promise<Raster>> unclaimed;   // set while nobody has started making it
        std::size_t bytes = 0;
        bool done = false;
        std::uint64_t lastUse = 0;
    };
    Slot* find(const std::string& path, int w, int h);
    Slot& add(const std::string& path, int w, int h);
    // Makes a claimed slot's picture outside the lock and records it.
    Raster make(std::unique_lock<std::mutex>& lock, const std::string& path, int w, int h,
                std::shared_ptr<std::promise<Raster>> promise, bool ahead);
    void trim();
    void work();

    const std::size_t budget_;
    const int workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<std::string, std::vector<Slot>> slots_;
    struct Job {
        std::string path;
        int w, h;
    };
    std::deque<Job> queue_;
    int busy_ = 0;
    bool stop_ = false;
    std::uint64_t clock_ = 0;
    Stats stats_;
    std::vector<std::thread> workers_;
};

} // namespace platform::sdl
