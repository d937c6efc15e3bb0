/*
 * Keeps sounds as records on a clock instead of playing them. start() stores a channel with the
 * time its last repeat ends, and update() moves the clock on and drops the channels that are over.
 * The clock takes the larger of its own and the given time, so it never runs back. Without a
 * current runtime the records still work, but no trace lines are written.
 */
#include "platform/backend/headless/HeadlessAudio.h"

#include "platform/Assets.h"
#include "platform/Runtime.h"
#include "platform/detail/RuntimeImpl.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
// Whether a trace line would reach anyone: the lines are built only then.
bool tracing()
{
    Runtime* rt = detail::currentRuntime();
    return rt && rt->trace().enabled();
}
void emit(std::initializer_list<TraceField> line)
{
    if (Runtime* rt = detail::currentRuntime()) rt->trace().emit(line);
}
} // namespace

void HeadlessAudio::start(int channelId, const SoundDef& sound, int loops, double volume, double pan)
{
    // A sound started in the middle of a tick starts at the runtime's time, which may be ahead of the last
    // update.
    if (Runtime* rt = detail::currentRuntime()) nowMs_ = std::max(nowMs_, rt->nowMs());
    Channel ch;
    ch.cls = sound.name;
    ch.loops = loops;
    ch.volume = volume;
    ch.pan = pan;
    ch.startMs = nowMs_;
    // Zero or negative loops count as one play: a length of 500 started at 1000 ends at 2500 with
    // 3 loops, at 1500 with 0.
    ch.endMs = nowMs_ + sound.lengthMs * std::max(1, loops);
    // Only lowered here. Stopping or replacing a channel may leave it too early, which costs
    // update() one needless scan but never misses an end.
    firstEndMs_ = std::min(firstEndMs_, ch.endMs);
    channels_[channelId] = ch;
    if (tracing()) {
        emit({{"audio", "start"}, {"ch", channelId}, {"cls", sound.name}, {"loops", loops}, {"vol", volume}});
    }
}

void HeadlessAudio::stop(int channelId)
{
    if (channels_.erase(channelId) == 0) return;
    if (tracing()) emit({{"audio", "stop"}, {"ch", channelId}});
}

void HeadlessAudio::setVolume(int channelId, double volume, double pan)
{
    auto it = channels_.find(channelId);
    if (it == channels_.end()) return;
    it->second.volume = volume;
    it->second.pan = pan;
    if (tracing()) emit({{"audio", "volume"}, {"ch", channelId}, {"vol", volume}});
}

bool HeadlessAudio::isPlaying(int channelId) const
{
    return channels_.count(channelId) != 0;
}

void HeadlessAudio::update(double nowMs)
{
    nowMs_ = std::max(nowMs_, nowMs);
    if (nowMs_ < firstEndMs_) return;
    // An end equal to the clock counts as over, matching the strict test above.
    std::erase_if(channels_, [&](const auto& entry) { return entry.second.endMs <= nowMs_; });
    firstEndMs_ = std::numeric_limits<double>::infinity();
    for (const auto& [id, ch] : channels_) firstEndMs_ = std::min(firstEndMs_, ch.endMs);
}

const HeadlessAudio::Channel* HeadlessAudio::channel(int channelId) const
{
    // The pointer leads into the map, so it is good only until the channel is erased.
    auto it = channels_.find(channelId);
    return it == channels_.end() ? nullptr : &it->second;
}

std::shared_ptr<AudioBackend> makeHeadlessAudio()
{
    return std::make_shared<HeadlessAudio>();
}

} // namespace platform
