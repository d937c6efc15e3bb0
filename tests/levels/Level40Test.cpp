// Position 22: the clicking hand, the hint that follows the monster, and the monster's two-second window.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level40Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(40);
    }

    // Nineteen accepted clicks; the monster shows up on the frame after the last step.
    void clickToTheMonster()
    {
        for (int i = 0; i < 19; ++i) {
            tap("z_click");
            ticks(5);
        }
        ASSERT_EQ(level_->otchet, 500);
    }
};

TEST_F(Level40Test, HintShownForTheClicksTurnsToTheMonsterAndStaysLocked)
{
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    clickToTheMonster();
    EXPECT_EQ(hintFrame(), 3);
    EXPECT_EQ(level_->HINT, 1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
}

// The last frame of the window still takes the punch; the one after it belongs to the monster's laugh.
TEST_F(Level40Test, MonsterWindowEndsAtItsHundredthFrame)
{
    for (int waited : {99, 100}) {
        SCOPED_TRACE(testing::Message() << waited << " frames after the monster showed up");
        clickToTheMonster();
        ticks(waited);
        const bool inTime = waited < 100;
        EXPECT_EQ(at("z_monster").buttonMode, inTime);
        if (inTime) tap("z_monster");
        EXPECT_EQ(ticksUntilEvent(inTime ? "Win" : "Loose"), inTime ? 150 : 110);
        EXPECT_EQ(events().size(), 1u);
        freshStage();
    }
}

} // namespace
} // namespace levels_test
