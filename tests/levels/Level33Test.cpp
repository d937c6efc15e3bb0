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

} // namespace
} // namespace levels_test
