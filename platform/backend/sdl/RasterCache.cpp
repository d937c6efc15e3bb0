/*
 * Keeps rasters in slots told apart by path, size and part, each with a shared future that hands
 * the result to whoever asks. A slot starts with an unclaimed promise; get() or a worker moves it
 * out under mutex_, and whoever holds it rasterises in make(), so no slot is made twice. prepare()
 * adds a slot and queues a job that work() takes up later. Slots, queue, counters and clock change
 * only with mutex_ held, while rasterising and waiting for another thread's result go on outside
 * it.
 */
#include "platform/backend/sdl/RasterCache.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace platform::sdl {

bool RasterCache::near(int have, int want)
{
    // The division is whole: a want of 150 allows 2 pixels either way, one of 1000 allows 10.
    return std::abs(have - want) <= std::max(2, want / 100);
}

namespace {

int workersFor(int asked)
{
    if (asked >= 0) return asked;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns the resulting
    // -1 into 1 worker, while 16 cores give 8.
    return std::clamp(cores - 1, 1, 8);
}

} // namespace

RasterCache::RasterCache(std::size_t budgetBytes, int workers, Rasteriser rasteriser)
    : budget_(budgetBytes), workerCount_(workersFor(workers)),
      rasterise_(rasteriser ? std::move(rasteriser) : Rasteriser(rasteriseSvgFile))
{
}

