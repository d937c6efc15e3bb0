// The mixer backend on SDL's dummy audio driver: no sound card needed, real SDL_mixer channels.
#include "platform/Assets.h"
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using namespace platform::sdl;

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string problem;
        audio = SdlAudio::open({}, problem);
        if (!audio) GTEST_SKIP() << problem;
        effect.name = "fx_click";
        effect.lengthMs = 300;
        music.name = "music_theme";
        music.kind = SoundDef::Kind::Music;
    }
    void TearDown() override
    {
        audio.reset();
        SDL_Quit();
    }
    std::shared_ptr<SdlAudio> audio;
    SoundDef effect, music;
};

TEST_F(SdlAudioTest, ChannelsPlayOverlapAndStopAlone)
{
    audio->start(1, effect, 0, 1, 0);
    audio->start(2, effect, 0, 0.5, -1);
    audio->start(3, music, 1000, 0, 0.5);   // muted, still playing
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPlaying(2));
    EXPECT_TRUE(audio->isPlaying(3));
    audio->finishAhead();                  // the music is made on a thread of its own
    EXPECT_EQ(audio->loadedClips(), 2u);   // one clip per class, made once
    audio->stop(2);
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_FALSE(audio->isPlaying(2));
    audio->stop(2);                        // harmless twice
    audio->stop(99);                       // and for ids never started
    audio->setVolume(99, 1, 0);
    EXPECT_FALSE(audio->isPlaying(99));
    audio->setVolume(3, 0.8, 0);
    EXPECT_TRUE(audio->isPlaying(3));
}

TEST_F(SdlAudioTest, MoreChannelsThanTheMixerStartedWith)
{
    for (int id = 1; id <= 40; ++id) audio->start(id, music, 1000, 1, 0);
    for (int id = 1; id <= 40; ++id) EXPECT_TRUE(audio->isPlaying(id)) << id;
    EXPECT_EQ(audio->playingChannels(), 40u);
}

TEST_F(SdlAudioTest, AFinishedChannelReusedByAnotherSoundIsNotReportedAsTheOld)
{
    effect.lengthMs = 120;
    audio->start(1, effect, 0, 1, 0);
    for (int i = 0; i < 100 && audio->isPlaying(1); ++i) SDL_Delay(20);
    ASSERT_FALSE(audio->isPlaying(1)) << "a 120 ms effect did not end within 2 s";
    audio->start(2, effect, 5, 1, 0);   // takes the freed mixer channel
    EXPECT_TRUE(audio->isPlaying(2));
    EXPECT_FALSE(audio->isPlaying(1));
    audio->stop(1);                     // must not stop channel 2's sound
    EXPECT_TRUE(audio->isPlaying(2));
}

TEST_F(SdlAudioTest, AMissingAudioFileFallsBackToThePlaceholder)
{
    effect.file = "no/such/file.ogg";
    audio->start(1, effect, 0, 1, 0);
    EXPECT_TRUE(audio->isPlaying(1));
}

} // namespace
