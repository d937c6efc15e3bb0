// Position 23: the box's cool-down and its taps during the camera's outro.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level10Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(10);
    }

    // The chain of four taps that opens the box.
    void openTheBox()
    {
        const std::pair<const char*, int> chain[] = {{"z_palka", 25}, {"z_palka2", 20}, {"z_phone", 25}, {"z_phone2", 25}};
        for (auto [zone, frames] : chain) {
            tap(zone);
            ticks(frames);
            ASSERT_EQ(level_->otchet, 0) << zone;
        }
        ASSERT_EQ(level_->SOST, 1);
    }
};

// A second tap 29 frames after an accepted one is dropped without a sound; at 30 frames it steps the box.
TEST_F(Level10Test, BoxTakesOneTapPerThirtyFrames)
{
    for (int gap : {29, 30}) {
        SCOPED_TRACE(testing::Message() << gap << " frames between the taps");
        openTheBox();
        tap("box");
        EXPECT_EQ(frame("box"), 2);
        ticks(gap);
        tap("box");
        const bool accepted = gap >= 30;
        EXPECT_EQ(frame("box"), accepted ? 3 : 2);
        EXPECT_EQ(effects().back(), accepted ? 76 : 75);
        freshStage();
    }
}

// During the camera's outro the box takes a tap from its first frame, one per cool-down, until 1700 disarms
// it: seven at the most, and the outcome stays the fail.
TEST_F(Level10Test, BoxStepsDuringTheCameraOutroUntilItIsDisarmed)
{
    tap("z_camera");
    ticks(1);
    for (int i = 0; i < 8; ++i) {
        if (i > 0) ticks(30);
        tap("box");
    }
    std::vector<int> box;
    for (int n : effects()) {
        if (n == 75 || n == 76) box.push_back(n);
    }
    EXPECT_EQ(box, (std::vector<int>{75, 76, 75, 76, 75, 76, 75}));
    EXPECT_EQ(frame("box"), 77);
    EXPECT_FALSE(at("box").buttonMode);
    EXPECT_EQ(ticksUntilEvent("Loose"), 1770 - 1711);
}

} // namespace
} // namespace levels_test
