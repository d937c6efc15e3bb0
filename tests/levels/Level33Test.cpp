// Position 18: the drop on the magic spot, the window in which a jump can be restarted, and a drag the
// scene never released.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level33Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(33);
    }

    platform::MovieClip& her() const { return clip("her"); }

    // Presses her zone 60 px right of her position, so a drop with her position just past the stage's left
    // edge is still released over the scene; the release puts her position on (x, y).
    void dropHerAt(double x, double y)
    {
        const double offX = 60;
        auto& rt = platform::Runtime::get();
        rt.mouseDown(her().x + offX, her().y);
        rt.mouseMove(x + offX, y);
        rt.mouseUp(x + offX, y);
    }

    void jumps(int n)
    {
        for (int i = 0; i < n; ++i) {
            tap("z_jump");
            ticks(41);
        }
    }
};

// Each row: where her position is dropped, and whether that transforms her; any other drop is a jump. She
// goes home after either.
TEST_F(Level33Test, MagicSpotIsJudgedStrictlyByHerPosition)
{
    struct Case {
        double x, y;
        bool transforms;
    };
    const Case cases[] = {
        {-45, 460, false}, {190, 460, false}, {95, 375, false}, {95, 550, false}, {480, 233, false},
        {-44, 376, true},  {189, 549, true},  {95, 460, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dropped at " << c.x << ", " << c.y);
        jumps(2);
        clearTrace();
        dropHerAt(c.x, c.y);
        EXPECT_EQ(platform::Runtime::get().dragTarget(), nullptr);
        EXPECT_EQ(her().x, 480);
        EXPECT_EQ(her().y, 233);
        if (c.transforms) {
            EXPECT_EQ(level_->SOST, 0) << "the count starts again";
            EXPECT_EQ(level_->otchet, 2000);
            EXPECT_EQ(her().currentFrame(), 67);
            EXPECT_EQ(frame("her.magic"), 2);
            EXPECT_EQ(frame("vlogger.magic"), 2);
            EXPECT_EQ(effects(), (std::vector<int>{239}));
            EXPECT_FALSE(at("z_ventil").buttonMode);
        } else {
            EXPECT_EQ(level_->SOST, 3);
            EXPECT_EQ(level_->otchet, 600);
            EXPECT_EQ(effects(), (std::vector<int>{234}));
            EXPECT_TRUE(at("z_ventil").buttonMode);
        }
        freshStage();
    }
}

// Her zone answers in the first 15 frames of a jump and restarts it; from the vlogger's laugh on it waits.
TEST_F(Level33Test, JumpCanBeRestartedOnlyBeforeTheVloggerLaughs)
{
    tap("z_jump");
    ticks(14);
    ASSERT_EQ(level_->otchet, 614);
    tap("z_her");
    EXPECT_EQ(level_->SOST, 2);
    EXPECT_EQ(level_->otchet, 600);
    ticks(15);
    ASSERT_EQ(level_->otchet, 615);
    tap("z_her");
    EXPECT_EQ(level_->SOST, 2);
    EXPECT_EQ(platform::Runtime::get().dragTarget(), nullptr);
}

// A release the scene never hears leaves her dragging; the fifth jump drops the release listener, so no
// release could end that drag any more: the jump ends it and puts her home, as a release would.
TEST_F(Level33Test, DecidingJumpEndsADragTheSceneNeverReleased)
{
    jumps(4);
    auto& rt = platform::Runtime::get();
    rt.mouseDown(her().x, her().y);
    rt.mouseMove(700, 500);
    rt.mouseUp(2000, 2000);
    ASSERT_EQ(rt.dragTarget(), &her()) << "the release off the scene did not reach it";
    tap("z_jump");
    EXPECT_EQ(level_->otchet, 800);
    EXPECT_EQ(rt.dragTarget(), nullptr);
    EXPECT_EQ(her().x, 480);
    EXPECT_EQ(her().y, 233);
    EXPECT_EQ(ticksUntilEvent("Loose"), 102);
}

// Her fall off the cube makes the crab jump, at rest or after its dance, in either of her forms; a crab still
// dancing when she falls dances on.
TEST_F(Level33Test, HerFallMakesTheCrabJumpUnlessItIsDancing)
{
    struct Case {
        const char* what;
        bool transformed;
        int crabTappedBefore;   // frames before the fifth jump the crab is tapped; 0: never
        bool crabStarts;
    };
    const Case cases[] = {
        {"at rest", false, 0, true},
        {"transformed", true, 0, true},
        {"after its dance", false, 100, true},
        {"dancing", false, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStage();
        if (c.transformed) {
            dropHerAt(95, 460);
            ticks(90);
        }
        jumps(4);
        if (c.crabTappedBefore) {
            tap("z_krab");
            ticks(c.crabTappedBefore);
        }
        tap("z_jump");
        ticks(11);
        const int krab = frame("krab");
        EXPECT_EQ(frame("krab.watch"), 1);
        ticks(1);
        EXPECT_EQ(frame("krab.watch"), c.crabStarts ? 2 : 1);
        if (!c.crabStarts) {
            EXPECT_EQ(frame("krab"), krab + 1) << "the dance goes on";
        }
        EXPECT_EQ(ticksUntilEvent(c.transformed ? "Win" : "Loose"), 90);
    }
}

} // namespace
} // namespace levels_test
