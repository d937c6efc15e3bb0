// Position 40: the hold on the unicorn, which locks in after 50 frames.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level39Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(39);
    }

    // Up onto the unicorn with the lever off, then the lever on: the hold becomes possible.
    void readyForTheHold()
    {
        tap("z_her");
        ticks(5);
        tap("z_rychag");
        ticks(10);
        ASSERT_EQ(level_->otchet, 0);
        ASSERT_EQ(level_->HINT, 2);
    }
};

// A release before the 50th frame of the hold hops and returns to idle 5 frames later; from the 50th frame
// on the release is no longer heard and the unicorn comes back for its second tap.
TEST_F(Level39Test, HoldLocksInOnItsFiftiethFrame)
{
    for (int held : {0, 49, 50}) {
        SCOPED_TRACE(testing::Message() << "released after " << held << " frames");
        readyForTheHold();
        press("z_zarvel");
        ticks(held);
        release("z_zarvel");
        if (held < 50) {
            EXPECT_EQ(level_->otchet, 90);
            EXPECT_EQ(scene().currentFrame(), 66);
            EXPECT_EQ(effects().back(), 270);
            ticks(5);
            EXPECT_EQ(level_->otchet, 0);
            EXPECT_EQ(level_->HINT, 2);
            EXPECT_TRUE(at("z_zarvel").buttonMode) << "the hold can be tried again";
        } else {
            EXPECT_EQ(level_->otchet, 1550);
            EXPECT_EQ(level_->HINT, 3);
            EXPECT_FALSE(at("z_zarvel").buttonMode);
            EXPECT_FALSE(at("z_rychag").buttonMode);
            ticks(70);
            EXPECT_EQ(scene().currentFrame(), 89);
            EXPECT_EQ(level_->otchet, 0);
            EXPECT_TRUE(at("z_zarvel").buttonMode);
            EXPECT_FALSE(at("z_car").buttonMode);
        }
        freshStage();
    }
}

} // namespace
} // namespace levels_test
