// Position 32: the play button's tap and hold, the rewind slider and the decks.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level2Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(2);
    }
    platform::DisplayObject& knob() const { return at("buttons_play.btn_rew"); }
    // Presses the play zone, holds it `held` frames, moves the pointer by dx and releases there.
    void holdAndRelease(int held, double dx)
    {
        pressAndMove("z_play", dx, 0, held);
        releasePointer();
    }
};

// A release within 14 frames of the press toggles the music, also after a small drag; a longer press never
// does. The knob snaps back either way.
TEST_F(Level2Test, OnlyAShortPressToggles)
{
    struct Case {
        int held;
        double dx;
        bool toggles;
    };
    const Case cases[] = {{0, 0, true}, {14, 30, true}, {15, 0, false}, {40, 60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << ", dragged " << c.dx);
        holdAndRelease(c.held, c.dx);
        EXPECT_EQ(knob().x, 40);
        EXPECT_EQ(level_->r1, 0);
        EXPECT_EQ(level_->SOST, c.toggles ? 1 : 0);
        EXPECT_EQ(frame("buttons_play.btn_play_1"), c.toggles ? 2 : 1);
        EXPECT_EQ(frame("gnorp"), c.toggles ? 3 : 1);
        EXPECT_EQ(level_->otchet, c.toggles ? 500 : 0);
        freshStage();
    }
}

// The knob stops at 40 on the left; past 140 the slider ends at once, during the drag, and the state it ends
// in follows whether the music was playing.
TEST_F(Level2Test, KnobTravelAndTheSlidersEnd)
{
    struct Case {
        int tapsFirst;
        double dx;
        double knobX;
        int sost;
    };
    const Case cases[] = {{0, -50, 40, 0}, {0, 100, 140, 0}, {0, 101, 140, 9}, {1, 101, 140, 10}, {2, 130, 140, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tapsFirst << " taps, dragged " << c.dx);
        for (int i = 0; i < c.tapsFirst; ++i) {
            tap("z_play");
            ticks(10);
        }
        auto p = centreOf("z_play");
        auto& rt = platform::Runtime::get();
        rt.mouseDown(p.x, p.y);
        rt.mouseMove(p.x + c.dx, p.y);
        EXPECT_EQ(knob().x, c.knobX);
        EXPECT_EQ(level_->SOST, c.sost);
        const bool ended = c.sost >= 9;
        EXPECT_EQ(at("z_rew").buttonMode, ended);
        EXPECT_EQ(level_->HINT, ended ? 1 : 0);
        rt.mouseUp(p.x + c.dx, p.y);
        EXPECT_EQ(knob().x, ended ? 140 : 40) << "after the end the release does nothing";
        EXPECT_EQ(level_->SOST, ended ? c.sost : c.sost + 1) << "short of the end, a quick press still toggles";
        freshStage();
    }
}

// Rewind while paused needs one more tap on play; each path ends in the closing show 310 frames later.
TEST_F(Level2Test, RewindWhilePausedThenPlayWins)
{
    holdAndRelease(0, 110);
    ASSERT_EQ(level_->SOST, 9);
    tap("z_rew");
    EXPECT_EQ(level_->SOST, 19);
    EXPECT_EQ(level_->HINT, 2);
    EXPECT_FALSE(at("z_rew").buttonMode);
    tap("z_play");
    EXPECT_EQ(level_->SOST, 20);
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_EQ(ticksUntilEvent("Win"), 310);
}

// The first deck silences the Gnorp for good: a later pause shows the hand cursor, but he no longer reacts.
TEST_F(Level2Test, FirstDeckSilencesTheGnorpForGood)
{
    tap("z_dj_1");
    tap("z_play");
    ticks(10);
    tap("z_play");
    ticks(10);
    ASSERT_EQ(level_->SOST, 2);
    EXPECT_TRUE(at("z_gnorp").buttonMode);
    tap("z_gnorp");
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(frame("gnorp"), 1);
    EXPECT_EQ(effects(), (std::vector<int>{12, 15, 15}));
}

} // namespace
} // namespace levels_test
