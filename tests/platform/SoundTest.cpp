// Sounds over the headless backend: instances, loop counts on the virtual clock, idle channels, the
// mixer's multiply and stopAll.
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundSystem.h"
#include "platform/backend/headless/HeadlessAudio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform;

namespace {

// Each test gets a new runtime holding two sounds and a headless backend. The fixture shares
// ownership of that backend, so a test can compare what a SoundChannel reports with what the
// backend holds under the same id.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssetLibrary lib;
        // The 500 ms length is the base of the timing tests below: changing it changes their end
        // times and tick counts.
        lib.addSound({"s01_bachok", SoundDef::Kind::Effect, 500, "", {}});
        lib.addSound({"music_1", SoundDef::Kind::Music, 30000, "", {}});
        Runtime& rt = Runtime::reset(std::move(lib));
        // Only audio lines are kept, so tests can count them exactly. The sink captures this
        // fixture, which is why TearDown replaces the runtime before lines is destroyed.
        rt.trace().setSink([this](const TraceObject& line) {
            if (line.contains("audio")) lines.push_back(line);
        });
        audio = std::make_shared<HeadlessAudio>();
        rt.setAudioBackend(audio);
    }
    void TearDown() override { Runtime::reset(); }

    std::vector<TraceObject> lines;
    std::shared_ptr<HeadlessAudio> audio;
};

TEST_F(SoundTest, LoopCountSetsHowLongAPlayLasts)
{
    // Zero and negative counts play once, like 1; above that the length is loops times 500 ms, so
    // 2 gives 1000 and 1000 gives 500000.
    const struct { int loops; double endMs; } cases[] = {{0, 500}, {1, 500}, {2, 1000}, {1000, 500000}, {-3, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        Runtime& rt = Runtime::get();
        // The clock runs on from case to case, so endMs is compared relative to this start.
        const double start = rt.nowMs();
        auto ch = Sound("s01_bachok").play(0, c.loops);
        ASSERT_NE(ch->id(), 0);
        ASSERT_NE(audio->channel(ch->id()), nullptr);
        EXPECT_EQ(audio->channel(ch->id())->endMs - start, c.endMs);
        rt.idle(c.endMs - 1);
        EXPECT_TRUE(ch->playing());
        rt.idle(1);
        EXPECT_FALSE(ch->playing()) << "ends exactly after its last repeat";
        ch->stop();
    }
    // Five cases leave five start lines, so running out traced nothing either.
    EXPECT_EQ(lines.size(), std::size(cases)) << "an ended channel's stop() writes nothing";
}

TEST_F(SoundTest, PlayOnceEndsOnTheTickClock)
{
    Runtime& rt = Runtime::get();
    rt.stage().frameRate = 20;   // 50 ms a tick
    auto ch = Sound("s01_bachok").play(0, 1);
    // Nine ticks reach 450 ms, and the tenth lands exactly on the 500 ms end.
    for (int i = 0; i < 9; ++i) rt.tick();
    EXPECT_TRUE(ch->playing());
    rt.tick();
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(Runtime::get().sound().liveChannels(), 0u);
}

TEST_F(SoundTest, EveryPlayIsANewOverlappingInstance)
{
    Sound s("s01_bachok");
    auto a = s.play();
    auto b = s.play();
    EXPECT_NE(a->id(), b->id());
    EXPECT_TRUE(a->playing());
    EXPECT_TRUE(b->playing());
    ASSERT_EQ(lines.size(), 2u);
    // The whole object is compared, so an added or missing field fails too. Frame is 0 because no
    // tick has run, and play() without arguments traces loops 0.
    EXPECT_EQ(lines[0], (TraceObject{{"f", 0}, {"audio", "start"}, {"ch", a->id()}, {"cls", "s01_bachok"}, {"loops", 0}, {"vol", 1.0}}));
    a->stop();
    EXPECT_FALSE(a->playing());
    EXPECT_TRUE(b->playing());
}

TEST_F(SoundTest, UnknownClassGivesAnIdleChannel)
{
    Sound s("s99_absent");
    EXPECT_FALSE(s.exists());
    std::shared_ptr<SoundChannel> ch;
    // A missing sound must still give a usable object, so callers need no null check. Id 0 marks
    // it idle.
    ASSERT_NO_THROW(ch = s.play(0, 1000));
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->id(), 0);
    EXPECT_FALSE(ch->playing());
    ch->stop();
    ch->setSoundTransform(SoundTransform(0.3));
    EXPECT_EQ(ch->soundTransform().volume, 0.3);
    EXPECT_EQ(audio->playingCount(), 0u);
    // The one line comes from play(); stop() and setSoundTransform() on the idle channel added
    // none.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["audio"], "missing");

    SoundChannel idle;   // a channel constructed directly is idle too
    idle.stop();
    EXPECT_FALSE(idle.playing());
}

