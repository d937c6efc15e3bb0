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
        level_->destroy();
        SetUp();
    }
}

// A channel change during such a hold ends it: the change runs to its end (picture and music of the next
// channel), the curtain stays open, and only a new press holds it again.
TEST_F(Level12Test, AChannelChangeDuringAHoldEndsTheHold)
{
    holdWithLostRelease(97);
    tap("z_monitor");
    ticks(4);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(frame("videos"), 2);
    EXPECT_EQ(sounds("MUSIC_FUNCTION"), (std::vector<SoundCall>{{"MUSIC_FUNCTION", 32, "s12_mus2"}}));
    ticks(200);
    EXPECT_FALSE(tookOff());
    EXPECT_EQ(frame("rocket"), 6);
    EXPECT_EQ(events(), std::vector<std::string>{});

    press("z_shtora");
    ticks(100);
    EXPECT_TRUE(tookOff());
}

} // namespace
} // namespace levels_test
