// Position 24: the floor drag of the lift and its 360 px limit.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level26Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(26);
    }
};

// Each row: where the finger goes after a first move 100 px down (stage px from the press, down positive), the
// floor frame shown and whether the floor is down for good. Back at the press height the floor stays put.
TEST_F(Level26Test, FloorFollowsTheDragAndComesDownOnlyPast360Pixels)
{
    struct Case {
        double dy;
        int floorFrame;
        bool down;
    };
    const Case cases[] = {
        {0, 17, false},  {5.9, 1, false}, {6, 2, false},    {100, 17, false},
        {359.9, 60, false}, {360, 60, false}, {360.5, 60, true}, {-20, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved " << c.dy << " px");
        auto p = centreOf("z_lift");
        auto& rt = platform::Runtime::get();
        rt.mouseDown(p.x, p.y);
        rt.mouseMove(p.x, p.y + 100);
        rt.mouseMove(p.x, p.y + c.dy);
        EXPECT_EQ(frame("floor"), c.floorFrame);
        EXPECT_EQ(level_->otchet, c.down ? 1500 : 0);
        EXPECT_EQ(frame("dance_final"), c.down ? 2 : 1);
        EXPECT_EQ(at("z_butlift").buttonMode, !c.down);
        rt.mouseUp(p.x, p.y + c.dy);
        EXPECT_EQ(frame("floor"), c.down ? 60 : 1) << "a release short of the limit snaps the floor back";
        freshStage();
    }
}

// The floor rises a frame every second frame after the last press, and the lift opens once it is up.
TEST_F(Level26Test, LastPressSendsTheFloorUpThenWins)
{
    auto p = centreOf("z_lift");
    auto& rt = platform::Runtime::get();
    rt.mouseDown(p.x, p.y);
    rt.mouseMove(p.x, p.y + 361);
    ticks(200);
    ASSERT_EQ(level_->SOST, 2);
    ASSERT_TRUE(at("z_butlift").buttonMode);
    tap("z_butlift");
    ticks(2);
    EXPECT_EQ(frame("floor"), 59);
    ticks(114);
    EXPECT_EQ(frame("floor"), 2);
    ticks(2);
    EXPECT_EQ(frame("floor"), 1);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(ticksUntilEvent("Win"), 150);
}

} // namespace
} // namespace levels_test