TEST_F(SoundTest, TransformsAreCopiesAndTheMixerMultiplies)
{
    SoundTransform t(0.5);
    auto ch = Sound("music_1").play(0, 1000, &t);
    t.volume = 0.9;   // the channel holds its own copy
    EXPECT_EQ(ch->soundTransform().volume, 0.5);
    EXPECT_EQ(audio->channel(ch->id())->volume, 0.5);

    SoundMixer::setSoundTransform(SoundTransform(0.5));
    // The backend gets channel volume times mixer volume: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(audio->channel(ch->id())->volume, 0.25);
    EXPECT_EQ(ch->soundTransform().volume, 0.5) << "the channel's own transform is not changed by the mixer";
    auto later = Sound("s01_bachok").play();
    EXPECT_EQ(audio->channel(later->id())->volume, 0.5) << "a channel started under the mixer starts mixed";

    ch->setSoundTransform(SoundTransform(1.0));
    EXPECT_EQ(audio->channel(ch->id())->volume, 0.5);

    lines.clear();
    SoundMixer::setSoundTransform(SoundTransform(0.5));   // no change, no backend call
    EXPECT_TRUE(lines.empty());
    SoundMixer::setSoundTransform(SoundTransform(0));
    EXPECT_EQ(audio->channel(ch->id())->volume, 0);
    EXPECT_EQ(SoundMixer::soundTransform().volume, 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["audio"], "volume");
}

TEST_F(SoundTest, MutedLoopKeepsItsPlace)
{
    Runtime& rt = Runtime::get();
    // Four repeats of 500 ms. The steps below add up to 500 + 1000 + 499 = 1999 ms, then one more.
    auto ch = Sound("s01_bachok").play(0, 4);   // 2000 ms
    rt.idle(500);
    SoundMixer::setSoundTransform(SoundTransform(0));
    rt.idle(1000);
    SoundMixer::setSoundTransform(SoundTransform(1));
    EXPECT_TRUE(ch->playing());
    rt.idle(499);
    EXPECT_TRUE(ch->playing());
    rt.idle(1);
    EXPECT_FALSE(ch->playing()) << "muting did not pause: the loop ends when it would have";
}

TEST_F(SoundTest, StopAllStopsEveryChannelAndKeepsObjectsValid)
{
    auto a = Sound("music_1").play(0, 1000);
    auto b = Sound("s01_bachok").play();
    // Drops the two start lines, so the count below covers stopAll alone.
    lines.clear();
    SoundMixer::stopAll();
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    EXPECT_EQ(audio->playingCount(), 0u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["audio"], "stop");
    EXPECT_EQ(lines[1]["audio"], "stop");
    lines.clear();
    a->stop();
    a->setSoundTransform(SoundTransform(0.2));
    // The object still stores the new transform although nothing is playing.
    EXPECT_EQ(a->soundTransform().volume, 0.2);
    EXPECT_TRUE(lines.empty()) << "a stopped channel reaches the backend no more";
    auto c = Sound("s01_bachok").play();
    EXPECT_TRUE(c->playing()) << "the system plays again after stopAll";
}

TEST_F(SoundTest, ChannelKeptAcrossAResetNeverTouchesTheNewRuntime)
{
    auto old = Sound("music_1").play(0, 1000);
    AssetLibrary lib;
    lib.addSound({"music_1", SoundDef::Kind::Music, 30000, "", {}});
    Runtime::reset(std::move(lib));
    auto fresh = Sound("music_1").play(0, 1000);
    // Without equal ids, old->stop() could not hit the new channel by mistake and the check below
    // would prove nothing.
    ASSERT_EQ(fresh->id(), old->id()) << "ids restart with the runtime; the test needs them to collide";
    EXPECT_FALSE(old->playing());
    old->stop();
    EXPECT_TRUE(fresh->playing());
    EXPECT_EQ(SoundMixer::soundTransform().volume, 1);
}

} // namespace
