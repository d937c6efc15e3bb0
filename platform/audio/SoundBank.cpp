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
        if (def.file.empty()) todo.push_back(def);
    }
    // Effects first (all of them in well under a second); music and loops stream when asked for before the
    // worker comes to them, so a level's music never waits for the rest of the table.
    std::stable_partition(todo.begin(), todo.end(), [](const SoundDef& d) { return d.kind == SoundDef::Kind::Effect; });
    worker_ = std::thread([this, todo = std::move(todo)] {
        // Behind the game's threads: the first frames and a piece asked for now come first.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        for (const SoundDef& def : todo) {
            if (stop_) return;
            auto [clip, mine] = claim(def.name);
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

std::pair<std::shared_ptr<StreamedClip>, bool> SoundBank::claim(const std::string& name)
{
    std::lock_guard lock(mutex_);
    auto& slot = clips_[name];
    if (slot) return {slot, false};
    slot = std::make_shared<StreamedClip>();
    return {slot, true};
}

void SoundBank::make(const SoundDef& sound, StreamedClip& clip)
{
    synthesizeInto(sound, rate_, clip);
    ++made_;
}

std::shared_ptr<const StreamedClip> SoundBank::get(const SoundDef& sound)
{
    const auto claimed = claim(sound.name);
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
