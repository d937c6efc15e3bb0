#include "platform/audio/SoundBank.h"

#include "platform/Assets.h"

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace platform::audio {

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
        if (def.file.empty() && (def.kind != SoundDef::Kind::Music || cache_.keeps(def))) todo.push_back(def);
    }
    // Effects first (all of them in well under a second), then loops, then music.
    std::stable_sort(todo.begin(), todo.end(), [](const SoundDef& a, const SoundDef& b) {
        auto order = [](SoundDef::Kind k) { return k == SoundDef::Kind::Effect ? 0 : k == SoundDef::Kind::Loop ? 1 : 2; };
        return order(a.kind) < order(b.kind);
    });
    worker_ = std::thread([this, todo = std::move(todo)] {
        // Behind the game's threads: the first frames and a piece asked for now come first.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        for (const SoundDef& def : todo) {
            if (stop_) return;
            if (def.kind == SoundDef::Kind::Music) {
                StreamedClip piece;   // into the cache only: memory holds the pieces that play
                if (!cache_.load(def, piece)) make(def, piece);
                continue;
            }
            auto [clip, mine] = claim(def);
            if (mine) make(def, *clip);
        }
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
    if (slot) return {slot, false};
    slot = std::make_shared<StreamedClip>();
    return {slot, true};
}

void SoundBank::make(const SoundDef& sound, StreamedClip& clip)
{
    if (!cache_.load(sound, clip)) {
        synthesizeInto(sound, rate_, clip);
        cache_.store(sound, clip.clip);
    }
    ++made_;
}

std::shared_ptr<const StreamedClip> SoundBank::get(const SoundDef& sound)
{
    const auto claimed = claim(sound);
    std::shared_ptr<StreamedClip> clip = claimed.first;
    if (!claimed.second) return clip;
    if (sound.kind == SoundDef::Kind::Effect) {
        make(sound, *clip);
        return clip;
    }
    std::lock_guard lock(mutex_);
    pieces_.emplace_back([this, sound, clip] { make(sound, *clip); });
    return clip;
}

std::size_t SoundBank::made() const { return made_; }

} // namespace platform::audio
