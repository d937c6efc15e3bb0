// Position 33: the hold on the curtain when its release never reaches the scene (let go over the overlay or
// outside the window). The hold then runs on as if still held, and whatever the player taps next must not
// be overtaken by a take-off.
#include "LevelFixture.h"

#include <algorithm>

namespace levels_test {
namespace {

class Level12Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(12);
    }

    // The curtain opened, then pressed and let go off the scene: the hold keeps counting.
    void holdWithLostRelease(int framesHeld)
    {
        tap("z_shtora");
        ticks(10);
        ASSERT_EQ(level_->otchet, 0);
        press("z_shtora");
        platform::Runtime::get().mouseUp(-50, 300);
        ticks(framesHeld);
        ASSERT_EQ(frame("rocket"), 6) << "the curtain stays open";
    }

    bool tookOff() const
    {
        const auto fx = effects();
        return frame("rocket") >= 12 || std::find(fx.begin(), fx.end(), 84) != fx.end();
    }
};

TEST_F(Level12Test, ALostReleaseStillLaunchesTheRocketWhenNothingElseHappens)
{
    holdWithLostRelease(99);
    EXPECT_FALSE(tookOff());
    ticks(1);
    EXPECT_TRUE(tookOff());
    EXPECT_EQ(level_->otchet, 1000);
    EXPECT_EQ(ticksUntilEvent("Win"), 510);
}

// The spell cast while such a hold runs is a fail: the hold must not launch the rocket over it and turn it
// into a win.
TEST_F(Level12Test, ASpellDuringAHoldLoses)
{
    for (int held : {1, 60, 98}) {
        SCOPED_TRACE(testing::Message() << "spell after " << held << " frames of the hold");
        holdWithLostRelease(held);
        tap("z_her");
        EXPECT_EQ(ticksUntilEvent("Loose", 700), 160);
        EXPECT_FALSE(tookOff());
        EXPECT_EQ(frame("her"), 4);
        EXPECT_EQ(events(), std::vector<std::string>{"Loose"});
        freshStage();
    }
}

// A channel change during such a hold: the monitor tap's own release reaches the scene and closes the
// curtain (effect 82), the change runs to its end (picture and music of the next channel), and no take-off
// follows; the next tap on the curtain opens it again.
TEST_F(Level12Test, AMonitorTapDuringAHoldClosesTheCurtainWithItsRelease)
{
    holdWithLostRelease(97);
    clearTrace();
    tap("z_monitor");
    EXPECT_EQ(effects(), std::vector<int>{82});
    EXPECT_EQ(frame("rocket"), 7) << "the curtain closes";
    ticks(4);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(frame("videos"), 2);
    EXPECT_EQ(sounds("MUSIC_FUNCTION"), (std::vector<SoundCall>{{"MUSIC_FUNCTION", 32, "s12_mus2"}}));
    ticks(200);
    EXPECT_FALSE(tookOff());
    EXPECT_EQ(events(), std::vector<std::string>{});

    tap("z_shtora");
    EXPECT_EQ(level_->otchet, 300) << "the closed curtain opens again";
}

// A channel change whose release is lost too: the hold waits while the change runs, so the rocket takes off
// 13 frames after the tap instead of 10.
TEST_F(Level12Test, AHoldWaitsWhileAChannelChanges)
{
    holdWithLostRelease(90);
    press("z_monitor");
    platform::Runtime::get().mouseUp(-50, 300);
    ticks(4);
    ASSERT_EQ(level_->otchet, 0) << "the change is over, and on its last frame the hold counts again";
    ticks(8);
    EXPECT_FALSE(tookOff());
    ticks(1);
    EXPECT_TRUE(tookOff());
    EXPECT_EQ(level_->otchet, 1000);
}

} // namespace
} // namespace levels_test
