// The mini-games screen and the base of its games, where a golden run cannot show the fault: a payout booked
// while a closed game runs its closing animation, the difficulty thresholds, the payout boundary of a score
// round, and teardown in the middle of a round.
#include "MiniFixture.h"

#include "core/PhisicConstants.h"
#include "minigames/AllMini.h"
#include "minigames/Mini3.h"
#include "tests/ListenersOf.h"

namespace minigames_test {
namespace {

using PC = PhisicConstants;
using test_listeners::listenersOf;
using test_listeners::Names;

class MiniGamesTest : public MiniFixture {};

TEST_F(MiniGamesTest, APayoutBookedWhileTheClosedGameRunsItsClosingAnimationIsSavedAndShown)
{
    openScreen();
    startGame(3);
    pump(40);
    // The won round is reported on the 70th frame after the winning stroke; the close comes 5 frames before.
    ticks(65);
    tap("closebtn");
    EXPECT_EQ(count(AllEvents::CLOSE_MINIGAME), 1);
    EXPECT_EQ(saves_, 0);
    ticks(5);
    EXPECT_EQ(count(AllEvents::CHANGE_GNORPARS), 1);
    EXPECT_EQ(PC::GNORPARS, 13);
    EXPECT_EQ(saves_, 1) << "the payout after the close tap reaches the store";
    EXPECT_EQ(text("totalgnorpars"), "13");
    EXPECT_EQ(text("totalgnorpars2"), "13");
    ticks(5);
    EXPECT_EQ(screen_->openGame(), nullptr) << "the game is dropped on the 10th frame after the close";
    EXPECT_EQ(layer_->numChildren(), 1) << "only the menu is left on the layer";
    tap("mg3");
    EXPECT_NE(screen_->openGame(), nullptr) << "the game buttons answer again";
}

TEST_F(MiniGamesTest, TheOpeningTakesGameTapsFromItsFifteenthFrameAndTheBackButtonLeavesOnTheFifteenth)
{
    buildScreen();
    ticks(14);
    tap("mg1");
    EXPECT_EQ(screen_->openGame(), nullptr);
    ticks(1);
    tap("mg1");
    ASSERT_NE(screen_->openGame(), nullptr);
    screen_->DESTROY();
    screen_.reset();

    PC::CURRENT_LEVEL = 0;
    buildScreen();
    ticks(3);
    tap("levelsreturn");
    EXPECT_EQ(layer_->numChildren(), 2) << "the opening fade is replaced by the closing one";
    ticks(14);
    EXPECT_EQ(ends_, 0);
    ticks(1);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(PC::CURRENT_LEVEL, 1);
}

// One booking of the pump's reward at each level, with the earnings just below and at the next threshold.
struct Step {
    int level;         // the game's level before the round
    int earnings;      // its earnings before the round
    int levelAfter;
    int upSound;       // the stroke sound of the replayed round: 355 + difficulty
};

class DifficultySteps : public MiniFixture, public ::testing::WithParamInterface<Step> {};

TEST_P(DifficultySteps, APayoutStepsTheGameOnceWhenItsEarningsReachTheThreshold)
{
    const Step c = GetParam();
    PC::M_ARRAY_LEVEL[2] = c.level;
    PC::M_ARRAY_SCORE[2] = c.earnings;
    const int reward = Mini3::AWARD[static_cast<std::size_t>(c.level)];
    openScreen();
    startGame(3);
    pump(Mini3::MISSION[static_cast<std::size_t>(c.level)]);
    ticks(70);
    EXPECT_EQ(PC::M_ARRAY_SCORE[2], c.earnings + reward);
    EXPECT_EQ(PC::M_ARRAY_LEVEL[2], c.levelAfter);
    EXPECT_EQ(saves_, 1);
    EXPECT_EQ(text("fin_menu1.moneyearned"), "+" + std::to_string(reward));
    ticks(10);
    tap("fin_menu1.mgrestart");
    ticks(21);
    clearTrace();
    pump(1);
    EXPECT_EQ(sounds(c.upSound), 0) << "a replayed round's first stroke needs the bottom first";
    pump(1);
    EXPECT_EQ(sounds(c.upSound), 1) << "after a release the top counts at once; the raised difficulty applies from the replay";
}

INSTANTIATE_TEST_SUITE_P(Table, DifficultySteps,
                         ::testing::Values(Step{0, 11, 0, 356},    // 24: below 25
                                           Step{0, 12, 1, 357},    // 25
                                           Step{0, 70, 1, 357},    // 83 passes 75 too: one step per booking
                                           Step{1, 49, 1, 357},    // 74
                                           Step{1, 50, 2, 358},    // 75
                                           Step{2, 112, 2, 358},   // 149
                                           Step{2, 113, 3, 359},   // 150
                                           Step{3, 500, 3, 359})); // the top level

// A payout that would pass the largest 32-bit value stops there, in the total and in the game's earnings,
// and the saved array holds that value (a wrapped, negative balance would be repaired to 0 on the next start).
TEST_F(MiniGamesTest, APayoutNearTheTopOfTheRangeStopsAtTheLargestBalance)
{
    const int nearTop = 2147483637;
    PC::GNORPARS = nearTop;
    PC::M_ARRAY_LEVEL[2] = 3;
    PC::M_ARRAY_SCORE[2] = nearTop;
    openScreen();
    startGame(3);
    pump(Mini3::MISSION[3]);
    ticks(70);
    EXPECT_EQ(PC::GNORPARS, INT32_MAX);
    EXPECT_EQ(PC::M_ARRAY_SCORE[2], INT32_MAX);
    EXPECT_EQ(text("fin_menu1.moneytotal"), std::to_string(INT32_MAX));
    EXPECT_EQ(saves_, 1);
}

// The hammer game's score rounds: nothing earned is no payout at all; one hit is paid, though a poor round.
TEST_F(MiniGamesTest, AScoreRoundPaysFromOneCurrencyUpAndSavesOnlyThen)
{
    openScreen();
    startGame(1);
    int ticked = 0;
    while (count(AllEvents::SAVE_GNORPARES) == 0 && sounds(382) == 0 && ticked++ < 2000) ticks(1);
    EXPECT_EQ(saves_, 0);
    EXPECT_EQ(count(AllEvents::CHANGE_GNORPARS), 0);
    EXPECT_EQ(sounds(382), 1);
    EXPECT_EQ(frame("fin_menu3"), 2) << "the nothing-collected frame";
    EXPECT_EQ(text("fin_menu3.moneyearned"), "");
    EXPECT_EQ(text("fin_menu3.moneytotal"), "0");

    ticks(40);
    tap("fin_menu3.mgrestart");
    ticks(21);
    // The first figure of the round: struck on the frame after it rises.
    platform::MovieClip* raised = nullptr;
    for (int i = 0; i < 200 && !raised; ++i) {
        ticks(1);
        for (int k = 1; k <= 12 && !raised; ++k) {
            auto& hole = clip("tr" + std::to_string(k));
            if (hole.currentFrame() > 1) raised = &hole;
        }
    }
    ASSERT_NE(raised, nullptr);
    tap(raised->name);
    clearTrace();
    ticked = 0;
    while (sounds(382) == 0 && sounds(381) == 0 && ticked++ < 2000) ticks(1);
    EXPECT_EQ(saves_, 1);
    EXPECT_EQ(PC::GNORPARS, 1);
    EXPECT_EQ(PC::M_ARRAY_SCORE[0], 1);
    EXPECT_EQ(frame("fin_menu3"), 1);
    EXPECT_EQ(text("fin_menu3.moneyearned"), "+1");
    EXPECT_EQ(text("fin_menu3.moneyearned2"), "+1");
    EXPECT_EQ(sounds(382), 1) << "one hit is a poor round: paid with the fail sound";
}

// The hold game: a bystander who turns round while the hero is held catches it; the loss pays nothing.
TEST_F(MiniGamesTest, ABystanderTurningRoundOnAHeldHeroLosesTheRound)
{
    openScreen();
    startGame(2);
    auto p = centreOf("z_her");
    platform::Runtime::get().mouseDown(p.x, p.y);
    int ticked = 0;
    while (sounds(343) == 0 && ticked++ < 500) ticks(1);
    ASSERT_EQ(sounds(343), 1) << "the bystander turned";
    EXPECT_EQ(frame("her"), 7) << "caught at once";
    int angry = 0;
    for (int n = 350; n <= 354; ++n) angry += sounds(n);
    EXPECT_EQ(angry, 1);
    ticks(7);
    angry = 0;
    for (int n = 350; n <= 354; ++n) angry += sounds(n);
    EXPECT_EQ(angry, 2) << "the outro's 8th frame brings the anger again";
    platform::Runtime::get().mouseUp(p.x, p.y);
    ticks(72);
    EXPECT_EQ(sounds(382), 1);
    EXPECT_EQ(saves_, 0);
    EXPECT_EQ(PC::GNORPARS, 0);
    EXPECT_EQ(text("fin_menu2.moneytotal"), "0");
}

// The Gnorp watching the dig answers what each dig turns up, 19 frames after the dig: a treasure makes it cheer,
// a trap frightens it; a replay finds it at rest again.
TEST_F(MiniGamesTest, TheWatchingGnorpCheersATreasureAndTakesFrightAtATrap)
{
    openScreen();
    startGame(4);
    EXPECT_EQ(frame("mg.gnorp"), 1);
    EXPECT_FALSE(clip("mg.gnorp").isPlaying());
    const auto contentOf = [&](const std::string& cell) { return frame(cell + ".elem_all"); };
    std::string dug = "r1c3";
    tap("lopata");
    int treasures = 0, traps = 0;
    for (int dig = 0; dig < 24; ++dig) {
        const int content = contentOf(dug);   // 2-5 a treasure, 11 a trap
        ticks(20);
        if (content >= 2 && content <= 5) {
            ++treasures;
            EXPECT_GE(frame("mg.gnorp"), 3) << dug << ": cheering";
            EXPECT_TRUE(clip("mg.gnorp").isPlaying());
        } else if (content == 11) {
            ++traps;
            EXPECT_EQ(frame("mg.gnorp"), 2) << dug << ": frightened";
            break;
        }
        ticks(21);
        // The next dig: one of the cells offered (frames 2-4 of a cell).
        dug.clear();
        for (int r = 1; r <= 4 && dug.empty(); ++r) {
            for (int c = 1; c <= 6 && dug.empty(); ++c) {
                const std::string cell = "r" + std::to_string(r) + "c" + std::to_string(c);
                if (frame(cell) >= 2 && frame(cell) <= 4) dug = cell;
            }
        }
        if (dug.empty()) break;
        tap(dug);
    }
    EXPECT_GT(treasures + traps, 0) << "the round turned up nothing to answer";
    ticks(200);
    tap("fin_menu3.mgrestart");
    ticks(21);
    EXPECT_EQ(frame("mg.gnorp"), 1);
}

// The pump's clock: the time gauge follows one frame per 7.5 frames of the round and only the timeout, on the
// 750th frame, sends it to its last frame and loses the round.
TEST_F(MiniGamesTest, ThePumpsTimeGaugeFollowsTheClockUntilTheTimeout)
{
    openScreen();
    startGame(3);
    struct Moment {
        int frames;   // frames of the round so far
        int gauge;
    };
    int ticked = 0;
    for (const Moment m : {Moment{14, 1}, Moment{15, 2}, Moment{742, 98}, Moment{743, 99}, Moment{749, 99}}) {
        ticks(m.frames - ticked);
        ticked = m.frames;
        EXPECT_EQ(frame("timescale"), m.gauge) << "after " << m.frames << " frames";
    }
    EXPECT_EQ(sounds(365), 0);
    ticks(1);
    EXPECT_EQ(frame("timescale"), 100);
    EXPECT_EQ(sounds(365), 1) << "the timeout";
    EXPECT_EQ(frame("lampa"), 1);
}

// Teardown of the screen with a game open, at moments across a round; afterwards none of the game's listeners
// is left on its clip and nothing of the game acts.
struct Moment {
    int game;
    int ticksAfterStart;   // -1: on the start panel
    bool holding;          // a press on the game's zone is held at the teardown
};

class TeardownMidRound : public MiniFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(TeardownMidRound, LeavesNothingActing)
{
    const Moment m = GetParam();
    openScreen();
    if (m.ticksAfterStart < 0) {
        tap("mg" + std::to_string(m.game));
        ticks(3);
    } else {
        startGame(m.game);
        if (m.holding) {
            const char* zone = m.game == 2 ? "z_her" : m.game == 3 ? "rot" : m.game == 4 ? "lopata" : "tr1";
            auto p = centreOf(zone);
            platform::Runtime::get().mouseDown(p.x, p.y);
            if (m.game == 3) pump(3, false);
        }
        ticks(m.ticksAfterStart);
    }
    const AllMini* game = screen_->openGame();
    ASSERT_NE(game, nullptr);
    // The game's clip, held past the teardown: the search sees the game's listeners on it before.
    const auto clip = layer_->children().back();
    ASSERT_FALSE(listenersOf(game, *clip).empty());
    screen_->DESTROY();
    screen_.reset();
    EXPECT_EQ(layer_->numChildren(), 0);
    EXPECT_EQ(listenersOf(game, *clip), Names{}) << "a listener of the game is left on its clip";
    clearTrace();
    auto& rt = platform::Runtime::get();
    rt.mouseMove(500, 300);
    rt.mouseUp(500, 300);
    ticks(300);
    for (const auto& line : trace_) {
        EXPECT_TRUE(line.contains("ad")) << "after the teardown: " << line.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TeardownMidRound,
                         ::testing::Values(Moment{1, -1, false}, Moment{1, 0, false}, Moment{1, 70, false},
                                           Moment{2, -1, false}, Moment{2, 5, true}, Moment{2, 40, true},
                                           Moment{3, -1, false}, Moment{3, 10, true}, Moment{3, 400, false},
                                           Moment{4, -1, false}, Moment{4, 0, true}, Moment{4, 30, false}));

} // namespace
} // namespace minigames_test
