// Position 30: the hint that follows the four deciding pipe tiles, and the window in which a tile tap
// restarts the tile reaction.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level29Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(29);
    }
};

// The tiles start at frame 1: tr1 and tr3 right, tr2 and tr4 wrong, and the hint names tr2 (step 2).
TEST_F(Level29Test, HintFollowsTheDecidingTiles)
{
    struct Step {
        const char* zone;
        int hint;
        const char* why;
    };
    const Step steps[] = {
        {"tr7", 2, "a decoy never moves the hint"},
        {"z_tr3", 2, "a tile turned wrong moves the hint only away from the valve"},
        {"z_tr2", 1, "the hinted tile right: tr1 is right, tr3 is tested before tr4"},
        {"z_tr2", 1, "turned wrong again, but the hint is not on the valve"},
        {"z_tr3", 3, "the hinted tile right: after tr1, tr4 is tested before tr2"},
        {"z_tr4", 2, "the hinted tile right: tr1 and tr3 are right, tr2 is not"},
        {"z_tr2", 4, "the hinted tile right and all four right: the valve"},
        {"z_tr1", 0, "a tile turned wrong while the valve is hinted takes the hint back"},
        {"z_tr3", 0, "turned wrong, but the hint is not on the valve"},
        {"z_tr1", 1, "the hinted tile right: tr2 is right, tr3 is not"},
        {"z_tr3", 4, "all four right again"},
    };
    EXPECT_EQ(level_->HINT, 2);
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.zone << ": " << s.why);
        tap(s.zone);
        EXPECT_EQ(level_->HINT, s.hint);
        EXPECT_FALSE(PhisicConstants::HINTS_BOO);
        ticks(35);
        ASSERT_EQ(level_->otchet, 0);
    }
    tap("z_ventil");
    EXPECT_EQ(ticksUntilEvent("Win"), 260);
}

// Tiles refuse taps during the first part of the reaction and restart it in its second part; her zone and
// the valve refuse both.
TEST_F(Level29Test, TileTapsRestartTheReactionOnlyInItsSecondPart)
{
    tap("z_tr2");
    ticks(9);   // count 109
    tap("tr7");
    tap("z_her");
    tap("z_ventil");
    EXPECT_EQ(frame("tr7"), 1);
    EXPECT_EQ(level_->otchet, 109);
    ticks(1);   // count 110: her startled, the drum
    EXPECT_EQ(frame("her.face"), 3);
    tap("z_her");
    tap("z_ventil");
    EXPECT_EQ(level_->otchet, 110);
    ticks(24);   // count 134, the last of the window
    tap("tr7");
    EXPECT_EQ(frame("tr7"), 2);
    EXPECT_EQ(level_->otchet, 100);
    ticks(10);
    ticks(25);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(frame("her.face"), 1);
    EXPECT_EQ(effects(), (std::vector<int>{203, 204, 203, 204}));
}

} // namespace
} // namespace levels_test
