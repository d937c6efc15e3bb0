// Position 10: the run of bites and its window.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level20Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(20);
    }
};

// Five bites win when each follows the one before within nine frames; a gap of ten frames starts the run over,
// also once the pause after the tap on the woman has run out and the counter rests.
TEST_F(Level20Test, FiveBitesWinOnlyInQuickSuccession)
{
    struct Case {
        std::vector<int> gaps;   // frames between the five bites
        int run;   // bites counted in the run after the fifth bite
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 5},
        {{9, 9, 9, 9}, 5},
        {{9, 9, 10, 9}, 2},
        {{10, 9, 9, 9}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.gaps));
        freshStage();
        tap("z_her");
        tap("z_baby");
        for (int gap : c.gaps) {
            ticks(gap);
            tap("z_baby");
        }
        const bool wins = c.run == 5;
        EXPECT_EQ(level_->SOST, c.run);
        EXPECT_EQ(level_->otchet == 1000, wins);
        EXPECT_EQ(sounds("DOP_CH_3").size(), 5u) << "every bite restarts the bite sound";
        if (wins) {
            EXPECT_EQ(frame("her"), 49);
            EXPECT_EQ(ticksUntilEvent("Win"), 150);
        }
    }
}

} // namespace
} // namespace levels_test
