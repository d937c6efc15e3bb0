#pragma once
// A fresh runtime and fresh core statics per test, with the trace collected and the audio recorded.
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "platform/Assets.h"
#include "platform/Document.h"
#include "platform/Runtime.h"
#include "platform/testing/BuildPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace coretest {

// Remembers what the sound service asked of the machine.
class RecordingAudio : public platform::AudioBackend {
public:
    struct Start {
        int ch;
        std::string cls;
        int loops;
    };
    std::vector<Start> starts;
    std::vector<int> stops;
    std::map<int, double> volume;   // last effective volume per channel
    std::set<int> live;

    void start(int channelId, const platform::SoundDef& sound, int loops, double vol, double) override
    {
        starts.push_back({channelId, sound.name, loops});
        volume[channelId] = vol;
        live.insert(channelId);
    }
    void stop(int channelId) override
    {
        stops.push_back(channelId);
        live.erase(channelId);
    }
    void setVolume(int channelId, double vol, double) override { volume[channelId] = vol; }
    bool isPlaying(int channelId) const override { return live.count(channelId) > 0; }
};

// The sound descriptions of the asset library, read alone so that other groups' files do not matter here.
inline const platform::AssetLibrary& soundLibrary()
{
    static const platform::AssetLibrary lib = [] {
        auto dir = std::filesystem::temp_directory_path() / ("gnorp_core_sounds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::filesystem::path(platform::testing::sourceDir()) / "assets" / "sounds.json",
                                   dir / "sounds.json", std::filesystem::copy_options::overwrite_existing);
        auto loaded = platform::AssetLibrary::loadDirectory(dir);
        std::filesystem::remove_all(dir);
        return loaded;
    }();
    return lib;
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { resetWorld({}); }

    void resetWorld(platform::DeviceSettings device)
    {
        platform::Runtime::reset(soundLibrary(), std::move(device));
        audio = std::make_shared<RecordingAudio>();
        platform::Runtime::get().setAudioBackend(audio);
        platform::Runtime::get().setUrlOpener([this](const std::string& url) { urls.push_back(url); });
        ASSERT_TRUE(platform::documentHooks().resetGameState) << "the core registers resetGameState";
        platform::documentHooks().resetGameState();
        lines.clear();
        urls.clear();
        platform::Runtime::get().trace().setSink([this](const platform::TraceObject& o) { lines.push_back(o); });
    }

    // Trace lines that carry the given key, without the frame number.
    std::vector<platform::TraceObject> linesWith(const std::string& key) const
    {
        std::vector<platform::TraceObject> out;
        for (auto o : lines) {
            if (o.contains(key)) {
                o.erase("f");
                out.push_back(o);
            }
        }
        return out;
    }

    std::shared_ptr<RecordingAudio> audio;
    std::vector<platform::TraceObject> lines;
    std::vector<std::string> urls;
};

} // namespace coretest
