// Position 1: the meal, the push of the legs, the fall.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level5Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(5);
    }

    // Eats and waits for the legs: the push is possible from here.
    void legsReady()
    {
        tap("z_eda");
        ticks(50);
        ASSERT_EQ(frame("strat.strat_m"), 4);
        ASSERT_EQ(level_->otchet, 0);
    }

    // Presses the legs and moves the pointer by (right, up) stage pixels from the press point.
    platform::Point pressLegs()
    {
        auto p = centreOf("z_nogi");
        platform::Runtime::get().mouseDown(p.x, p.y);
        return p;
    }
    void moveBy(platform::Point from, double right, double up)
    {
        platform::Runtime::get().mouseMove(from.x + right, from.y - up);
    }
    int legs() const { return frame("strat.strat_m.legs_push"); }
};

TEST_F(Level5Test, MealThenPushWins)
{
    tap("z_eda");
    EXPECT_EQ(frame("strat.strat_m"), 3);
    EXPECT_EQ(sounds("PLAY_PROMO"), (std::vector<SoundCall>{{"PLAY_PROMO", 33, "s05_eat"}}));
    ticks(49);
    EXPECT_EQ(frame("strat.strat_m"), 3);
    ticks(1);
    EXPECT_EQ(frame("strat.strat_m"), 4);
    EXPECT_EQ(frame("strat.strat_m.tubik"), 2);
    EXPECT_TRUE(at("z_nogi").buttonMode);

    auto p = pressLegs();
    moveBy(p, 60, 20);
    EXPECT_EQ(legs(), 15);   // floor(sqrt(60^2 + 20^2) / 4)
    moveBy(p, 100, 60);
    EXPECT_EQ(legs(), 30);
    EXPECT_EQ(frame("strat.strat_m"), 5);
    EXPECT_EQ(effects(), (std::vector<int>{33, 34}));
    EXPECT_EQ(sounds("PLAY_PROMO").back().cls, "s05_perda");
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    EXPECT_FALSE(at("z_earth").buttonMode);
    EXPECT_FALSE(at("z_nogi").buttonMode);

    EXPECT_EQ(ticksUntilEvent("Win"), 100);
    EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
    ticks(300);
    EXPECT_EQ(events().size(), 1u) << "render1 is gone after the outcome";
}

TEST_F(Level5Test, EarthLosesAfterTheFall)
{
    tap("z_earth");
    EXPECT_EQ(frame("strat.strat_m"), 6);
    EXPECT_EQ(sounds("PLAY_PROMO"), (std::vector<SoundCall>{{"PLAY_PROMO", 31, "s05_fall"}}));
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    tap("z_eda");
    tap("z_her");
    EXPECT_EQ(effects(), (std::vector<int>{31})) << "every zone is disarmed by the fall";
    EXPECT_EQ(ticksUntilEvent("Loose"), 140);
    ticks(200);
    EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
}

TEST_F(Level5Test, EarthIsIgnoredDuringLaughAndMealButLosesWhenLegsAreReady)
{
    tap("z_her");
    tap("z_earth");
    ticks(50);
    tap("z_eda");
    tap("z_earth");
    EXPECT_EQ(effects(), (std::vector<int>{32, 33}));
    ticks(50);
    tap("z_earth");
    EXPECT_EQ(frame("strat.strat_m"), 6);
    EXPECT_EQ(ticksUntilEvent("Loose"), 140);
}

TEST_F(Level5Test, LaughReturnsToIdleAndCanBeRepeated)
{
    tap("z_her");
    EXPECT_EQ(frame("strat.strat_m"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 32, "s05_gnorpsmeh"}));
    tap("z_eda");
    ticks(49);
    EXPECT_EQ(frame("strat.strat_m"), 2);
    ticks(1);
    EXPECT_EQ(frame("strat.strat_m"), 1);
    tap("z_her");
    EXPECT_EQ(effects(), (std::vector<int>{32, 32}));
}

TEST_F(Level5Test, MealRemovesTheCharacterAndFoodZonesForGood)
{
    legsReady();
    tap("z_her");
    tap("z_eda");
    EXPECT_EQ(effects(), (std::vector<int>{33}));
    EXPECT_FALSE(at("z_her").buttonMode);
    EXPECT_FALSE(at("z_eda").buttonMode);
}

// Each row: a move from the press point, right and up in stage pixels, and the legs' frame after it.
TEST_F(Level5Test, PushFollowsTheDistanceUpAndRightOnly)
{
    legsReady();
    struct Case {
        double right, up;
        int legs;
    };
    const Case cases[] = {
        {0, 0, 1},        // no distance
        {40, 0, 10},      // straight right
        {0, 80, 20},      // straight up
        {-10, 50, 1},     // left of the press point: no push
        {50, -30, 1},     // below it: no push
        {3, 0, 1},        // within 4 pixels of the press point
        {115, 0, 28},     // exactly 115: not yet done
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "right " << c.right << ", up " << c.up);
        auto p = pressLegs();
        moveBy(p, 30, 30);   // legs off rest first, so the rows that need rest have to put them back
        ASSERT_GT(legs(), 1);
        moveBy(p, c.right, c.up);
        EXPECT_EQ(legs(), c.legs);
        EXPECT_EQ(frame("strat.strat_m"), 4);
        release("z_nogi");
        EXPECT_EQ(legs(), 1);
    }
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(effects(), (std::vector<int>{33}));
}

TEST_F(Level5Test, OneJumpBeyondTheLimitCompletesThePush)
{
    legsReady();
    auto p = pressLegs();
    moveBy(p, 116, 0);
    EXPECT_EQ(legs(), 30);
    EXPECT_EQ(frame("strat.strat_m"), 5);
    EXPECT_EQ(ticksUntilEvent("Win"), 100);
}

TEST_F(Level5Test, MovesWithoutAPressOnTheLegsDoNothing)
{
    legsReady();
    auto p = centreOf("z_nogi");
    platform::Runtime::get().mouseMove(p.x + 200, p.y - 200);
    EXPECT_EQ(legs(), 1);
    // A release, then moves: the push ended with the release.
    pressLegs();
    release("z_nogi");
    platform::Runtime::get().mouseMove(p.x + 200, p.y - 200);
    EXPECT_EQ(legs(), 1);
    EXPECT_EQ(frame("strat.strat_m"), 4);
}

TEST_F(Level5Test, HintStepsFollowTheMeal)
{
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    tap("z_eda");
    EXPECT_EQ(hintFrame(), 1) << "the next step hides the shown hint";
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    requestHint();
    EXPECT_EQ(hintFrame(), 3);
}

TEST_F(Level5Test, TeardownMidSequenceStopsEverything)
{
    tap("z_eda");
    ticks(20);
    destroy();
    EXPECT_EQ(layer_->numChildren(), 0);
    ticks(200);
    EXPECT_TRUE(events().empty());
}

} // namespace
} // namespace levels_test
