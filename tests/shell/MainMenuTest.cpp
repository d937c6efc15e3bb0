// The main screen and the level select: fades, gates, pages, extra positions and the events for the document.
#include "ShellFixture.h"

#include "platform/DrawList.h"
#include "platform/PicturesAhead.h"

#include <algorithm>

namespace shell_test {
namespace {

using PC = PhisicConstants;

// Drives the main screen and the level select by taps and counted frames, and checks what they
// leave in the PC statics, the stored array and the event log. A test usually starts the game,
// lets the ten-frame opening fade pass, taps, and then counts frames until the document hears an
// event. startWith() chooses the progress, openSelect() goes on to the idle level select, and
// slide() moves one page there. The order of taps and ticks is part of each check, because a tap
// during a fade or a slide can be ignored, and leaving a screen takes ten more frames.
class MainMenuTest : public ShellFixture {
protected:
    // Starts the game with the given progress already loaded (as a stored array would give it).
    void startWith(int opened, int gnorpars, int keys = 0)
    {
        auto a = savedArray();
        a[0] = opened;
        a[57] = gnorpars;
        // Keys fill the slots from 45 upward, so ten keys end at slot 54.
        for (int k = 0; k < keys; ++k) a[static_cast<std::size_t>(45 + k)] = 1;
        // The store is written before the world is rebuilt, so the start that follows loads this
        // progress.
        writeStore(a);
        resetWorld();
        start();
    }
    // From the idle main screen to the idle level select on page 1.
    void openSelect()
    {
        // Ten frames end the main screen's opening fade; the twenty after the tap cover its
        // closing fade and the opening fade of the select. Fewer would leave the select's buttons
        // unwired.
        ticks(10);
        tap("selectlevel");
        ticks(20);
        ASSERT_TRUE(menu().select);
        ASSERT_EQ(menu().fades, nullptr);
    }
    // Gives the numbers 1 to 8 of the buttons on the current page whose buttonMode is set. They
    // count within the page, so on page 2 a result of {1, 2} means positions 9 and 10.
    std::vector<int> activeButtons() const
    {
        std::vector<int> out;
        for (int n = 1; n <= 8; ++n) {
            if (menu()._ar[static_cast<std::size_t>(n - 1)]->buttonMode) out.push_back(n);
        }
        return out;
    }
    int pageFrame() const { return platform::deref(menu()._levels, "_levels").currentFrame(); }
    void slide(const char* arrow)
    {
        // A slide runs for ten frames and refuses arrows until it ends, so two calls in a row work
        // only because each waits for the page to come to rest.
        tap(arrow);
        ticks(10);
    }
};

TEST_F(MainMenuTest, AFirstStartPlaysPosition1OnTheTenthFrameAfterTheTap)
{
    start();
    ASSERT_EQ(frame("startgame"), 1);
    ticks(10);
    tap("startgame");
    // The position is chosen at the tap, but the document hears of it on the tenth frame, when the
    // closing fade ends.
    EXPECT_EQ(ticksUntilEvent("VyborUrovnia"), 10);
    EXPECT_EQ(PC::CURRENT_LEVEL, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"VyborUrovnia"}));
}

TEST_F(MainMenuTest, ButtonsWaitForTheEndOfTheOpeningFade)
{
    start();
    // One frame short of the end of the fade. The sound switch makes no click in any case, so
    // PC::SOUND is checked as well as the click count.
    ticks(9);
    tap("startgame");
    tap("selectlevel");
    tap("sound1");
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(PC::SOUND);
    ticks(1);
    tap("sound1");
    EXPECT_FALSE(PC::SOUND);
}

