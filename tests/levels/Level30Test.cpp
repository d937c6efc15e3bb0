// Position 8: the walk, the folding screen and the fan.
#include "LevelFixture.h"

namespace levels_test {
namespace {

// Plays the level through taps and counted frames: the walk, the screen, the fan, both endings and
// a teardown in mid-walk. The order of taps decides the outcome: before the walk the fan only runs
// short, and after it the strong run loses unless the screen is already up. The helpers each take
// one step, so walk() has to come before setUpScreen() and strongRun().
class Level30Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(30);
    }

    // The zero count after 40 frames shows the level is idle and ready for the next tap. A failed
    // ASSERT leaves only this helper, so the calling test still goes on.
    void walk()
    {
        tap("z_her");
        ticks(40);
        ASSERT_EQ(level_->otchet, 0);
    }
    void setUpScreen()
    {
        tap("z_shirma");
        ticks(20);
        ASSERT_EQ(level_->otchet, 0);
    }
    void strongRun()
    {
        tap("z_ventil");
        ticks(125);
    }
};

TEST_F(Level30Test, WalkScreenStrongRunAndScreenAgainWin)
{
    EXPECT_FALSE(at("z_shirma").buttonMode) << "the screen is dead at the start";
    tap("z_shirma");
    EXPECT_TRUE(effects().empty());

    tap("z_her");
    EXPECT_FALSE(at("z_her").buttonMode);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(level_->SOST, 1);
    EXPECT_EQ(level_->HINT, 1);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 211, "s30_walk"}));
    // The scene moves one frame per tick, 2 + 38 = 40, but the screen zone opens two ticks later,
    // so the two are checked apart.
    ticks(38);
    EXPECT_EQ(scene().currentFrame(), 40);
    EXPECT_FALSE(at("z_shirma").buttonMode);
    ticks(1);
    EXPECT_FALSE(at("z_shirma").buttonMode);
    ticks(1);
    EXPECT_EQ(scene().currentFrame(), 40) << "the walk ends on its stop";
    EXPECT_TRUE(at("z_shirma").buttonMode);

    tap("z_shirma");
    EXPECT_FALSE(at("z_shirma").buttonMode);
    EXPECT_EQ(frame("shirma"), 2);
    EXPECT_EQ(level_->SOST, 2);
    EXPECT_EQ(level_->HINT, 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 212, "s30_shirma"}));
    ticks(20);
    EXPECT_EQ(frame("shirma"), 15);
    tap("z_shirma");
    EXPECT_EQ(frame("shirma"), 15) << "the screen zone is spent until the strong run";

    tap("z_ventil");
    EXPECT_FALSE(at("z_ventil").buttonMode);
    EXPECT_EQ(frame("ventil"), 21);
    EXPECT_EQ(level_->HINT, 3);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 214, "s30_ventil2"}));
    ticks(124);
    EXPECT_EQ(frame("ventil"), 45);
    ticks(1);
    EXPECT_EQ(frame("ventil"), 1);
    EXPECT_EQ(scene().currentFrame(), 42);
    EXPECT_TRUE(at("z_shirma").buttonMode);
    EXPECT_EQ(level_->otchet, 0);

    tap("z_shirma");
    EXPECT_EQ(frame("shirma"), 16);
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    // The last tap plays two sounds before any frame has passed: 212 for the screen again, then
    // 216 for the finale.
    EXPECT_EQ(effects(), (std::vector<int>{211, 212, 214, 212, 216}));
    EXPECT_EQ(sounds("PLAY_PROMO").back().cls, "s30_final");
    ticks(124);
    EXPECT_EQ(frame("gnorp"), 1);
    ticks(1);
    EXPECT_EQ(frame("gnorp"), 2);
    EXPECT_EQ(frame("shirma"), 28);
    EXPECT_EQ(ticksUntilEvent("Win"), 90);
    ticks(300);
    EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(sounds().size(), sounds("PLAY_PROMO").size()) << "no music, loop or third channel";
}

TEST_F(Level30Test, StrongRunBeforeTheScreenLoses)
{
    walk();
    clearTrace();
    tap("z_ventil");
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    tap("z_shirma");
    EXPECT_EQ(level_->SOST, 1) << "the screen tap during the run is ignored";
    // The run takes 125 frames here too, but without the screen it leaves the scene on 41 instead
    // of 42.
    ticks(125);
    EXPECT_EQ(frame("ventil"), 1);
    EXPECT_EQ(scene().currentFrame(), 41);
    for (const char* zone : {"z_her", "z_shirma", "z_ventil"}) EXPECT_FALSE(at(zone).buttonMode) << zone;
    EXPECT_EQ(effects(), (std::vector<int>{214, 215}));
    EXPECT_EQ(sounds("PLAY_PROMO").back().cls, "s30_sad");
    tap("z_shirma");
    EXPECT_EQ(level_->SOST, 1);
    EXPECT_EQ(ticksUntilEvent("Loose"), 60);
    ticks(300);
    EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
}

TEST_F(Level30Test, ShortRunsBeforeTheWalkChangeNothing)
{
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        tap("z_ventil");
        EXPECT_EQ(frame("ventil"), 2);
        tap("z_her");
        EXPECT_EQ(level_->SOST, 0) << "the walk waits for the run to end";
        ticks(19);
        // One frame before the run ends, this tap must still be refused; had it counted, the
        // effects below would hold more than three 213s.
        tap("z_ventil");
        ticks(1);
        EXPECT_EQ(frame("ventil"), 20);
        EXPECT_EQ(level_->otchet, 0);
        EXPECT_TRUE(at("z_ventil").buttonMode);
    }
    EXPECT_EQ(effects(), (std::vector<int>{213, 213, 213}));
    EXPECT_EQ(level_->HINT, 0);
    tap("z_her");
    EXPECT_EQ(level_->SOST, 1);
}

TEST_F(Level30Test, HintFollowsTheSteps)
{
    // The page shown is the hint step plus 2, so steps 0 to 3 give frames 2 to 5, while 1 means no
    // page. The walk's tap takes the page away, so it is requested again.
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    walk();
    EXPECT_EQ(hintFrame(), 1);
    requestHint();
    EXPECT_EQ(hintFrame(), 3);
    setUpScreen();
    requestHint();
    EXPECT_EQ(hintFrame(), 4);
    strongRun();
    requestHint();
    EXPECT_EQ(hintFrame(), 5);
    tap("z_shirma");
    EXPECT_EQ(hintFrame(), 1);
}

TEST_F(Level30Test, DestroyMidWalkStopsEverything)
{
    tap("z_her");
    ticks(10);
    // Cleared before the teardown, so the empty sound list also covers destroy() itself.
    clearTrace();
    destroy();
    EXPECT_EQ(layer_->numChildren(), 0);
    ticks(300);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(sounds().empty()) << "the level has no channel of its own to stop";
}

} // namespace
} // namespace levels_test
