// Position 41: which heads laugh when, the bird's timing per head, and the woman's two laughs.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level41Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(41);
    }

    std::vector<int> headFrames() const
    {
        std::vector<int> out;
        for (int i = 1; i <= 5; ++i) out.push_back(frame("morda" + std::to_string(i)));
        return out;
    }
};

// The bird is over head i after 40, 47, 55, 65 or 70 frames and the woman reacts 25 frames later; the flight
// ends at 100 whatever the head, with the bird back at rest.
TEST_F(Level41Test, BirdAndWomanFollowTheHeadTapped)
{
    const int arrives[] = {40, 47, 55, 65, 70};
    for (int i = 0; i < 5; ++i) {
        const std::string head = "morda" + std::to_string(i + 1);
        SCOPED_TRACE(head);
        tap("z_" + head);
        EXPECT_FALSE(at("z_" + head).buttonMode);
        ticks(arrives[i] - 1);
        EXPECT_EQ(frame(head), 1);
        ticks(1);
        EXPECT_EQ(frame(head), 4);
        EXPECT_EQ(effects().back(), 283);
        ticks(24);
        EXPECT_EQ(frame("her"), 1);
        ticks(1);
        EXPECT_EQ(frame("her"), 2);
        EXPECT_EQ(sounds("DOP_CH_3").size(), 1u) << "the long laugh of the first head";
        EXPECT_EQ(level_->r1, 101);
        ticks(100 - arrives[i] - 26);
        EXPECT_EQ(level_->otchet, 1099);
        ticks(1);
        EXPECT_EQ(level_->otchet, 0);
        EXPECT_EQ(frame("bird"), 1) << "the bird is back at rest for the next flight";
        freshStage();
    }
}

// After the first head she laughs for 100 frames and cannot be tapped meanwhile; a second head stops the
// laugh at once and locks the hint, so the way to the take-off is closed.
TEST_F(Level41Test, LongLaughHoldsTheWomanUntilASecondHeadStopsIt)
{
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    tap("z_morda1");
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    ticks(100);   // the flight is over; the laugh began 35 frames ago
    ASSERT_EQ(level_->otchet, 0);
    tap("z_her");
    EXPECT_EQ(level_->otchet, 0) << "ignored while she laughs";
    ticks(63);
    EXPECT_EQ(frame("her"), 2);
    ticks(1);
    EXPECT_EQ(frame("her"), 1);
    EXPECT_EQ(level_->r1, 0);

    freshStage();
    tap("z_morda1");
    ticks(100);
    ASSERT_GT(level_->r1, 0);
    tap("z_morda2");
    EXPECT_EQ(level_->r1, 0);
    EXPECT_EQ(frame("her"), 1);
    EXPECT_EQ(sounds("STOP_3").size(), 1u);
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    ticks(100);
    EXPECT_EQ(level_->r1, 0) << "the short laugh of the second head is over with the flight";
    tap("z_her");
    EXPECT_EQ(level_->otchet, 100) << "two heads: only the short laugh";
    EXPECT_EQ(frame("her"), 2);
    ticks(25);
    EXPECT_EQ(frame("her"), 1);
    EXPECT_EQ(level_->otchet, 0);
}

// The clean heads grin after the third flight; the fourth head makes every head not soiled, the tapped one
// among them, laugh, then grin at 1550, and the level is lost at 1600.
TEST_F(Level41Test, CleanHeadsLaughAtThePlayer)
{
    for (const char* zone : {"z_morda2", "z_morda4", "z_morda5"}) {
        tap(zone);
        ticks(100);
    }
    EXPECT_EQ(headFrames(), (std::vector<int>{2, 24, 2, 24, 24}));
    tap("z_morda1");
    EXPECT_EQ(headFrames(), (std::vector<int>{3, 24, 3, 24, 24}));
    EXPECT_EQ(effects().back(), 284);
    for (const char* zone : {"z_her", "z_morda1", "z_morda3", "z_final"}) EXPECT_FALSE(at(zone).buttonMode) << zone;
    ticks(49);
    EXPECT_EQ(frame("morda1"), 3);
    ticks(1);
    EXPECT_EQ(headFrames(), (std::vector<int>{2, 24, 2, 24, 24}));
    EXPECT_EQ(ticksUntilEvent("Loose"), 50);
}

} // namespace
} // namespace levels_test
