// Position 37: the swipe zone of the second location: where it follows the finger, the 200-pixel threshold,
// the snap back home, and the locations in which it answers at all.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level21Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(21);
    }

    // Taps the dancer and waits out his sequence (the dance, or a fade).
    void tapDancer()
    {
        tap("z_quillo");
        ticks(70);
    }

    double swipeY() const { return at("z_swipe").y; }

    // Presses the swipe zone and moves the finger by each of `dys` in turn, keeping the press held.
    void swipe(std::initializer_list<double> dys)
    {
        press("z_swipe");
        for (double dy : dys) movePointerBy(0, dy);
    }
};

// Each row: the moves of one held press in the second location, where the zone ends up, and whether it wins.
TEST_F(Level21Test, TheSwipeCountsOnlyBeyond200PixelsUp)
{
    struct Case {
        std::initializer_list<double> moves;
        double offset;   // the zone's y after the moves, from its home
        bool wins;
    };
    const Case cases[] = {
        {{60}, 0, false},          // down: held at home
        {{-120, 150}, 0, false},   // up, then below home again
        {{-150}, -150, false},
        {{-120, -80}, -200, false},   // exactly 200 up does not count yet
        {{-120, -80, -1}, -201, true},
        {{-250}, -250, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ends " << c.offset << " px from home");
        tapDancer();
        tapDancer();
        const double home = swipeY();
        swipe(c.moves);
        EXPECT_EQ(swipeY(), home + c.offset);
        EXPECT_EQ(level_->otchet, c.wins ? 1000 : 0);
        EXPECT_EQ(effects(), c.wins ? (std::vector<int>{141, 142}) : (std::vector<int>{141}));
        EXPECT_EQ(frame("loc2"), c.wins ? 2 : 1);
        platform::Runtime::get().mouseUp(0, 0);
        EXPECT_EQ(swipeY(), home + (c.wins ? c.offset : 0)) << "a release puts it back home, unless it won";
        freshStage();
    }
}

// The zone and the drag answer only in the second location, and not during the fades into and out of it.
TEST_F(Level21Test, TheSwipeAnswersOnlyInTheSecondLocation)
{
    const auto swipeLive = [this] {
        return at("z_swipe").hasEventListener(platform::MouseEvent::MOUSE_DOWN) &&
               scene().hasEventListener(platform::MouseEvent::MOUSE_MOVE);
    };
    tapDancer();
    EXPECT_FALSE(swipeLive()) << "first location";
    tap("z_quillo");
    EXPECT_TRUE(swipeLive());
    swipe({-250});
    platform::Runtime::get().mouseUp(0, 0);
    EXPECT_EQ(level_->otchet, 300) << "a press during the fade is dropped";
    EXPECT_EQ(swipeY(), 460);
    ticks(12);
    EXPECT_EQ(scene().currentFrame(), 1);
    ticks(1);
    EXPECT_EQ(scene().currentFrame(), 2) << "the location changes in the middle of the fade";
    ticks(50);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(frame("fade_all"), 1) << "the fade is over and at rest with its sequence";
    tap("z_quillo");
    EXPECT_FALSE(swipeLive()) << "leaving for the third location";
    EXPECT_EQ(level_->HINT, -1);
    ticks(70);
    EXPECT_EQ(scene().currentFrame(), 3);
    tap("z_quillo");
    EXPECT_EQ(frame("quillo"), 3);
    EXPECT_EQ(ticksUntilEvent("Loose"), 120);
}

} // namespace
} // namespace levels_test
