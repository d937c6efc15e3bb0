// Position 3: the hamster and the Gnorp eat in turn; the deciding tap.
#include "LevelFixture.h"

#include "levels/Level32.h"

namespace levels_test {
namespace {

// Drives the level through its four alternating eating steps and then both outcomes of the fifth
// tap, where the Gnorp wins and the hamster loses. Every step is checked against one clip,
// `action`, whose frame tells how far the meal has come, together with the recorded sounds and the
// zones' hand cursors. The steps build on each other, so the tests of the endings first go through
// toDecidingStep(), which relies on each eat() running long enough for the next zone to wake.
class Level32Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(32);
    }

    // One eating step: the tap, then the 80 frames until the next zone is live.
    void eat(std::string_view zone)
    {
        tap(zone);
        ticks(80);
    }
    // The four ordinary steps: hamster, Gnorp, hamster, Gnorp.
    void toDecidingStep()
    {
        for (auto zone : {"z_homa", "z_gnorp", "z_homa", "z_gnorp"}) eat(zone);
        ASSERT_EQ(level_->SOST, 4);
    }
    int action() const { return frame("action"); }
};

// Each step stops `action` on its bite frame, plays on from the next frame at 15, and rests at 17 x step.
TEST_F(Level32Test, EatingStepsDriveTheActionClipInTurn)
{
    struct Step {
        const char* zone;
        int bite, playFrom, rest, effect;
    };
    // The rows must stay in this order, as they run on one level without a restart. Each bite
    // frame follows the previous rest, for example 17 + 1 = 18.
    const Step steps[] = {
        {"z_homa", 2, 3, 17, 226},
        {"z_gnorp", 18, 19, 34, 227},
        {"z_homa", 35, 36, 51, 226},
        {"z_gnorp", 52, 53, 68, 227},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.bite);
        tap(s.zone);
        EXPECT_EQ(action(), s.bite);
        EXPECT_FALSE(at(s.zone).buttonMode);
        // Ticks 14 and 15 straddle the end of the bite, and 14 + 1 + 64 + 1 = 80 brings the step
        // to its rest, the length eat() waits.
        ticks(14);
        EXPECT_EQ(action(), s.bite);
        ticks(1);
        EXPECT_EQ(action(), s.playFrom);
        ticks(64);
        EXPECT_EQ(action(), s.rest - 1) << "the run ends on its stop before the rest frame";
        ticks(1);
        EXPECT_EQ(action(), s.rest);
        EXPECT_EQ(level_->otchet, 0);
    }
    EXPECT_EQ(effects(), (std::vector<int>{226, 227, 226, 227}));
    auto played = sounds("PLAY_PROMO");
    EXPECT_EQ(played[0].cls, "s32_eat1");
    EXPECT_EQ(played[1].cls, "s32_eat2");
    // Only after the fourth step are both zones live together, which makes the next tap a choice.
    EXPECT_TRUE(at("z_homa").buttonMode);
    EXPECT_TRUE(at("z_gnorp").buttonMode);
}

TEST_F(Level32Test, ZonesAreDeadWhileAStepRuns)
{
    tap("z_homa");
    ticks(40);
    tap("z_gnorp");
    tap("z_homa");
    EXPECT_EQ(effects(), (std::vector<int>{226}));
    // 40 + 39 = 79 frames since the tap, one short of the Gnorp's turn, so the tap below must do
    // nothing.
    ticks(39);
    tap("z_gnorp");
    EXPECT_EQ(effects(), (std::vector<int>{226})) << "the Gnorp comes alive at checkpoint 180";
    ticks(1);
    tap("z_homa");
    EXPECT_EQ(effects(), (std::vector<int>{226})) << "the hamster waits for the Gnorp's turn";
    tap("z_gnorp");
    EXPECT_EQ(effects(), (std::vector<int>{226, 227}));
}

