#include "platform/audio/SoundBank.h"

#include "platform/Assets.h"

#include <algorithm>

namespace platform::audio {

SoundBank::~SoundBank()
{
    stop_ = true;
    if (worker_.joinable()) worker_.join();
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
    std::stable_partition(todo.begin(), todo.end(), [](const SoundDef& d) { return d.kind != SoundDef::Kind::Effect; });
    worker_ = std::thread([this, todo = std::move(todo)] {
        for (const SoundDef& def : todo) {
            if (stop_) return;
            get(def);
        }
    });
}

void SoundBank::finishAhead()
{
    if (worker_.joinable()) worker_.join();
}

SoundBank::Entry& SoundBank::entry(const std::string& name)
{
    std::lock_guard lock(mutex_);
    auto& slot = entries_[name];
    if (!slot) slot = std::make_unique<Entry>();
    return *slot;
}

std::shared_ptr<const Clip> SoundBank::get(const SoundDef& sound)
{
    Entry& e = entry(sound.name);
    std::call_once(e.once, [&] {
        e.clip = std::make_shared<const Clip>(synthesize(sound, rate_));
        ++made_;
    });
    return e.clip;
}

std::size_t SoundBank::made() const { return made_; }

} // namespace platform::audio
