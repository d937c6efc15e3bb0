// Position 27: the octopus drag, whose release distance decides between a snap back, the vanishing that
// loses and the fling that leads to the win.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level4Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(4);
    }

    platform::MovieClip& octopus() const { return clip("osminog"); }

    // The four taps that call up the monsters, each waited out.
    void callMonsters()
    {
        for (int i = 0; i < 4; ++i) {
            tap("z_her");
            ticks(11);
        }
        ASSERT_EQ(level_->SOST, 4);
        ASSERT_EQ(level_->otchet, 0);
    }

    // The fifth press on the woman, a move by dx, and the release where the pointer then is.
    void dragBy(double dx)
    {
        pressAndMove("z_her", dx);
        releasePointer();
    }
};

enum class Drop { SnapsBack, Vanishes, Flung };

// Each row: how far the pointer travels sideways while holding the octopus, and what the release does.
TEST_F(Level4Test, TheReleaseDistanceDecides)
{
    struct Case {
        double dx;
        Drop drop;
        int napr;
    };
    const Case cases[] = {
        {0, Drop::Vanishes, 1},    {9.5, Drop::Vanishes, 1},   {-9.5, Drop::Vanishes, 1},
        {10, Drop::SnapsBack, 1},  {-10, Drop::SnapsBack, 1},  {200, Drop::SnapsBack, 1},
        {-200, Drop::SnapsBack, 1}, {200.5, Drop::Flung, 1},   {-200.5, Drop::Flung, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag by " << c.dx);
        callMonsters();
        const double home = octopus().x;
        clearTrace();
        dragBy(c.dx);
        switch (c.drop) {
        case Drop::SnapsBack:
            EXPECT_EQ(octopus().x, home);
            EXPECT_EQ(level_->SOST, 4) << "the next press grabs it again";
            EXPECT_EQ(level_->otchet, 0);
            EXPECT_TRUE(effects().empty());
            break;
        case Drop::Vanishes:
            EXPECT_EQ(octopus().x, home);
            EXPECT_EQ(level_->otchet, 100);
            EXPECT_EQ(effects(), (std::vector<int>{24}));
            ticks(10);
            EXPECT_FALSE(octopus().visible);
            EXPECT_EQ(scene().currentFrame(), 7);
            break;
        case Drop::Flung:
            EXPECT_EQ(level_->otchet, 3001);
            EXPECT_EQ(octopus().x, home + c.dx) << "the release after the fling is not heard";
            ticks(1);
            EXPECT_EQ(octopus().x, home + c.dx + 30 * c.napr);
            break;
        }
        freshStage();
    }
}

TEST_F(Level4Test, TheFlightEndsOffSceneAndArmsTheWinningTap)
{
    callMonsters();
    dragBy(250);
    EXPECT_EQ(at("z_her").buttonMode, false) << "no zone is live during the flight";
    tap("z_her");
    EXPECT_EQ(level_->SOST, 5);
    double before = octopus().x;
    for (int i = 0; i < 100 && level_->otchet != 0; ++i) {
        before = octopus().x;
        ticks(1);
    }
    EXPECT_LE(before, 1200);
    EXPECT_GT(octopus().x, 1200) << "the flight ends on its first step past the edge";
    EXPECT_EQ(sounds("GAME_DOP_CH"), (std::vector<SoundCall>{{"GAME_DOP_CH", 1, "s04_mon5"}}));
    clearTrace();
    destroy();
    EXPECT_EQ(sounds("STOP_GAME_DOP_CH").size(), 1u) << "teardown stops the monster's loop";
}

}  // namespace
}  // namespace levels_test
