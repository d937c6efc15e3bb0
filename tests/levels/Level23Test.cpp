// Position 17: the goat preview dragged into the video's frame, and the tap on the video that decides.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level23Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(23);
    }

    platform::MovieClip& prev2() const { return clip("prev2"); }

    // Presses the goat preview's zone and moves the pointer so the preview's position lands on (x, y).
    void dragPreviewTo(double x, double y)
    {
        pressAndMove("z_prev2", x - prev2().x, y - prev2().y);
    }
};

// Each row: where the preview's position is moved, and whether that places it in the frame. The test is
// strict on all four bounds and made on the move itself.
TEST_F(Level23Test, PreviewIsPlacedTheMomentItEntersTheFrameArea)
{
    struct Case {
        double x, y;
        bool placed;
    };
    const Case cases[] = {
        {50, 200, false}, {550, 200, false}, {300, 105, false}, {300, 360, false},
        {51, 106, true},  {549, 359, true},  {300, 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved to " << c.x << ", " << c.y);
        dragPreviewTo(c.x, c.y);
        auto& rt = platform::Runtime::get();
        EXPECT_EQ(level_->SOST, c.placed ? 1 : 0);
        EXPECT_EQ(prev2().currentFrame(), c.placed ? 3 : 1);
        EXPECT_EQ(rt.dragTarget(), c.placed ? nullptr : &prev2());
        EXPECT_EQ(effects(), c.placed ? std::vector<int>{162} : std::vector<int>{});
        rt.mouseUp(c.x, c.y);
        if (c.placed) {
            EXPECT_EQ(prev2().x, c.x) << "it stays where the finger brought it";
            EXPECT_EQ(prev2().y, c.y);
            EXPECT_EQ(prev2().currentFrame(), 3);
            EXPECT_EQ(frame("glimbo.ramka"), 2);
            EXPECT_FALSE(at("z_prev2").buttonMode);
        } else {
            EXPECT_EQ(prev2().x, 822) << "a release short of the frame puts it back in its slot, flipped";
            EXPECT_EQ(prev2().y, 303);
            EXPECT_EQ(prev2().currentFrame(), 2);
            EXPECT_EQ(effects(), (std::vector<int>{161}));
        }
        freshStage();
    }
}

TEST_F(Level23Test, PlacedPreviewNoLongerReacts)
{
    dragPreviewTo(300, 200);
    platform::Runtime::get().mouseUp(300, 200);
    clearTrace();
    tap("z_prev2");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(platform::Runtime::get().dragTarget(), nullptr);
    EXPECT_EQ(prev2().currentFrame(), 3);
}

// A release the scene never hears leaves the preview dragging; the tap on the video drops every listener,
// so no release could end that drag any more: the tap ends it, leaving the preview where it is.
TEST_F(Level23Test, TapOnTheVideoEndsADragTheSceneNeverReleased)
{
    dragPreviewTo(700, 500);
    auto& rt = platform::Runtime::get();
    rt.mouseUp(2000, 2000);
    ASSERT_EQ(rt.dragTarget(), &prev2()) << "the release off the scene did not reach it";
    tap("z_glimbo");
    EXPECT_EQ(level_->otchet, 100);
    EXPECT_EQ(rt.dragTarget(), nullptr);
    const double x = prev2().x, y = prev2().y;
    rt.mouseMove(300, 200);
    EXPECT_EQ(prev2().x, x);
    EXPECT_EQ(prev2().y, y);
    EXPECT_EQ(level_->SOST, 0) << "the video ends the page: the preview can no longer be placed";
}

} // namespace
} // namespace levels_test
