#pragma once
// Rasterised SVG pictures kept by file and size for every renderer of the process (a window's renderer is
// remade when its size changes; a picture used by several symbols is one file), and made ahead on worker
// threads when a screen that is coming is known. A picture asked for at a size within a pixel or two (or
// 1 %) of one made or being made gets that one: the renderer stretches it by that much, and a screen whose
// pictures were made ahead for a slightly other rounding of their places still finds them ready. Surfaces
// not used recently go once the cache holds more than its budget.
//
// The workers are the one pool of picture threads: a fixed number sized by the machine's cores, started when
// first needed. A worker makes a picture's strips one after another (the pool is the parallelism); a picture
// a frame waits for is made on the frame's own thread, its strips side by side: the same pixels either way. A rasterisation that throws is a picture that could not be
// drawn: its error is kept like any other and everyone waiting for it goes on.
#include "platform/backend/sdl/SvgRaster.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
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
    // Makes a picture at w x h in `strips`, or only its part (rasteriseSvgFile; tests put others in its place).
    using Rasteriser = std::function<SvgRaster(const Picture&, int w, int h, int strips, const SDL_Rect& part)>;
    static constexpr std::size_t kDefaultBudget = 32u << 20;

    // workers < 0: as many as the cores less the one that draws frames, at least 1 and at most 8.
    explicit RasterCache(std::size_t budgetBytes = kDefaultBudget, int workers = -1, Rasteriser rasteriser = {});
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // The one the window's renderers share.
    static RasterCache& shared();
    // Whether a side of `have` pixels serves for one of `want`.
    static bool near(int have, int want);

    // The picture at w x h (or near it): kept, or being made by a worker (waited for), or queued (made here
    // at once), or else made here.
    // Pictures are told apart by their path. A part (see rasteriseSvgFile) serves only for the same part of
    // the same size.
    Raster get(const Picture& picture, int w, int h, const SDL_Rect& part = {});
    // Queues it for the workers, in the order asked, unless it is kept, being made or queued; returns at once.
    void prepare(const Picture& picture, int w, int h, const SDL_Rect& part = {});
    // Kept and ready now, without waiting; null otherwise.
    Raster ready(const Picture& picture, int w, int h, const SDL_Rect& part = {});
    int workers() const { return workerCount_; }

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

private:
    struct Slot {
        int w = 0, h = 0;
        SDL_Rect part{};
        std::shared_future<Raster> result;
        std::shared_ptr<std::promise<Raster>> unclaimed;   // set while nobody has started making it
        std::size_t bytes = 0;
        bool done = false;
        std::uint64_t lastUse = 0;
    };
    Slot* find(const std::string& path, int w, int h, const SDL_Rect& part);
    Slot& add(const std::string& path, int w, int h, const SDL_Rect& part);
    // Makes a claimed slot's picture outside the lock and records it.
    Raster make(std::unique_lock<std::mutex>& lock, const Picture& picture, int w, int h, const SDL_Rect& part,
                std::shared_ptr<std::promise<Raster>> promise, bool ahead);
    void trim();
    void work();

    const std::size_t budget_;
    const int workerCount_;
    const Rasteriser rasterise_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<std::string, std::vector<Slot>> slots_;
    struct Job {
        Picture picture;
        int w, h;
        SDL_Rect part;
    };
    std::deque<Job> queue_;
    int busy_ = 0;
    bool stop_ = false;
    std::uint64_t clock_ = 0;
    Stats stats_;
    std::vector<std::thread> workers_;
};

} // namespace platform::sdl