TEST_F(Level32Test, GnorpAtTheDecidingStepWins)
{
    toDecidingStep();
    clearTrace();
    tap("z_gnorp");
    // The clip jumps from its rest on 68 to 87, past frames 69 to 86, where the losing branch
    // plays.
    EXPECT_EQ(action(), 87);
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"PLAY_PROMO", 227, "s32_eat2"}}));
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    tap("z_homa");
    EXPECT_EQ(effects(), (std::vector<int>{227})) << "the first tap decides";

    ticks(15);
    EXPECT_EQ(action(), 88);
    ticks(64);
    EXPECT_EQ(action(), 102);
    ticks(1);
    EXPECT_EQ(action(), 103);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 229, "s32_gnorpsmeh"}));
    ticks(50);
    EXPECT_EQ(action(), 104);
    ticks(50);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 230, "s32_tatata"}));
    // The win comes 15 + 64 + 1 + 50 + 50 + 150 = 330 frames after the deciding tap.
    EXPECT_EQ(ticksUntilEvent("Win"), 150);
    EXPECT_EQ(scene().currentFrame(), 58) << "the closing animation ends on its stop";
    EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(effects(), (std::vector<int>{227, 229, 230}));
}

TEST_F(Level32Test, HamsterAtTheDecidingStepEatsAFifthTimeAndLoses)
{
    toDecidingStep();
    clearTrace();
    tap("z_homa");
    EXPECT_EQ(action(), 69);
    EXPECT_EQ(effects(), (std::vector<int>{226}));
    tap("z_gnorp");
    EXPECT_EQ(effects(), (std::vector<int>{226})) << "the first tap decides";
    ticks(15);
    EXPECT_EQ(action(), 70);
    // The fifth meal also lasts 15 + 65 = 80 frames, but it ends in the laugh on frame 85 and
    // leaves both zones dead.
    ticks(65);
    EXPECT_EQ(action(), 85);
    EXPECT_EQ(level_->SOST, 5);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 228, "s32_homasmeh"}));
    EXPECT_FALSE(at("z_homa").buttonMode);
    EXPECT_FALSE(at("z_gnorp").buttonMode);
    ticks(50);
    EXPECT_EQ(action(), 86);
    EXPECT_EQ(ticksUntilEvent("Loose"), 50);
    EXPECT_EQ(scene().currentFrame(), 1);
    ticks(100);
    EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
}

TEST_F(Level32Test, HintStepsAlternateAndTheDecidingTapLocks)
{
    // Step 0 points to the hamster and 1 to the Gnorp. The last entry stays 1 instead of
    // alternating, because after four steps the Gnorp is the winning tap.
    const int expected[] = {1, 0, 1, 1};
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    const char* zones[] = {"z_homa", "z_gnorp", "z_homa", "z_gnorp"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        eat(zones[i]);
        EXPECT_EQ(hintFrame(), 1);
        EXPECT_EQ(level_->HINT, expected[i]);
        requestHint();
        EXPECT_EQ(hintFrame(), expected[i] + 2);
    }
    tap("z_homa");
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
}

TEST_F(Level32Test, LeavesMusicAndChannelsAlone)
{
    toDecidingStep();
    tap("z_gnorp");
    // Called only to run the outro to its end; with destroy() before the check, sounds from the
    // teardown are covered too.
    ticksUntilEvent("Win");
    destroy();
    for (const auto& s : sounds()) EXPECT_EQ(s.op, "PLAY_PROMO") << s;
}

TEST_F(Level32Test, TeardownMidStepRunsNoFurtherCheckpoint)
{
    tap("z_homa");
    ticks(10);
    // This shared pointer keeps the clip alive after destroy(), so its frame can still be read.
    // The next change was due 5 frames later, at tick 15, and would have moved it from 2 to 3.
    auto action = std::static_pointer_cast<platform::MovieClip>(scene().getChildByName("action"));
    destroy();
    ticks(200);
    EXPECT_EQ(action->currentFrame(), 2);
    EXPECT_EQ(effects(), (std::vector<int>{226}));
}

} // namespace
} // namespace levels_test