RasterCache::~RasterCache()
{
    {
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up. Jobs still queued are abandoned; one being made is finished before its
        // thread joins.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

RasterCache& RasterCache::shared()
{
    static RasterCache cache;
    return cache;
}

RasterCache::Slot* RasterCache::find(const std::string& path, int w, int h, const SDL_Rect& part)
{
    auto it = slots_.find(path);
    if (it == slots_.end()) return nullptr;
    Slot* best = nullptr;
    int bestDistance = 0;
    for (Slot& s : it->second) {
        if (!SDL_RectEquals(&s.part, &part)) continue;
        // A part needs its exact size, a whole picture only a near one: for 200 x 100, slots of
        // 201 x 100 and 199 x 99 both serve, and the first wins with distance 1 against 2.
        if (SDL_RectEmpty(&part) ? !near(s.w, w) || !near(s.h, h) : s.w != w || s.h != h) continue;
        const int distance = std::abs(s.w - w) + std::abs(s.h - h);
        if (!best || distance < bestDistance) {
            best = &s;
            bestDistance = distance;
        }
    }
    return best;
}

RasterCache::Slot& RasterCache::add(const std::string& path, int w, int h, const SDL_Rect& part)
{
    Slot& s = slots_[path].emplace_back();
    s.w = w;
    s.h = h;
    s.part = part;
    s.unclaimed = std::make_shared<std::promise<Raster>>();
    s.result = s.unclaimed->get_future().share();
    s.lastUse = ++clock_;
    return s;
}

RasterCache::Raster RasterCache::make(std::unique_lock<std::mutex>& lock, const Picture& picture, int w, int h,
                                      const SDL_Rect& part, std::shared_ptr<std::promise<Raster>> promise, bool ahead)
{
    // Raised before unlocking, so settle() sees no gap between a job leaving the queue and its
    // making.
    ++busy_;
    lock.unlock();
    auto failed = [](std::string why) { return std::make_shared<const SvgRaster>(SvgRaster{nullptr, false, std::move(why)}); };
    std::shared_ptr<const SvgRaster> raster;
    try {
        raster = std::make_shared<const SvgRaster>(rasterise_(picture, w, h, ahead ? kStripsBySizeInTurn : kStripsBySize, part));
    } catch (const std::exception& e) {
        raster = failed(std::string("the rasteriser failed: ") + e.what());
    } catch (...) {
        raster = failed("the rasteriser failed");
    }
    // Fulfilled before done is set, so the future of a done slot returns at once; ready() relies
    // on this while holding the lock.
    promise->set_value(raster);
    lock.lock();
    --busy_;
    ++stats_.made;
    if (ahead) ++stats_.madeAhead;
    // Looked up afresh, since other threads may have moved or erased slots meanwhile.
    if (auto it = slots_.find(picture.path); it != slots_.end()) {
        for (Slot& s : it->second) {
            if (s.w == w && s.h == h && SDL_RectEquals(&s.part, &part) && !s.done) {
                s.done = true;
                s.bytes = raster->bytes();
                stats_.bytes += s.bytes;
                ++stats_.kept;
            }
        }
    }
    trim();
    idle_.notify_all();
    return raster;
}

RasterCache::Raster RasterCache::get(const Picture& picture, int w, int h, const SDL_Rect& part)
{
    std::unique_lock lock(mutex_);
    Slot* slot = find(picture.path, w, h, part);
    if (!slot) slot = &add(picture.path, w, h, part);
    slot->lastUse = ++clock_;
    if (slot->unclaimed) {
        // The slot's own size, not the one asked for, because make() finds the slot again by exact
        // size.
        const int sw = slot->w, sh = slot->h;
        return make(lock, picture, sw, sh, part, std::move(slot->unclaimed), false);
    }
    ++(slot->done ? stats_.hits : stats_.waited);
    // Copied before unlocking, as the slot may be moved or trimmed while this thread waits.
    std::shared_future<Raster> result = slot->result;
    lock.unlock();
    return result.get();
}

RasterCache::Raster RasterCache::ready(const Picture& picture, int w, int h, const SDL_Rect& part)
{
    std::lock_guard lock(mutex_);
    Slot* slot = find(picture.path, w, h, part);
    if (!slot || !slot->done) return nullptr;
    slot->lastUse = ++clock_;
    ++stats_.hits;
    return slot->result.get();
}

void RasterCache::prepare(const Picture& picture, int w, int h, const SDL_Rect& part)
{
    if (workerCount_ == 0) return;   // no workers: made when asked for
    {
        std::lock_guard lock(mutex_);
        if (Slot* slot = find(picture.path, w, h, part)) {
            slot->lastUse = ++clock_;
            return;
        }
        add(picture.path, w, h, part);
        queue_.push_back({picture, w, h, part});
        if (workers_.size() < static_cast<std::size_t>(workerCount_)) workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void RasterCache::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        const Job job = queue_.front();
        queue_.pop_front();
        std::shared_ptr<std::promise<Raster>> promise;
        if (auto it = slots_.find(job.picture.path); it != slots_.end()) {
            for (Slot& s : it->second) {
                const bool same = s.w == job.w && s.h == job.h && SDL_RectEquals(&s.part, &job.part);
                if (same && s.unclaimed) promise = std::move(s.unclaimed);
            }
        }
        // Taken by a renderer that could not wait, or dropped to keep the budget.
        if (promise) make(lock, job.picture, job.w, job.h, job.part, std::move(promise), true);
        else idle_.notify_all();
    }
}

void RasterCache::trim()
{
    while (stats_.bytes > budget_) {
        std::vector<Slot>* oldestIn = nullptr;
        std::size_t oldest = 0;
        for (auto& [path, slots] : slots_) {
            for (std::size_t i = 0; i < slots.size(); ++i) {
                // Slots queued or being made count no bytes yet and must survive for make() to
                // record them. The picture just made can itself be dropped; callers keep theirs
                // through the shared_ptr.
                if (!slots[i].done) continue;
                if (!oldestIn || slots[i].lastUse < (*oldestIn)[oldest].lastUse) {
                    oldestIn = &slots;
                    oldest = i;
                }
            }
        }
        if (!oldestIn) return;
        stats_.bytes -= (*oldestIn)[oldest].bytes;
        --stats_.kept;
        oldestIn->erase(oldestIn->begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    std::erase_if(slots_, [](const auto& entry) { return entry.second.empty(); });
}

RasterCache::Stats RasterCache::stats() const
{
    std::lock_guard lock(mutex_);
    return stats_;
}

void RasterCache::settle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
}

} // namespace platform::sdl
