#include "platform/Sound.h"

#include "platform/Runtime.h"
#include "platform/SoundSystem.h"
#include "platform/detail/RuntimeImpl.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// The system that owns a channel, or null when the channel is idle or belongs to a runtime that is gone.
SoundSystem* systemOf(int id, std::uint64_t owner)
{
    if (id == 0) return nullptr;
    Runtime* rt = detail::currentRuntime();
    if (!rt || rt->sound().serial() != owner) return nullptr;
    return &rt->sound();
}

} // namespace

// ---- SoundChannel ---------------------------------------------------------------------------------------

SoundChannel::SoundChannel() = default;
SoundChannel::~SoundChannel() = default;   // the sound plays on: dropping the channel object does not stop it

void SoundChannel::stop()
{
    if (SoundSystem* s = systemOf(id_, owner_)) s->stop(id_);
}

void SoundChannel::setSoundTransform(const SoundTransform& t)
{
    transform_ = t;
    if (SoundSystem* s = systemOf(id_, owner_)) s->setTransform(id_, t);
}

bool SoundChannel::playing() const
{
    SoundSystem* s = systemOf(id_, owner_);
    return s && s->playing(id_);
}

// ---- Sound ----------------------------------------------------------------------------------------------

Sound::Sound(std::string className) : className_(std::move(className)) {}

bool Sound::exists() const
{
    return Runtime::get().assets().sound(className_) != nullptr;
}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, const SoundTransform* transform) const
{
    // Playback always starts at the beginning: the game only ever passes 0.
    (void)startTimeMs;
    Runtime& rt = Runtime::get();
    auto channel = std::make_shared<SoundChannel>();
    if (transform) channel->transform_ = *transform;
    const SoundDef* def = rt.assets().sound(className_);
    if (!def) {
        // Playing nothing is the runtime's answer to a sound it cannot play; the line shows the gap.
        rt.trace().emit({{"audio", "missing"}, {"cls", className_}});
        return channel;
    }
    channel->id_ = rt.sound().start(*def, loops < 0 ? 0 : loops, channel->transform_);
    channel->owner_ = rt.sound().serial();
    return channel;
}

// ---- SoundMixer -----------------------------------------------------------------------------------------

SoundTransform SoundMixer::soundTransform()
{
    return Runtime::get().sound().mixer();
}

void SoundMixer::setSoundTransform(const SoundTransform& t)
{
    Runtime::get().sound().setMixer(t);
}

void SoundMixer::stopAll()
{
    Runtime::get().sound().stopAll();
}

} // namespace platform
