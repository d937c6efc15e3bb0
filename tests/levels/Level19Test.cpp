// Position 34: the limits of the bucket's drag. Its x (in her clip) decides: past 340 on any move it is away;
// a release less than 10 pixels right of the press is a tap on it, which loses; any other release puts it
// back where the press began.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level19Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(19);
        home_ = at("her.vedro").x;
        grip_ = centreOf("z_vedro");
    }

    // Presses the bucket's zone, moves the finger by dx, and lets go there when `release` is set.
    void drag(double dx, bool release = true)
    {
        auto& rt = platform::Runtime::get();
        rt.mouseDown(grip_.x, grip_.y);
        rt.mouseMove(grip_.x + dx, grip_.y);
        if (release) rt.mouseUp(grip_.x + dx, grip_.y);
    }

    double home_ = 0;
    platform::Point grip_;
};

TEST_F(Level19Test, AReleaseCloserThanTenPixelsIsATapOnTheBucket)
{
    struct Case {
        double dx;
        bool loses;
    };
    // A move to the left keeps the bucket at its start, so it counts as no move at all.
    const Case cases[] = {{0, true}, {9.9, true}, {-60, true}, {10, false}, {149, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "released " << c.dx << " px right of the press");
        drag(c.dx);
        if (c.loses) {
            EXPECT_EQ(level_->otchet, 100);
            EXPECT_EQ(frame("her"), 2);
            EXPECT_FALSE(at("her.vedro").visible);
            EXPECT_EQ(effects(), std::vector<int>{131});
            EXPECT_EQ(level_->HINT, 0) << "this losing road leaves the hint alone";
            EXPECT_FALSE(PhisicConstants::HINTS_BOO);
            EXPECT_FALSE(at("z_her").buttonMode);
            EXPECT_EQ(ticksUntilEvent("Loose"), 240);
        } else {
            EXPECT_EQ(at("her.vedro").x, home_);
            EXPECT_TRUE(at("her.vedro").visible);
            EXPECT_EQ(level_->otchet, 0);
            EXPECT_EQ(level_->SOST, 0);
            EXPECT_TRUE(at("z_vedro").buttonMode);
            EXPECT_EQ(effects(), std::vector<int>{});
        }
        freshStage();
    }
}

// The mark is the bucket's own x, tested on every move: the press need not be released, and a drag that
// starts from a bucket left out of place (its release lost off the scene) needs less way to get there.
TEST_F(Level19Test, TheBucketIsAwayOnTheMoveThatPassesTheMark)
{
    const double toMark = 340 - home_;
    drag(toMark, false);
    EXPECT_EQ(at("her.vedro").x, 340);
    EXPECT_EQ(level_->SOST, 0) << "at the mark is not past it";
    platform::Runtime::get().mouseMove(grip_.x + toMark + 0.5, grip_.y);
    EXPECT_EQ(level_->SOST, 1);
    EXPECT_EQ(effects(), std::vector<int>{135});
    EXPECT_EQ(level_->HINT, 1);
    EXPECT_FALSE(at("z_vedro").buttonMode);
    platform::Runtime::get().mouseUp(grip_.x, grip_.y);
    EXPECT_EQ(at("her.vedro").x, 340.5) << "the release no longer moves it";
    EXPECT_EQ(level_->otchet, 0);

    freshStage();
    drag(100, false);
    platform::Runtime::get().mouseUp(-50, grip_.y);
    EXPECT_EQ(at("her.vedro").x, home_ + 100) << "a release off the scene leaves it where it is";
    drag(toMark - 100 + 1, false);
    EXPECT_EQ(level_->SOST, 1);
}

} // namespace
} // namespace levels_test
