#include "platform/audio/SoundBank.h"

#include "platform/Assets.h"
#include "platform/SoundRecipe.h"
#include "platform/audio/SoundFont.h"

#include <algorithm>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform::audio {
namespace {

// Hands the heap's free pages back to the system: the renders' float buffers are freed, but the allocator
// keeps what a thread's arena grew to, which would otherwise count as the window's memory for good.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace

SoundBank::~SoundBank()
{
    stop_ = true;
    finishAhead();
}

void SoundBank::prepareAhead(const AssetLibrary& library)
{
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    stop_ = false;
    std::vector<SoundDef> todo;
    for (const auto& [name, def] : library.sounds()) {
        const bool scored = def.recipe && def.recipe->hasScore;
        if (def.file.empty() && scored && (def.kind != SoundDef::Kind::Music || cache_.keeps(def))) todo.push_back(def);
    }
    // Effects first, then loops, then music.
    std::stable_sort(todo.begin(), todo.end(), [](const SoundDef& a, const SoundDef& b) {
        auto order = [](SoundDef::Kind k) { return k == SoundDef::Kind::Effect ? 0 : k == SoundDef::Kind::Loop ? 1 : 2; };
        return order(a.kind) < order(b.kind);
    });
    worker_ = std::thread([this, todo = std::move(todo)] {
        // Behind the game's threads: the first frames and a piece asked for now come first.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        // The soundfont is opened at the first score the cache of rendered scores does not hold, and kept
        // open for the rest of the list: a start whose scores are all kept never loads it.
        std::string problem;
        std::shared_ptr<SoundFont> font;
        auto rendered = [&](const SoundDef& def, StreamedClip& clip) {
            if (!font) font = SoundFont::shared(rate_, problem);
            render(def, clip);
        };
        for (const SoundDef& def : todo) {
            if (stop_) return;
            if (def.kind == SoundDef::Kind::Music) {
                StreamedClip piece;   // into the cache only: memory holds the pieces that play
                if (!cache_.load(def, piece)) rendered(def, piece);
                continue;
            }
            auto [clip, mine] = claim(def);
            if (mine && !fromCache(def, *clip)) rendered(def, *clip);
            evict();
        }
        font.reset();
        releaseFreedMemory();
    });
}

void SoundBank::finishAhead()
{
    if (worker_.joinable()) worker_.join();
    std::vector<std::thread> pieces;
    {
        std::lock_guard lock(mutex_);
        pieces.swap(pieces_);
    }
    for (auto& t : pieces) t.join();
}

std::pair<std::shared_ptr<StreamedClip>, bool> SoundBank::claim(const SoundDef& sound)
{
    std::lock_guard lock(mutex_);
    if (sound.kind == SoundDef::Kind::Music) {
        auto& slot = music_[sound.name];
        if (auto held = slot.lock()) return {held, false};
        auto clip = std::make_shared<StreamedClip>();
        slot = clip;
        return {clip, true};
    }
    auto& slot = clips_[sound.name];
    slot.asked = ++useClock_;
    if (slot.clip) return {slot.clip, false};
    slot.clip = std::make_shared<StreamedClip>();
    return {slot.clip, true};
}

namespace {
std::size_t bytesOf(const StreamedClip& c) { return 2 * (c.clip.samples.size() + c.clip.tail.size()); }
} // namespace

void SoundBank::evict()
{
    std::lock_guard lock(mutex_);
    std::size_t total = 0;
    std::vector<std::map<std::string, Kept>::iterator> free;   // complete and held by nobody else
    for (auto it = clips_.begin(); it != clips_.end(); ++it) {
        total += bytesOf(*it->second.clip);
        if (it->second.clip.use_count() == 1 && it->second.clip->complete()) free.push_back(it);
    }
    if (total <= keptBytes_) return;
    std::sort(free.begin(), free.end(), [](auto a, auto b) { return a->second.asked < b->second.asked; });
    for (auto it : free) {
        if (total <= keptBytes_) break;
        total -= bytesOf(*it->second.clip);
        clips_.erase(it);
    }
}

std::size_t SoundBank::keptBytes() const
{
    std::lock_guard lock(mutex_);
    std::size_t total = 0;
    for (const auto& [name, kept] : clips_) total += bytesOf(*kept.clip);
    return total;
}

bool SoundBank::fromCache(const SoundDef& sound, StreamedClip& clip)
{
    if (!cache_.load(sound, clip)) return false;
    ++made_;
    return true;
}

void SoundBank::make(const SoundDef& sound, StreamedClip& clip)
{
    if (!fromCache(sound, clip)) render(sound, clip);
}

void SoundBank::render(const SoundDef& sound, StreamedClip& clip)
{
    synthesizeInto(sound, rate_, clip);
    cache_.store(sound, clip.clip);
    ++made_;
}

std::shared_ptr<const StreamedClip> SoundBank::get(const SoundDef& sound)
{
    const auto claimed = claim(sound);
    std::shared_ptr<StreamedClip> clip = claimed.first;
    if (!claimed.second) return clip;
    if (sound.kind == SoundDef::Kind::Effect) {
        make(sound, *clip);
        evict();
        return clip;
    }
    std::lock_guard lock(mutex_);
    pieces_.emplace_back([this, sound, clip] {
        make(sound, *clip);
        evict();
    });
    return clip;
}

std::size_t SoundBank::made() const { return made_; }

} // namespace platform::audio
