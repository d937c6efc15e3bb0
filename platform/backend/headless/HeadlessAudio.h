#pragma once
// The audio backend of headless runs and tests: no sound, only state on the virtual clock and trace lines.
#include "platform/Sound.h"

#include <limits>
#include <map>
#include <string>

namespace platform {

class HeadlessAudio : public AudioBackend {
public:
    void start(int channelId, const SoundDef& sound, int loops, double volume, double pan) override;
    void stop(int channelId) override;
    void setVolume(int channelId, double volume, double pan) override;
    bool isPlaying(int channelId) const override;
    // Ends every channel whose last repeat is over at nowMs.
    void update(double nowMs) override;

    struct Channel {
        std::string cls;
        int loops = 0;
        double volume = 1;
        double pan = 0;
        double startMs = 0;
        double endMs = 0;   // start + length * max(1, loops)
    };
    // The channel while it plays; null once it ended or was stopped.
    const Channel* channel(int channelId) const;
    std::size_t playingCount() const { return channels_.size(); }
    double nowMs() const { return nowMs_; }

private:
    std::map<int, Channel> channels_;
    double nowMs_ = 0;
    // No channel ends before this time: until then an update has nothing to end.
    double firstEndMs_ = std::numeric_limits<double>::infinity();
};

} // namespace platform
