// Position 29: the hold on the singer and the release over the listener.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level34Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(34);
    }
};

// The release counts only once the scene has built up to frame 50, 300 frames after the press, and only
// inside the listener's rectangle.
TEST_F(Level34Test, ReleaseSucceedsOnlyOnTheCompleteSceneOverTheListener)
{
    struct Case {
        int held;
        double dx, dy;   // from the listener's top left corner
        bool success;
    };
    const Case cases[] = {
        {299, 5, 5, false}, {300, 5, 5, true},   {450, 5, 5, true},
        {300, -2, 5, false}, {300, 5, -2, false}, {300, -300, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " released at +" << c.dx << ", +" << c.dy);
        const platform::Rect humo = at("z_humo").ownStageRect();
        press("z_vundo");
        ticks(c.held);
        EXPECT_EQ(scene().currentFrame(), c.held >= 300 ? 50 : 49);
        platform::Runtime::get().mouseUp(humo.x + c.dx, humo.y + c.dy);
        EXPECT_EQ(frame("vundo.vundo_m"), 1);
        if (c.success) {
            EXPECT_EQ(level_->otchet, 1000);
            EXPECT_EQ(level_->SOST, 0);
            EXPECT_EQ(level_->HINT, 2);
            ticks(19);
            EXPECT_FALSE(at("z_humo").buttonMode);
            ticks(1);
            EXPECT_TRUE(at("z_humo").buttonMode);
        } else {
            EXPECT_EQ(level_->otchet, 3000);
            EXPECT_EQ(level_->SOST, 1);
            EXPECT_EQ(level_->HINT, 0);
            EXPECT_FALSE(at("z_humo").buttonMode);
        }
        freshStage();
    }
}

// The rewind takes the scene back one frame a frame; the frame after it reaches frame 1 decides, and only the
// third failure runs out into the losing outro, while the hint is locked at the release itself.
TEST_F(Level34Test, RewindRunsBackFrameByFrameAndTheThirdFailureLoses)
{
    press("z_vundo");
    ticks(30);   // frame 5 at count 130
    ASSERT_EQ(scene().currentFrame(), 5);
    release("z_vundo");
    ticks(4);
    EXPECT_EQ(scene().currentFrame(), 1);
    EXPECT_EQ(level_->otchet, 3004);
    ticks(1);
    EXPECT_EQ(level_->otchet, 0) << "back to waiting on the frame after frame 1";

    // A release before the scene has moved decides on the first rewind frame.
    tap("z_vundo");
    ticks(1);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(level_->SOST, 2);

    tap("z_vundo");
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    ticks(1);
    EXPECT_EQ(level_->otchet, 3500);
    EXPECT_EQ(frame("vundo.vundo_m"), 5);
    EXPECT_EQ(ticksUntilEvent("Loose"), 50);
    EXPECT_EQ(effects(), (std::vector<int>{244}));
}

} // namespace
} // namespace levels_test
