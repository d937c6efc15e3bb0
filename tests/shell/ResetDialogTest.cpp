// The progress-reset dialog on the top layer: clear data from the level select, new game after position 40.
#include "RoadFixture.h"

namespace shell_test {
namespace {

using PC = PhisicConstants;

class ResetDialogTest : public RoadFixture {
protected:
    // A played game: scores, keys, currency, earnings, a hint stock and a language of its own.
    void storedProgress()
    {
        auto a = savedArray();
        a[0] = 40;
        a[1] = 37;
        for (int i = 0; i < 40; ++i) a[static_cast<std::size_t>(3 + i)] = 900 + i;
        for (int k = 0; k < 10; k += 2) a[static_cast<std::size_t>(45 + k)] = 1;
        a[55] = 3;
        a[57] = 420;
        for (int i = 0; i < 4; ++i) a[static_cast<std::size_t>(58 + i)] = 100 + i;
        writeStore(a);
    }
    // From the main screen to the level select, its buttons wired.
    void toLevelSelect()
    {
        start();
        ticks(12);
        tap("selectlevel");
        ticks(25);
        ASSERT_EQ(menu().SNOS, 1);
    }
    void askToClear()
    {
        toLevelSelect();
        tap("clear");
        ASSERT_TRUE(document_->NAGA);
        // What the menu's own button played is not the dialog's.
        clearTrace();
    }
    platform::MovieClip& dialogPanel() const { return dialogChild("between_fly").asClip(); }
    // Presses a dialog button once the dialog has opened; true when the button took the press.
    bool press(const char* button)
    {
        auto& b = dialogChild(std::string("between_fly.") + button);
        return isDescendant(tapOn(b), b);
    }
    // Ticks until the dialog is gone; the tick it went with.
    std::optional<int> ticksUntilClosed(int limit = 40)
    {
        for (int i = 1; i <= limit; ++i) {
            ticks(1);
            if (!document_->NAGA) return i;
        }
        return std::nullopt;
    }
};

TEST_F(ResetDialogTest, ClearDataOpensTheQuestionOnTheTopLayer)
{
    askToClear();
    EXPECT_EQ(document_->NAGA->parent(), document_->_camera3.get());
    EXPECT_EQ(dialogPanel().currentFrame(), 6);
    ticks(20);
    EXPECT_EQ(document_->NAGA->currentFrame(), 16);
}

TEST_F(ResetDialogTest, ConfirmingClearsProgressAtOnceAndKeepsKeysHintsAndLanguage)
{
    storedProgress();
    askToClear();
    ticks(15);
    ASSERT_TRUE(press("but_yes2"));

    const auto stored = storedArray();
    ASSERT_GE(stored.size(), 62u);
    EXPECT_EQ(stored[0].asInt(), 1);
    for (int i = 0; i < 42; ++i) EXPECT_EQ(stored[static_cast<std::size_t>(3 + i)].asInt(), 0) << i;
    EXPECT_EQ(stored[57].asInt(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stored[static_cast<std::size_t>(58 + i)].asInt(), 0) << i;
    EXPECT_EQ(stored[1].asInt(), 37);
    EXPECT_EQ(stored[55].asInt(), 3);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(stored[static_cast<std::size_t>(45 + k)].asInt(), k % 2 == 0) << k;
    EXPECT_EQ(PC::KEYS_SUMMA, 5);
    EXPECT_EQ(PC::SUM_SCORES, 0);
    EXPECT_EQ(PC::_opened_L, 0);

    // The level select shows the reset state underneath; the dialog closes on the fourth frame.
    EXPECT_EQ(text("totalscore"), "0");
    EXPECT_EQ(text("totalgnorpars"), "0");
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(ticksUntilClosed(), 4);
    EXPECT_EQ(document_->_camera3->numChildren(), 0);
    EXPECT_EQ(menu().SNOS, 1);
}

TEST_F(ResetDialogTest, CancellingChangesAndWritesNothing)
{
    storedProgress();
    askToClear();
    ticks(15);
    ASSERT_TRUE(press("but_no"));
    EXPECT_EQ(document_->NAGA->currentFrame(), 17);
    EXPECT_EQ(ticksUntilClosed(), 4);
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(PC::OPENED_LEVELS, 40);
    EXPECT_EQ(PC::GNORPARS, 420);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ResetDialogTest, OnlyTheFirstAnswerCounts)
{
    askToClear();
    ASSERT_TRUE(press("but_no"));   // the buttons answer while the dialog is still opening
    press("but_yes2");
    press("but_no");
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(ticksUntilClosed(), 4);
}

TEST_F(ResetDialogTest, ASecondRequestWhileOpenOrClosingDoesNothing)
{
    askToClear();
    auto first = document_->NAGA;
    document_->OBNULENIE_SCREEN(7);
    EXPECT_EQ(document_->NAGA, first);
    EXPECT_EQ(dialogPanel().currentFrame(), 6);
    press("but_no");
    document_->OBNULENIE_SCREEN(6);
    EXPECT_EQ(document_->NAGA, first);
    EXPECT_EQ(document_->_camera3->numChildren(), 1);
}

// The dialog acts on the screen under it: nothing there may be pressed while it is open.
TEST_F(ResetDialogTest, TheDialogIsModal)
{
    askToClear();
    ticks(15);
    const auto before = events().size();
    for (const char* under : {"returnmain", "minigames", "clear", "sound2"}) {
        auto* hit = tapOn(at(under));
        EXPECT_TRUE(isDescendant(hit, dialogChild("black"))) << under << " was reachable under the dialog";
    }
    EXPECT_EQ(events().size(), before);
    EXPECT_EQ(menu().SNOS, 1);
    EXPECT_TRUE(PC::SOUND);
}

TEST_F(ResetDialogTest, ANewGameAfterPositionFortyResetsAndRestartsAtPositionOne)
{
    storedProgress();
    auto& last = standInAt(40);
    auto& first = standInAt(1);
    play(40);
    level().dispatchEvent(AllEvents(AllEvents::WIN));
    clearTrace();
    auto& startgame = intermissionChild("between_fly.startgame");
    ASSERT_TRUE(isDescendant(tapOn(startgame), startgame));
    EXPECT_EQ(count(AllEvents::START_NEW_AFTER_END), 1);
    ASSERT_TRUE(document_->NAGA);
    EXPECT_EQ(dialogPanel().currentFrame(), 7);
    ticks(15);
    ASSERT_TRUE(press("but_yes2"));
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(storedArray()[0].asInt(), 1);
    EXPECT_EQ(storedArray()[1].asInt(), 37);
    EXPECT_EQ(document_->NAGA->currentFrame(), 16) << "a confirmed dialog stays on its open frame";

    EXPECT_EQ(ticksUntilClosed(), 10);
    EXPECT_EQ(PC::CURRENT_LEVEL, 1);
    EXPECT_EQ(ticksUntilEvent(AllEvents::RESTART_LEVEL, 40), 15);
    EXPECT_EQ(last.destroyed, 1);
    EXPECT_EQ(first.built, 1);
    EXPECT_TRUE(PC::FIRST_SCORE);
    EXPECT_EQ(text("lvl_show.level"), "1");
    ticks(3);
    EXPECT_EQ(PC::LEVEL_TIME, 3);
}

TEST_F(ResetDialogTest, RefusingANewGameLeavesTheIntermission)
{
    storedProgress();
    standInAt(40);
    play(40);
    level().dispatchEvent(AllEvents(AllEvents::WIN));
    tapOn(intermissionChild("between_fly.startgame"));
    ticks(15);
    const auto savesBefore = saves().size();
    ASSERT_TRUE(press("but_no"));
    EXPECT_EQ(ticksUntilClosed(), 4);
    EXPECT_EQ(saves().size(), savesBefore);
    EXPECT_TRUE(intermission().VIS());
    EXPECT_EQ(PC::OPENED_LEVELS, 40);
    EXPECT_EQ(PC::CURRENT_LEVEL, 40);
}

}  // namespace
}  // namespace shell_test
