// Position 38: the count of good arrow taps and its timer, which decide whether the Gnorp comes, and the hint
// that follows the strip.
#include "LevelFixture.h"

#include <algorithm>

namespace levels_test {
namespace {

class Level28Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(28);
        tap("z_left");   // the first tap anywhere brings the strip in
        ticks(30);
    }

    // A good tap from the strip's position, then the 20 frames of its reaction (10 at the Gnorp's arrival).
    void goodTap()
    {
        tap(level_->SOST == 0 ? "z_left" : "z_right");
        ticks(level_->otchet == 510 ? 10 : 20);
        ASSERT_EQ(level_->otchet, 0);
    }
};

// Each row: the frames between one good tap's reaction end and the next tap, for taps 2, 3, ...; whether the
// Gnorp is there after the last.
TEST_F(Level28Test, OnlyQuickGoodTapsSummonTheGnorp)
{
    struct Case {
        std::vector<int> gaps;
        bool summoned;
    };
    const Case cases[] = {
        {{29, 29, 29, 29}, true},
        {{0, 0, 0, 0}, true},
        {{29, 29, 29, 48}, true},          // the fifth only has to beat the timer
        {{29, 29, 29, 49}, false},         // ... which has already wiped the run
        {{30, 29, 29, 29}, false},         // counted, then wiped inside its own reaction
        {{48, 29, 29, 29, 29}, false},     // same: the run starts again after the second tap
        {{49, 29, 29, 29, 29}, true},      // the run has lapsed: the second tap starts a new one of five
        {{30, 29, 29, 29, 29, 29}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first gap " << c.gaps.front() << ", last " << c.gaps.back()
                                        << ", " << c.gaps.size() + 1 << " taps");
        goodTap();
        for (int gap : c.gaps) {
            ticks(gap);
            goodTap();
        }
        const auto played = effects();
        EXPECT_EQ(std::count(played.begin(), played.end(), 199), c.summoned ? 1 : 0);
        EXPECT_EQ(frame("boy.magic") != 1, c.summoned);
        ticks(200);
        EXPECT_EQ(level_->r1, c.summoned ? 100 : 0) << "the timer stops for good once the Gnorp is there";
        tap(level_->SOST == 0 ? "z_right" : "z_left");   // the end tap
        EXPECT_EQ(ticksUntilEvent(c.summoned ? "Win" : "Loose"), c.summoned ? 140 : 100);
        freshStage();
    }
}

// Before the Gnorp comes, a good tap turns a page on show to the strip's new position and keeps the hint
// locked; without a page it only records the step. The arrival unlocks on step 0.
TEST_F(Level28Test, TheHintFollowsTheStrip)
{
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    goodTap();
    EXPECT_EQ(hintFrame(), 3);
    EXPECT_EQ(level_->HINT, 1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    goodTap();
    EXPECT_EQ(hintFrame(), 2);
    EXPECT_EQ(level_->HINT, 0);

    PhisicConstants::HINTS_BOO = false;
    const int shown = hintFrame();
    goodTap();
    EXPECT_EQ(hintFrame(), shown) << "no page on show: the overlay is not touched";
    EXPECT_EQ(level_->HINT, 1);
    goodTap();
    requestHint();
    goodTap();   // the fifth: the Gnorp arrives
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_EQ(level_->HINT, 0);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
}

} // namespace
} // namespace levels_test
