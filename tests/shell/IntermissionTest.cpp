// The intermission: its panels by outcome and position, the currency gates, and its buttons.
#include "RoadFixture.h"

namespace shell_test {
namespace {

using PC = PhisicConstants;

// Plays a position to a win or a fail and then works the panel that follows, through taps that
// have to land on the right button. endAt() writes a store, plays the position and dispatches the
// outcome on the level; takesPress() taps a child of the panel, and the tests then read the
// fixture's event, sound, save and url logs together with statics such as PC::CURRENT_LEVEL. Tests
// that run several cases call resetWorld() before endAt(), so that no case starts from the
// progress or panel of the one before. Where sounds or saves are counted for a press, clearTrace()
// comes just before it.
class IntermissionTest : public RoadFixture {
protected:
    // Ends position `position` with a win (or a fail) from a store with everything up to it open.
    void endAt(int position, bool win = true, int gnorpars = 0)
    {
        auto a = savedArray();
        // Stored progress stops at 40, so the extra positions 41 and 42 are played from a store
        // that says 40, while standInAt() and play() still get the real number.
        a[0] = std::min(position, 40);
        a[57] = gnorpars;
        writeStore(a);
        standInAt(position);
        play(position);
        level().dispatchEvent(AllEvents(win ? AllEvents::WIN : AllEvents::LOOSE));
    }
    // True when the clip that took the tap is the button or lies inside it. A button covered by
    // another panel therefore gives false, although the tap was made at its place.
    bool takesPress(std::string_view path)
    {
        auto& button = intermissionChild(path);
        return isDescendant(tapOn(button), button);
    }
    // The start is clamped to the size of the log, so a log that has become shorter than `from`
    // gives an empty list and not an invalid range.
    std::vector<std::string> eventsAfter(std::size_t from) const
    {
        auto all = events();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
};

TEST_F(IntermissionTest, TheNextButtonAtAGateOpensTheGatePanelWhileTheCurrencyFallsShort)
{
    struct Case {
        int position;
        int price;
    };
    for (const Case c : {Case{8, 25}, Case{16, 75}, Case{24, 150}, Case{32, 250}}) {
        // Each price is tried from both sides: position 8 costs 25, so holding 24 opens the gate
        // panel and holding 25 goes on to position 9.
        for (int held : {c.price - 1, c.price}) {
            SCOPED_TRACE(std::to_string(c.position) + " holding " + std::to_string(held));
            resetWorld();
            endAt(c.position, true, held);
            clearTrace();
            ASSERT_TRUE(takesPress("between_fly.next"));
            if (held < c.price) {
                EXPECT_TRUE(intermission().GNORPARS_MENU);
                EXPECT_EQ(count(AllEvents::NEXT_LEVEL), 0);
                EXPECT_EQ(sounds("PLAY", 100), 1);
                EXPECT_EQ(sounds("PLAY", 1), 0);
                // The panel clip needs these frames to run to frame 43, where the gate's texts and
                // buttons are read.
                ticks(12);
                EXPECT_EQ(intermission().table->currentFrame(), 43);
                EXPECT_EQ(text("between_fly_unlock.gnorptounlock"), std::to_string(c.price));
                // Both total fields show held over price, for example "24/25" at position 8.
                const std::string held_of = std::to_string(held) + "/" + std::to_string(c.price);
                EXPECT_EQ(text("between_fly_unlock.totalgnorpars"), held_of);
                EXPECT_EQ(text("between_fly_unlock.totalgnorpars2"), held_of);
                // The result panel's buttons are dead under the gate panel.
                EXPECT_FALSE(takesPress("between_fly.restart"));
                EXPECT_EQ(PC::CURRENT_LEVEL, c.position);
            } else {
                EXPECT_EQ(count(AllEvents::NEXT_LEVEL), 1);
                EXPECT_EQ(PC::CURRENT_LEVEL, c.position + 1);
            }
        }
    }
}

TEST_F(IntermissionTest, OtherPositionsHaveNoGate)
{
    // Both neighbours of a gate are here (7 and 9, 15, 31 and 33), and endAt() leaves the currency
    // at 0, so a gate that was off by one position would show its panel.
    for (int position : {1, 7, 9, 15, 31, 33, 39}) {
        SCOPED_TRACE(position);
        resetWorld();
        endAt(position);
        ASSERT_TRUE(takesPress("between_fly.next"));
        EXPECT_EQ(count(AllEvents::NEXT_LEVEL), 1);
        EXPECT_FALSE(intermission().GNORPARS_MENU);
    }
}

TEST_F(IntermissionTest, TheGatePanelsMenuButtonPassesTheGate)
{
    // 10 is well below the 75 asked at position 16, so the next button leads to the gate panel.
    endAt(16, true, 10);
    ASSERT_TRUE(takesPress("between_fly.next"));
    ticks(12);
    // The level number is copied inside the listener because the order matters: listeners of
    // GO_TO_MENU still see 16, and the step to 17 is visible once the press has returned.
    std::optional<int> levelAtMenuEvent;
    intermission().addEventListener(AllEvents::GO_TO_MENU, platform::ListenerKey::tagged(this, 1),
                                    [&](platform::Event&) { levelAtMenuEvent = PC::CURRENT_LEVEL; });
    ASSERT_TRUE(takesPress("between_fly_unlock.mainmenu"));
    EXPECT_EQ(levelAtMenuEvent, 16);
    EXPECT_EQ(PC::CURRENT_LEVEL, 17);
    // A second press during the fade reaches nothing: the position is passed once.
    EXPECT_FALSE(takesPress("between_fly_unlock.mainmenu"));
    EXPECT_EQ(PC::CURRENT_LEVEL, 17);
    ticks(15);
    EXPECT_TRUE(document_->_main_BOO_for_submit);
    // Position 17 is the first of the third page of eight, so the menu comes back on page 3.
    EXPECT_EQ(menu().SNOS, 3);
}

TEST_F(IntermissionTest, EachOutcomeOffersItsOwnButtons)
{
    struct Case {
        int position;
        bool win;
        const char* clip;
        std::vector<const char*> live;   // buttons that answer
        std::vector<const char*> dead;   // buttons of the shared panel that do not
    };
    const std::vector<Case> cases = {
        {5, false, "between_fail", {"between_fly.restart", "between_fly.mainmenu"}, {"between_fly.next", "between_fly.but_rate"}},
        {40, true, "between_complete",
         {"between_fly.startgame", "between_fly.but_rate", "crosspromo", "between_fly.restart", "between_fly.mainmenu"}, {}},
        {41, true, "between_win_extra", {"between_fly.but_rate", "between_fly.restart", "between_fly.mainmenu"}, {"between_fly.next"}},
    };
    for (const auto& c : cases) {
        for (const char* button : c.live) {
            SCOPED_TRACE(std::string(c.clip) + " " + button);
            // The world is rebuilt for every button, since a press can start the panel's teardown
            // and leave nothing for the next one to tap.
            resetWorld();
            endAt(c.position, c.win);
            EXPECT_EQ(intermission().table->symbolName(), c.clip);
            const auto before = events().size();
            const auto urlsBefore = urls().size();
            ASSERT_TRUE(takesPress(button));
            // Some buttons answer with an event and others by opening a url, so growth in either
            // log counts as an answer.
            EXPECT_TRUE(eventsAfter(before).size() + (urls().size() - urlsBefore) > 0) << "nothing answered";
        }
        for (const char* button : c.dead) {
            SCOPED_TRACE(std::string(c.clip) + " " + button);
            resetWorld();
            endAt(c.position, c.win);
            const auto before = events().size();
            // What took the tap is not checked here; the rule for a dead button is that no event
            // follows.
            tapOn(intermissionChild(button));
            EXPECT_TRUE(eventsAfter(before).empty());
        }
    }
}

TEST_F(IntermissionTest, APanelForPositionFortyShowsItsSecondFrameAndTheExtraPositionsTheFirst)
{
    endAt(40);
    EXPECT_EQ(intermissionChild("between_fly").asClip().currentFrame(), 2);
    EXPECT_EQ(intermissionChild("crosspromo.market_sel").asClip().currentFrame(), 1);
    // _last holds for position 40 alone of the two tried here, while _superLevels holds for 40 and
    // for the extra position 42.
    EXPECT_TRUE(intermission()._last);
    EXPECT_TRUE(intermission()._superLevels);
    resetWorld();
    endAt(42);
    EXPECT_EQ(intermissionChild("between_fly").asClip().currentFrame(), 1);
    EXPECT_FALSE(intermission()._last);
    EXPECT_TRUE(intermission()._superLevels);
}

TEST_F(IntermissionTest, AFailWritesNoScoreLine)
{
    endAt(6, false);
    EXPECT_EQ(text("between_fly.levelscore"), "");
    EXPECT_EQ(text("between_fly.totalscore"), "");
    // Sound 4 on the promo channel belongs to the fail, and sound 3 must stay silent.
    EXPECT_EQ(sounds("PLAY_PROMO", 4), 1);
    EXPECT_EQ(sounds("PLAY_PROMO", 3), 0);
}

TEST_F(IntermissionTest, CrossPromotionMarksAndSavesBeforeTheStorePageOpens)
{
    endAt(40);
    const auto savesBefore = saves().size();
    clearTrace();
    ASSERT_TRUE(takesPress("crosspromo"));
    EXPECT_TRUE(PC::BOO_CROSS);
    // clearTrace() has emptied the log, so this is the one save made by the press, with slot 56
    // already set.
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves().back()[56], true);
    const int save = lineOf("save");
    const int url = lineOf("url");
    ASSERT_GE(url, 0);
    // Log lines are numbered in the order they were written, so a smaller number proves the save
    // came first. The url line is checked beforehand because lineOf() gives -1 when there is none.
    EXPECT_LT(save, url);
    EXPECT_EQ(sounds("PLAY", 1), 1);
    (void)savesBefore;
}

TEST_F(IntermissionTest, GatePanelAndLinkSoundsPlayWhateverTheClickFlagHolds)
{
    endAt(8, true, 0);
    // The flag is cleared after endAt(), just before the presses, so that starting and playing the
    // position cannot set it again. It is cleared once more after the second resetWorld().
    PC::ZVUK_KLIKA = false;
    clearTrace();
    ASSERT_TRUE(takesPress("between_fly.next"));
    EXPECT_EQ(sounds("PLAY", 100), 1);
    ticks(12);
    ASSERT_TRUE(takesPress("between_fly_unlock.mainmenu"));
    // The gate's menu button does obey the flag, unlike the gate sound 100 above and the rate link
    // below, which plays the same sound 1.
    EXPECT_EQ(sounds("PLAY", 1), 0);

    resetWorld();
    endAt(41);
    PC::ZVUK_KLIKA = false;
    clearTrace();
    ASSERT_TRUE(takesPress("between_fly.but_rate"));
    EXPECT_EQ(sounds("PLAY", 1), 1);
    EXPECT_EQ(urls().size(), 1u);
}

TEST_F(IntermissionTest, VisFollowsTheBuildAndTheTeardown)
{
    endAt(3, false);
    EXPECT_TRUE(intermission().VIS());
    ASSERT_TRUE(takesPress("between_fly.restart"));
    ticks(15);
    EXPECT_FALSE(intermission().VIS());
    // The restart has built a new level, and a win on it must build the panel again: VIS() turns
    // true a second time, now with the winning clip.
    level().dispatchEvent(AllEvents(AllEvents::WIN));
    EXPECT_TRUE(intermission().VIS());
    EXPECT_EQ(intermission().table->symbolName(), "between_win");
}

}  // namespace
}  // namespace shell_test
