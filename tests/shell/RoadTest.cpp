// The level road: from a chosen position through the level, its overlay and the intermission to the next
// level, the menu or the mini-games screen.
#include "RoadFixture.h"

namespace shell_test {
namespace {

using PC = PhisicConstants;

class RoadTest : public RoadFixture {
protected:
    platform::DisplayObject& zone(const char* name) const { return level()._sprite->child(name); }
    void tapZone(const char* name)
    {
        auto& z = zone(name);
        EXPECT_TRUE(isDescendant(tapOn(z), z)) << name << " did not take the press";
    }
    void tapIntermission(std::string_view path)
    {
        auto& button = intermissionChild(path);
        EXPECT_TRUE(isDescendant(tapOn(button), button)) << path << " did not take the press";
    }
    void tapOverlay(std::string_view path) { tapOn(overlayChild(path)); }
    std::string intermissionClip() const { return platform::deref(intermission().table, "table").symbolName(); }
    int savedInt(std::size_t index) const { return saves().back()[index].get<int>(); }
    // Ticks until the overlay reports the end of its closing fade; the tick it came with.
    std::optional<int> closingFade() { return ticksUntilEvent(AllEvents::RESTART_LEVEL, 40); }
};

TEST_F(RoadTest, FirstWinScoresOpensTheNextPositionSavesAndSubmits)
{
    storedGame(3);
    standInAt(3);
    auto& g = play(3);
    EXPECT_FALSE(g._main_BOO_for_submit);
    EXPECT_EQ(menu().table, nullptr);
    EXPECT_TRUE(PC::FIRST_SCORE);
    pastOpeningFade();
    ticks(90);
    tapOverlay("sound");   // the overlay lies on layer 2: its presses are not the level's taps
    tapOverlay("sound");
    tapOn(*level()._sprite);   // the scene's own background counts as a tap
    clearTrace();
    tapZone("z_win");

    EXPECT_EQ(PC::LEVEL_TIME, 100);
    // The winning press itself is not counted: counting stops inside the zone's handler, before the press
    // reaches the layer.
    EXPECT_EQ(PC::LEVEL_CLICKS, 1);
    ASSERT_GT(PC::HI_SCORES[2], 0);
    EXPECT_EQ(PC::LEVEL_SCORE, PC::HI_SCORES[2]);
    EXPECT_EQ(PC::SUM_SCORES, PC::HI_SCORES[2]);
    EXPECT_EQ(PC::OPENED_LEVELS, 4);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(savedInt(0), 4);
    EXPECT_EQ(savedInt(3 + 2), PC::HI_SCORES[2]);
    EXPECT_EQ(storedArray()[0].asInt(), 4);

    EXPECT_EQ(intermissionClip(), "between_win");
    EXPECT_EQ(text("between_fly.levelscore"), "+" + std::to_string(PC::LEVEL_SCORE));
    EXPECT_EQ(text("between_fly.totalscore"), std::to_string(PC::SUM_SCORES));
    const int submit = lineOf("gc", "submitScore");
    ASSERT_GE(submit, 0);
    EXPECT_EQ(trace_[static_cast<std::size_t>(submit)]["score"], PC::SUM_SCORES);
    // The score is counted from the frames before the win only: nothing counts on after it.
    ticks(50);
    EXPECT_EQ(PC::LEVEL_TIME, 100);
}

TEST_F(RoadTest, ARepeatedWinCountsNothingScoresNothingButSavesAndSubmitsAgain)
{
    storedGame(5, {{3, 950}});
    standInAt(3);
    play(3);
    EXPECT_FALSE(PC::FIRST_SCORE);
    ticks(30);
    tapZone("z_win");
    EXPECT_EQ(PC::LEVEL_TIME, 0);
    EXPECT_EQ(PC::LEVEL_CLICKS, 0);
    EXPECT_EQ(PC::HI_SCORES[2], 950);
    EXPECT_EQ(PC::SUM_SCORES, 950);
    EXPECT_EQ(PC::OPENED_LEVELS, 5);
    EXPECT_EQ(text("between_fly.levelscore"), "");
    EXPECT_EQ(text("between_fly.totalscore"), "950");
    EXPECT_EQ(saves().size(), 1u);
    EXPECT_GE(lineOf("gc", "submitScore"), 0);
}

TEST_F(RoadTest, WinsAtTheEndOfTheChainAndAtTheExtraPositionsOpenNothing)
{
    struct Case {
        int position;
        int opened;
        const char* clip;
        int openedAfter;
    };
    for (const Case c : {Case{39, 39, "between_win", 40}, Case{40, 40, "between_complete", 40},
                         Case{41, 12, "between_win_extra", 12}, Case{42, 40, "between_win_extra", 40}}) {
        SCOPED_TRACE(c.position);
        resetWorld();
        storedGame(c.opened);
        standInAt(c.position);
        play(c.position);
        tapZone("z_win");
        EXPECT_EQ(PC::OPENED_LEVELS, c.openedAfter);
        EXPECT_EQ(intermissionClip(), c.clip);
        EXPECT_EQ(saves().size(), 1u);
        EXPECT_EQ(PC::CURRENT_LEVEL, c.position);
    }
}

TEST_F(RoadTest, AFailShowsTheFailPanelAndSavesNothing)
{
    storedGame(3);
    standInAt(2);
    play(2);
    ticks(20);
    tapZone("z_lose");
    EXPECT_EQ(intermissionClip(), "between_fail");
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(PC::OPENED_LEVELS, 3);
    EXPECT_EQ(PC::HI_SCORES[1], 0);
    EXPECT_EQ(PC::SUM_SCORES, 0);
    EXPECT_EQ(lineOf("gc", "submitScore"), -1);
    // Counting has stopped with the fail.
    const int time = PC::LEVEL_TIME;
    ticks(10);
    EXPECT_EQ(PC::LEVEL_TIME, time);
}

TEST_F(RoadTest, TheInterstitialFollows600MsAfterEveryEndAlsoWhenThePlayerHasLeft)
{
    storedGame(5);
    standInAt(2);
    standInAt(3);
    play(2);
    ticks(12);
    clearTrace();
    tapZone("z_win");
    // The player goes on at once: the closing fade (15 frames) and the next level start come first.
    tapIntermission("between_fly.next");
    ticks(15);
    EXPECT_EQ(PC::CURRENT_LEVEL, 3);
    ASSERT_TRUE(document_->_LEVEL);
    EXPECT_EQ(adCalls("showInterstitial"), 0);
    ticks(14);   // 29 frames: 580 ms
    EXPECT_EQ(adCalls("showInterstitial"), 0);
    ticks(1);    // 600 ms
    EXPECT_EQ(adCalls("showInterstitial"), 1);

    // A fail schedules one as well.
    clearTrace();
    tapZone("z_lose");
    ticks(30);
    EXPECT_EQ(adCalls("showInterstitial"), 1);
}

TEST_F(RoadTest, NextRestartsAfterTheFifteenFrameClosingFadeAtTheFollowingPosition)
{
    storedGame(5);
    auto& second = standInAt(2);
    auto& third = standInAt(3);
    play(2);
    tapZone("z_win");
    tapIntermission("between_fly.next");
    EXPECT_EQ(PC::CURRENT_LEVEL, 3);
    // Nothing is torn down before the fade ends, and the fade ends once.
    EXPECT_EQ(closingFade(), 15);
    EXPECT_EQ(count(AllEvents::RESTART_LEVEL), 1);
    EXPECT_EQ(second.destroyed, 1);
    EXPECT_EQ(third.built, 1);
    EXPECT_FALSE(intermission().VIS());
    EXPECT_EQ(intermission().table, nullptr);
    EXPECT_EQ(text("lvl_show.level"), "3");
    ticks(40);
    EXPECT_EQ(count(AllEvents::RESTART_LEVEL), 1);
}

TEST_F(RoadTest, RestartAfterAFailPlaysTheSamePositionWithFreshCounters)
{
    storedGame(5);
    auto& log = standInAt(4);
    play(4);
    ticks(30);
    tapZone("z_lose");
    tapIntermission("between_fly.restart");
    EXPECT_EQ(closingFade(), 15);
    EXPECT_EQ(log.built, 2);
    EXPECT_EQ(PC::CURRENT_LEVEL, 4);
    EXPECT_EQ(PC::LEVEL_CLICKS, 0);
    EXPECT_TRUE(PC::FIRST_SCORE);
    ticks(5);
    EXPECT_EQ(PC::LEVEL_TIME, 5);
}

TEST_F(RoadTest, TimeStopsAt6000FramesWhileTapsHaveNoLimit)
{
    standInAt(1);
    play(1);
    ticks(6100);
    EXPECT_EQ(PC::LEVEL_TIME, 6000);
    for (int i = 0; i < 7; ++i) tapOn(*level()._sprite);
    EXPECT_EQ(PC::LEVEL_CLICKS, 7);
}

TEST_F(RoadTest, TheMenuFromTheExtraPositionsReturnsToPositionOne)
{
    for (int position : {41, 42}) {
        SCOPED_TRACE(position);
        resetWorld();
        storedGame(40);
        standInAt(position);
        play(position);
        tapZone("z_win");
        tapIntermission("between_fly.mainmenu");
        EXPECT_EQ(PC::CURRENT_LEVEL, 1);
        EXPECT_EQ(closingFade(), 15);
        EXPECT_TRUE(document_->_main_BOO_for_submit);
        EXPECT_EQ(menu().SNOS, 1);
        EXPECT_FALSE(PC::GOTOMAIN);
    }
}

TEST_F(RoadTest, LeavingARunningLevelByTheOverlayMenuAbandonsIt)
{
    storedGame(30);
    auto& log = standInAt(20);
    play(20);
    pastOpeningFade();
    clearTrace();
    tapOverlay("returnmain");
    EXPECT_TRUE(PC::GOTOMAIN);
    EXPECT_EQ(count(AllEvents::GO_TO_MENU), 1);
    // The level is still on screen during the fade, but it can no longer end.
    EXPECT_FALSE(isDescendant(tapOn(zone("z_win")), zone("z_win"))) << "the closing fade takes every press";
    level().dispatchEvent(AllEvents(AllEvents::WIN));
    EXPECT_EQ(document_->_promezMenu, nullptr);
    EXPECT_EQ(closingFade(), 15);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(PC::HI_SCORES[19], 0);
    // The level select opens on the page of the position left.
    EXPECT_EQ(menu().SNOS, 3);
    EXPECT_EQ(PC::CURRENT_LEVEL, 20);
    EXPECT_EQ(overlay().menu->parent(), nullptr);
}

// A key taken and the game quit before the next win must not be lost: the overlay already showed it found.
TEST_F(RoadTest, AFoundKeyShowsAtOnceAndIsSavedAtOnce)
{
    storedGame(5);
    standInAt(2, 4);
    play(2);
    EXPECT_EQ(text("medals"), "0/10");
    tapZone("z_key");
    EXPECT_EQ(text("medals"), "1/10");
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(savedInt(45 + 4), 1);
    tapZone("z_win");
    ASSERT_EQ(saves().size(), 2u);
    EXPECT_EQ(savedInt(45 + 4), 1);
}

TEST_F(RoadTest, APositionWhoseLevelIsNotInTheBuildStillLetsThePlayerLeave)
{
    withoutLevel(classAt(9));
    storedGame(12);
    play(9);
    EXPECT_EQ(document_->_LEVEL, nullptr);
    EXPECT_NE(std::find(traceTexts().begin(), traceTexts().end(),
                        "level road: level class " + std::to_string(classAt(9)) + " is not in this build"),
              traceTexts().end());
    pastOpeningFade();
    tapOverlay("returnmain");
    EXPECT_EQ(closingFade(), 15);
    EXPECT_TRUE(document_->_main_BOO_for_submit);
    EXPECT_EQ(menu().SNOS, 2);
}

TEST_F(RoadTest, ThePositionHookStartsOnlyPlayPositions)
{
    start();
    for (int bad : {0, 43, -1}) {
        EXPECT_THROW(platform::documentHooks().startPosition(bad), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(document_->_main_BOO_for_submit);
}

// ---- the mini-games screen --------------------------------------------------------------------------------

TEST_F(RoadTest, TheGatePanelLeadsToTheMiniGamesAndBackToTheLevelSelectAfterTheGate)
{
    withMiniGames();
    storedGame(8, {}, 10);
    auto& log = standInAt(8);
    play(8);
    tapZone("z_win");
    tapIntermission("between_fly.next");
    ticks(13);
    tapIntermission("between_fly_unlock.minigames");
    EXPECT_EQ(PC::CURRENT_LEVEL, 9);
    EXPECT_EQ(ticksUntilEvent(AllEvents::MINI_GAME_VYBRAN, 40), 15);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_FALSE(intermission().VIS());
    auto screen = miniGames_.lock();
    ASSERT_TRUE(screen);
    EXPECT_NE(find("standin_minigames"), nullptr);
    EXPECT_FALSE(document_->_main_BOO_for_submit);

    // A payout is saved at once.
    screen->payOut();
    EXPECT_EQ(saves().size(), 2u);   // the win, then the payout

    screen->leave();
    EXPECT_EQ(screen->destroyed, 1);
    EXPECT_EQ(find("standin_minigames"), nullptr);
    EXPECT_TRUE(document_->_main_BOO_for_submit);
    EXPECT_EQ(menu().SNOS, 2);
    EXPECT_EQ(PC::CURRENT_LEVEL, 9);
}

TEST_F(RoadTest, TheLevelSelectLeadsToTheMiniGamesAndTheirBackButtonToTheLevelSelect)
{
    withMiniGames();
    start();
    ticks(12);
    tap("selectlevel");
    ticks(25);
    tap("minigames");
    ASSERT_TRUE(ticksUntilEvent(AllEvents::MINI_GAME_VYBRAN, 40));
    auto screen = miniGames_.lock();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(document_->_main_BOO_for_submit);
    EXPECT_EQ(menu().select, nullptr);
    EXPECT_EQ(document_->_camera->numChildren(), 1);

    screen->leave();
    EXPECT_EQ(screen->destroyed, 1);
    EXPECT_TRUE(document_->_main_BOO_for_submit);
    EXPECT_EQ(menu().SNOS, 1);
    EXPECT_EQ(PC::CURRENT_LEVEL, 1);
    // The screen no longer reaches the document: a late report saves nothing.
    screen->payOut();
    EXPECT_TRUE(saves().empty());
}

TEST_F(RoadTest, WithoutAMiniGamesScreenTheRoadLeadsBackToTheMenu)
{
    withoutMiniGames();
    storedGame(8, {}, 10);
    standInAt(8);
    play(8);
    tapZone("z_win");
    tapIntermission("between_fly.next");
    ticks(13);
    tapIntermission("between_fly_unlock.minigames");
    ticks(15);
    EXPECT_NE(std::find(traceTexts().begin(), traceTexts().end(),
                        "level road: the mini-games screen is not in this build"),
              traceTexts().end());
    EXPECT_TRUE(document_->_main_BOO_for_submit);
    EXPECT_EQ(menu().SNOS, 2);
}

}  // namespace
}  // namespace shell_test
