#include "platform/backend/sdl/RasterCache.h"

#include <algorithm>
#include <cstdlib>

namespace platform::sdl {

bool RasterCache::near(int have, int want)
{
    return std::abs(have - want) <= std::max(2, want / 100);
}

RasterCache::RasterCache(std::size_t budgetBytes, int workers) : budget_(budgetBytes), workerCount_(std::max(0, workers))
{
}

RasterCache::~RasterCache()
{
    {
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

RasterCache::Slot* RasterCache::find(const std::string& path, int w, int h)
{
    auto it = slots_.find(path);
    if (it == slots_.end()) return nullptr;
    Slot* best = nullptr;
    int bestDistance = 0;
    for (Slot& s : it->second) {
        if (!near(s.w, w) || !near(s.h, h)) continue;
        const int distance = std::abs(s.w - w) + std::abs(s.h - h);
        if (!best || distance < bestDistance) {
            best = &s;
            bestDistance = distance;
        }
    }
    return best;
}

RasterCache::Slot& RasterCache::add(const std::string& path, int w, int h)
{
    Slot& s = slots_[path].emplace_back();
    s.w = w;
    s.h = h;
    s.unclaimed = std::make_shared<std::promise<Raster>>();
    s.result = s.unclaimed->get_future().share();
    s.lastUse = ++clock_;
    return s;
}

RasterCache::Raster RasterCache::make(std::unique_lock<std::mutex>& lock, const std::string& path, int w, int h,
                                      std::shared_ptr<std::promise<Raster>> promise, bool ahead)
{
    ++busy_;
    lock.unlock();
    auto raster = std::make_shared<const SvgRaster>(rasteriseSvgFile(path, w, h));
    promise->set_value(raster);
    lock.lock();
    --busy_;
    ++stats_.made;
    if (ahead) ++stats_.madeAhead;
    if (auto it = slots_.find(path); it != slots_.end()) {
        for (Slot& s : it->second) {
            if (s.w == w && s.h == h && !s.done) {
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

RasterCache::Raster RasterCache::get(const std::string& path, int w, int h)
{
    std::unique_lock lock(mutex_);
    Slot* slot = find(path, w, h);
    if (!slot) slot = &add(path, w, h);
    slot->lastUse = ++clock_;
    if (slot->unclaimed) {
        const int sw = slot->w, sh = slot->h;
        return make(lock, path, sw, sh, std::move(slot->unclaimed), false);
    }
    ++(slot->done ? stats_.hits : stats_.waited);
    std::shared_future<Raster> result = slot->result;
    lock.unlock();
    return result.get();
}

RasterCache::Raster RasterCache::ready(const std::string& path, int w, int h)
{
    std::lock_guard lock(mutex_);
    Slot* slot = find(path, w, h);
    if (!slot || !slot->done) return nullptr;
    slot->lastUse = ++clock_;
    ++stats_.hits;
    return slot->result.get();
}

void RasterCache::prepare(const std::string& path, int w, int h)
{
    if (workerCount_ == 0) return;   // no workers: made when asked for
    {
        std::lock_guard lock(mutex_);
        if (Slot* slot = find(path, w, h)) {
            slot->lastUse = ++clock_;
            return;
        }
        add(path, w, h);
        queue_.push_back({path, w, h});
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
        if (auto it = slots_.find(job.path); it != slots_.end()) {
            for (Slot& s : it->second) {
                if (s.w == job.w && s.h == job.h && s.unclaimed) promise = std::move(s.unclaimed);
            }
        }
        // Taken by a renderer that could not wait, or dropped to keep the budget.
        if (promise) make(lock, job.path, job.w, job.h, std::move(promise), true);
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

void RasterCache::clear()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
    slots_.clear();
    stats_.kept = 0;
    stats_.bytes = 0;
}

} // namespace platform::sdl