// Starting on the first position behind a gate needs that gate's price. With 17 opened, 74 falls
// short of 75 and position 16 is played, while 75 plays 17. The step back is to the nearest gate
// only: 17 opened with nothing held gives 16, not 8, and 40 with nothing held stays 40, as it does
// not directly follow a gate.
TEST_F(MainMenuTest, StartStepsBackToTheLastPositionBeforeAnUnpaidGate)
{
    struct Case {
        int opened, gnorpars, plays;
    };
    const Case cases[] = {
        {9, 24, 8},   {9, 25, 9},   {17, 74, 16}, {17, 75, 17}, {25, 149, 24},
        {33, 249, 32}, {40, 0, 40}, {17, 0, 16},  {2, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("opened " + std::to_string(c.opened) + ", currency " + std::to_string(c.gnorpars));
        startWith(c.opened, c.gnorpars);
        EXPECT_EQ(frame("startgame"), c.opened >= 2 ? 2 : 1);
        ticks(10);
        tap("startgame");
        EXPECT_EQ(PC::CURRENT_LEVEL, c.plays);
        // The opened count is lowered along with the current position, in memory only.
        EXPECT_EQ(PC::OPENED_LEVELS, c.plays);
        EXPECT_TRUE(saves().empty()) << "the lowered position waits for the next save";
        EXPECT_EQ(ticksUntilEvent("VyborUrovnia"), 10);
    }
}

TEST_F(MainMenuTest, TheSelectButtonOpensPage1AfterBothFades)
{
    start();
    ticks(10);
    tap("selectlevel");
    EXPECT_EQ(clicks(), 1);
    ticks(9);
    EXPECT_TRUE(menu().table) << "the main screen stays through its ten-frame fade";
    // The tenth frame does both halves of the change: the main screen's clip is dropped and the
    // select is already in place.
    ticks(1);
    EXPECT_EQ(menu().table, nullptr);
    ASSERT_TRUE(menu().select);
    EXPECT_EQ(menu().select->currentFrame(), 2);
}

// Each page has ten frames of its own, so page p starts at 10 * (p - 1). The offset is the number
// of open positions on the page, 0 when its gate is paid but not reached, and 9 when the currency
// falls short. With 12 opened and 25 held, page 2 has four open positions and shows 10 + 4 = 14;
// with 5 opened and 75 held, page 3 shows 20. A short currency wins over progress: 9 opened with
// 24 held shows 19.
TEST_F(MainMenuTest, PageFramesAndActiveButtonsFollowProgressAndGates)
{
    struct Case {
        int opened, gnorpars, page, frame;
        std::vector<int> active;
    };
    const Case cases[] = {
        {1, 0, 1, 1, {1}},
        {1, 0, 2, 19, {}},
        {9, 24, 2, 19, {}},
        {9, 25, 2, 11, {1}},
        {5, 75, 3, 20, {}},
        {40, 250, 5, 48, {1, 2, 3, 4, 5, 6, 7, 8}},
        {40, 249, 5, 49, {}},
        {12, 25, 1, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {12, 25, 2, 14, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("opened " + std::to_string(c.opened) + ", currency " + std::to_string(c.gnorpars) + ", page " +
                     std::to_string(c.page));
        startWith(c.opened, c.gnorpars);
        openSelect();
        // The select opens on page 1, so page p is p - 1 slides away.
        for (int p = 1; p < c.page; ++p) slide("nav_right");
        ASSERT_EQ(menu().SNOS, c.page);
        EXPECT_EQ(pageFrame(), c.frame);
        EXPECT_EQ(activeButtons(), c.active);
    }
}

// The page is the position's group of eight: 8 lies on page 1, 9 on page 2 and 33 on page 5. The
// extra positions 41 and 42 have no page of their own and open page 5. An arrow shows frame 2 when
// there is no page on its side.
TEST_F(MainMenuTest, TheBuildPositionChoosesThePageAndItsArrows)
{
    struct Case {
        int position, page, left, right;
    };
    const Case cases[] = {{0, 1, 2, 1}, {8, 1, 2, 1}, {9, 2, 1, 1}, {32, 4, 1, 1}, {33, 5, 1, 2}, {41, 5, 1, 2}, {42, 5, 1, 2}};
    auto& g = start();
    for (const auto& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        g.UDALENIE_MENU();
        // The position is set between the teardown and the new build, because Menu() chooses the
        // screen and the page from it.
        PC::CURRENT_LEVEL = c.position;
        g.Menu();
        // Position 0 builds the main screen, so the select has to be reached through its button;
        // the other positions build the select directly.
        if (c.position == 0) {
            ticks(10);
            tap("selectlevel");
            ticks(10);
        }
        EXPECT_EQ(menu().SNOS, c.page);
        EXPECT_EQ(frame("nav_left"), c.left);
        EXPECT_EQ(frame("nav_right"), c.right);
        EXPECT_EQ(menu()._levels->x, MainMenu::X_LEV);
        EXPECT_EQ(menu()._levels->y, MainMenu::Y_LEV);
    }
}

TEST_F(MainMenuTest, APositionButtonSetsItsPositionAndLeavesAfterTenFrames)
{
    startWith(40, 250);
    openSelect();
    slide("nav_right");
    slide("nav_right");
    slide("nav_right");
    ASSERT_EQ(menu().SNOS, 4);
    tap("lev3");
    // Page 4 starts after 24 positions, so its third button is position 24 + 3 = 27.
    EXPECT_EQ(PC::CURRENT_LEVEL, 27);
    EXPECT_EQ(ticksUntilEvent("VyborUrovnia"), 10);
}

// The press that starts a position's fade says which scene comes, so a window can make its pictures
// meanwhile: the position's level class's scene clip and the in-level overlay.
TEST_F(MainMenuTest, APressThatStartsAPositionAnnouncesItsSceneAndTheOverlay)
{
    // Taking the wanted pictures also empties the list, so each call sees what was asked for since
    // the last one. LEVEL_ARRAY is indexed from 0, which gives position 11 the scene number in
    // slot 10.
    auto announcedFor = [](int position) {
        const std::vector<std::string> wanted = platform::takeWantedPictures();
        const std::string scene = "lvl" + std::to_string(PC::LEVEL_ARRAY[static_cast<std::size_t>(position - 1)]);
        EXPECT_FALSE(wanted.empty());
        if (wanted.empty()) return;
        EXPECT_TRUE(std::find(wanted.begin(), wanted.end(), "menu_game") != wanted.end());
        // An extra position's button goes through an ordinary one first: the last scene named is the one.
        std::vector<std::string> scenes;
        std::copy_if(wanted.begin(), wanted.end(), std::back_inserter(scenes), [](const std::string& s) { return s.rfind("lvl", 0) == 0; });
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back(), scene);
    };
    start();
    ticks(10);
    // Throws away what the start itself asked for, so that the list checked next comes from the
    // press.
    platform::takeWantedPictures();
    tap("startgame");
    announcedFor(1);

    startWith(40, 250);
    openSelect();
    slide("nav_right");
    platform::takeWantedPictures();
    tap("lev3");
    // The third button of page 2 is position 8 + 3 = 11.
    announcedFor(11);
    ticks(5);
    EXPECT_TRUE(platform::takeWantedPictures().empty()) << "said once, at the press";

    startWith(1, 1000, 10);
    openSelect();
    platform::takeWantedPictures();
    tap("level_ex1");
    announcedFor(41);
}

TEST_F(MainMenuTest, InactivePositionButtonsIgnoreTaps)
{
    start();
    openSelect();
    const int before = clicks();
    tap("lev2");
    // Twice the length of a closing fade, so a tap that had wrongly started one would have sent
    // its event by now.
    ticks(20);
    EXPECT_EQ(clicks(), before);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(PC::CURRENT_LEVEL, 0);
}

// The pages slide behind the panel's frame: on every frame of a slide a press on an arrow reaches the arrow,
// not a tile passing over it.
TEST_F(MainMenuTest, ASlidingPageNeverCoversTheArrows)
{
    startWith(20, 100);
    openSelect();
    auto& rt = platform::Runtime::get();
    // The right arrow brings a page in from one side and the left arrow from the other, so tiles
    // cross the arrows in both directions.
    for (const char* arrow : {"nav_right", "nav_left"}) {
        tap(arrow);
        for (int f = 1; f <= 10; ++f) {
            for (const char* side : {"nav_left", "nav_right"}) {
                // Fifteen points spread over the arrow's stage rectangle are tested, because a
                // passing tile might cover just a part of it. The first round runs before any
                // tick, with the pages still at their starting places.
                platform::DisplayObject& a = at(side);
                const platform::Rect r = a.ownStageRect();
                for (double u : {0.2, 0.5, 0.8}) {
                    for (double v : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                        EXPECT_EQ(rt.hitTarget(r.x + u * r.width, r.y + v * r.height), &a) << side << ", frame " << f;
                    }
                }
            }
            ticks(1);
        }
    }
}

TEST_F(MainMenuTest, ASlideTakesTenFramesAndRefusesAnotherArrow)
{
    startWith(20, 100);
    openSelect();
    // A plain pointer, read only while the slide keeps the old page alive. Afterwards it serves
    // for comparison and must not be followed.
    auto* resting = menu()._levels.get();
    tap("nav_right");
    ASSERT_TRUE(menu()._levels2);
    EXPECT_EQ(menu()._levels2->x, 1150);
    // The page number changes at the press, not when the slide ends.
    EXPECT_EQ(menu().SNOS, 2);
    const int clicksAfterFirst = clicks();
    tap("nav_right");
    tap("nav_left");
    EXPECT_EQ(clicks(), clicksAfterFirst);
    EXPECT_EQ(menu().SNOS, 2);

    ticks(1);
    // Both pages move 100 to the left in a frame: the incoming one from 1150 to 1050, the resting
    // one to 50.
    EXPECT_EQ(menu()._levels2->x, 1050);
    EXPECT_EQ(resting->x, 50);
    ticks(8);
    // perenos stays 1 through the ninth frame and returns to 0 on the tenth, when arrows are
    // accepted again.
    EXPECT_EQ(menu().perenos, 1);
    ticks(1);
    EXPECT_EQ(menu().perenos, 0);
    EXPECT_EQ(menu()._levels2, nullptr);
    EXPECT_NE(menu()._levels.get(), resting) << "the page at rest is built anew";
    EXPECT_EQ(menu()._levels->x, MainMenu::X_LEV);
    EXPECT_EQ(pageFrame(), 18);
    EXPECT_EQ(frame("nav_left"), 1);
    EXPECT_EQ(frame("nav_right"), 1);

    // The new page's buttons react.
    tap("lev4");
    // The page at rest is a new clip, so its buttons had to be wired again; the fourth on page 2
    // is position 8 + 4 = 12.
    EXPECT_EQ(PC::CURRENT_LEVEL, 12);
}

TEST_F(MainMenuTest, ArrowsAtTheEndsDoNothingSilently)
{
    start();
    openSelect();
    const int before = clicks();
    tap("nav_left");
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(menu().perenos, 0);
    // Four slides lead from page 1 to page 5, the last one, even though only the first position is
    // open: locked pages can still be looked at.
    for (int p = 1; p < 5; ++p) slide("nav_right");
    EXPECT_EQ(frame("nav_right"), 2);
    const int atEnd = clicks();
    tap("nav_right");
    EXPECT_EQ(clicks(), atEnd);
    EXPECT_EQ(menu().SNOS, 5);
}

// The select screen's controls answer a press (and so show the hand) only where a press acts: a locked
// position button and an arrow with no page that way carry their handlers but do not answer; the buttons'
// buttonMode stays what the game set.
TEST_F(MainMenuTest, OnlyControlsWhosePressActsAnswer)
{
    startWith(10, 100);
    openSelect();
    auto answers = [&](std::string_view path) { return platform::answersPresses(at(path)); };
    EXPECT_TRUE(answers("lev1"));
    EXPECT_TRUE(answers("lev8"));
    EXPECT_FALSE(answers("nav_left")) << "page 1 has no page before it";
    EXPECT_TRUE(answers("nav_right"));
    EXPECT_TRUE(answers("returnmain"));

    slide("nav_right");
    ASSERT_EQ(menu().SNOS, 2);
    EXPECT_EQ(activeButtons(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(answers("lev2"));
    EXPECT_FALSE(answers("lev3")) << "a locked position";
    EXPECT_TRUE(platform::listensForPresses(at("lev3"))) << "it keeps its handler";
    EXPECT_TRUE(answers("nav_left"));
    // No tick follows this tap, so the checks below see the slide in progress.
    tap("nav_right");
    EXPECT_FALSE(answers("nav_left")) << "nothing answers while the page slides";
    EXPECT_FALSE(answers("nav_right"));
}

TEST_F(MainMenuTest, ExtraPositionsOpenWithTenKeysAndAThousandGnorpars)
{
    // One key and one gnorpar short, so both extra positions must stay closed. Their closed frames
    // differ, 1 for the first and 3 for the second, while frame 2 means open for both.
    startWith(1, 999, 9);
    openSelect();
    EXPECT_EQ(frame("level_ex1"), 1);
    EXPECT_EQ(text("level_ex1.medals"), "9/10");
    EXPECT_EQ(frame("level_ex2"), 3);
    EXPECT_EQ(text("level_ex2.medals"), "999/1000");
    tap("level_ex1");
    tap("level_ex2");
    ticks(15);
    EXPECT_TRUE(events().empty());

    startWith(1, 1000, 10);
    ticks(10);
    tap("selectlevel");
    // Ten frames close the main screen and the eleventh is the first of the select's opening fade.
    ticks(11);   // the extra positions react from the build of the select, during its opening fade
    EXPECT_EQ(frame("level_ex1"), 2);
    EXPECT_EQ(frame("level_ex2"), 2);
    tap("level_ex2");
    EXPECT_EQ(PC::CURRENT_LEVEL, 42);
    EXPECT_EQ(ticksUntilEvent("VyborUrovnia"), 10);

    // A fresh start is needed, as the tap on the second extra position has already made the
    // previous screen leave.
    startWith(1, 1000, 10);
    openSelect();
    tap("level_ex1");
    EXPECT_EQ(PC::CURRENT_LEVEL, 41);
    EXPECT_EQ(ticksUntilEvent("VyborUrovnia"), 10);
}

TEST_F(MainMenuTest, TheMiniGamesButtonDuringTheOpeningFadeLeavesAtOnce)
{
    start();
    ticks(10);
    tap("selectlevel");
    ticks(12);   // the select is built and two frames into its opening fade
    ASSERT_TRUE(menu().select);
    // The button is held here so that it can still be asked about its listeners after the select
    // is gone.
    auto back = menu().select->getChildByName("returnmain");
    tap("minigames");
    EXPECT_EQ(menu().otchet, 2010);
    EXPECT_EQ(ticksUntilEvent("MiniGameVybran"), 10);
    // The opening wiring never happened: the back button was never wired.
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
}

TEST_F(MainMenuTest, LeavingDuringASlideTearsBothPagesDownAndTheNextSelectSlides)
{
    startWith(1, 1000, 10);
    openSelect();
    tap("nav_right");
    ticks(3);
    // Unlike the arrows, the extra positions take a press in the middle of a slide, so the screen
    // leaves with two pages in place.
    tap("level_ex1");
    auto leaving = menu()._levels2;
    ASSERT_TRUE(leaving);
    const double x = leaving->x;
    ASSERT_TRUE(ticksUntilEvent("VyborUrovnia").has_value());
    EXPECT_EQ(leaving->x, x) << "the page clips stop where they are";
    EXPECT_EQ(leaving->parent(), nullptr) << "the document's teardown removed the incoming page";
    EXPECT_EQ(menu()._levels2, nullptr);

    // The tap had set the position to 41, which would open the select on page 5, where the right
    // arrow has nowhere to go.
    PC::CURRENT_LEVEL = 1;
    game().Menu();
    ticks(10);
    // A slide cut off halfway must leave nothing behind that makes the next select refuse its
    // arrows.
    slide("nav_right");
    EXPECT_EQ(menu().SNOS, 2);
    EXPECT_EQ(menu()._levels->x, MainMenu::X_LEV);
}

TEST_F(MainMenuTest, TheSoundSwitchTogglesWithoutAClick)
{
    start();
    ticks(10);
    tap("sound1");
    EXPECT_FALSE(PC::SOUND);
    EXPECT_EQ(frame("sound1"), 2);
    EXPECT_EQ(clicks(), 0);
    tap("sound1");
    EXPECT_TRUE(PC::SOUND);
    EXPECT_EQ(frame("sound1"), 1);

    // Switched off on the main screen before leaving, so the select's own switch, a different
    // clip, has to read the state when it is built.
    tap("sound1");
    tap("selectlevel");
    ticks(20);
    EXPECT_EQ(frame("sound2"), 2) << "the select shows the switch as it stands";
    tap("sound2");
    EXPECT_TRUE(PC::SOUND);
    EXPECT_EQ(frame("sound2"), 1);
}

TEST_F(MainMenuTest, LinksOpenEveryTimeAndTheScreenStaysIdle)
{
    start();
    ticks(10);
    tap("moregames");
    tap("moregames");
    tap("btn_rate");
    tap("but_qvxk");
    tap("but_qvxr");
    // Five taps give five urls, the repeated one included; only the two on more games also send an
    // event.
    EXPECT_EQ(urls().size(), 5u);
    EXPECT_EQ(events(), (std::vector<std::string>{"MoreGames", "MoreGames"}));
    EXPECT_EQ(clicks(), 2) << "only the more-games button clicks";
    auto texts = traceTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "rate"), texts.end());
    tap("startgame");
    // The full ten frames show that none of the links had started a fade of its own.
    EXPECT_EQ(ticksUntilEvent("VyborUrovnia"), 10);
}

TEST_F(MainMenuTest, TheSelectScreenShowsTotalsAndItsOtherButtonsWork)
{
    auto a = savedArray();
    a[3] = 9500;
    a[4] = 1200;
    a[57] = 60;
    writeStore(a);
    resetWorld();
    start();
    openSelect();
    // The total is the sum of the two stored scores, 9500 + 1200 = 10700, written to both text
    // fields.
    EXPECT_EQ(text("totalscore"), "10700");
    EXPECT_EQ(text("totalscore2"), "10700");
    EXPECT_EQ(text("totalgnorpars"), "60");
    EXPECT_EQ(text("totalgnorpars2"), "60");

    tap("viewscore");
    EXPECT_TRUE(platform::GameCenterController::leaderboardShown());
    tap("clear");
    // The reset dialog is modal: the rest of the screen answers again once it has been refused and closed.
    tap("but_no");
    ticks(4);
    tap("moregames");
    EXPECT_EQ(events(), (std::vector<std::string>{"Clear", "MoreGames"}));

    tap("returnmain");
    ticks(10);
    EXPECT_EQ(menu().select, nullptr);
    ASSERT_TRUE(menu().table);
    EXPECT_EQ(menu().SNOS, 0);
}

TEST_F(MainMenuTest, AConfirmedClearRedrawsTheSelectInPlace)
{
    startWith(20, 1000, 10);
    openSelect();
    slide("nav_right");
    slide("nav_right");
    ASSERT_EQ(pageFrame(), 24);
    // The reset needs currency for page 3 at first: 20 opened positions put four on it, which
    // gives frame 20 + 4 = 24.
    PC::RESET_HI_SCORES();
    PC::RESET_GNORPARS();
    // The data is reset first because this call redraws the select from the PC statics. The dialog
    // is left out and its confirmed answer is given directly.
    menu().REAL_CLEAR_DATA(1);
    EXPECT_EQ(PC::OPENED_LEVELS, 1);
    EXPECT_EQ(menu().SNOS, 3);
    // The page stays, but with no currency left its price of 75 is no longer met, so it shows its
    // gated frame.
    EXPECT_EQ(pageFrame(), 29);
    EXPECT_TRUE(activeButtons().empty());
    EXPECT_EQ(text("totalscore"), "0");
    EXPECT_EQ(text("totalgnorpars2"), "0");
    EXPECT_EQ(frame("level_ex2"), 3);
    EXPECT_EQ(text("level_ex2.medals"), "0/1000");
    EXPECT_EQ(frame("level_ex1"), 2) << "found keys survive the reset";
    // The second extra position was open before the reset, so this tap proves that the press is
    // refused now and not just drawn as closed.
    tap("level_ex2");
    ticks(15);
    EXPECT_TRUE(events().empty());
}

} // namespace
} // namespace shell_test
