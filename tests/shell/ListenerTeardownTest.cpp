// Every screen's teardown leaves none of its listeners behind: the clips a screen built are held past the
// teardown and searched for a listener of the screen's object, and the objects the document listened to for
// one of the document's.
#include "RoadFixture.h"
#include "tests/ListenersOf.h"

namespace shell_test {
namespace {

using PC = PhisicConstants;
using test_listeners::listenersOf;
using test_listeners::Names;

class ListenerTeardownTest : public RoadFixture {
protected:
    // Ten keys and a thousand gnorpars: positions 41 and 42 are open, so the level select wires them too.
    void storedRichGame(int opened)
    {
        auto a = savedArray();
        a[0] = opened;
        for (std::size_t k = 45; k <= 54; ++k) a[k] = 1;
        a[57] = 1000;
        writeStore(a);
    }
    void tapIntermission(std::string_view path)
    {
        auto& button = intermissionChild(path);
        ASSERT_TRUE(isDescendant(tapOn(button), button)) << path << " did not take the press";
    }
};

TEST_F(ListenerTeardownTest, TheMenuScreensLeaveNothingOnTheirClips)
{
    storedRichGame(12);
    start();
    ticks(12);
    auto mainScreen = menu().table;
    ASSERT_TRUE(mainScreen);
    // The search sees the buttons the screen wired.
    EXPECT_EQ(listenersOf(&menu(), *mainScreen),
              (Names{"sound1", "startgame", "selectlevel", "moregames", "btn_rate", "but_qvxk", "but_qvxr"}));

    tap("selectlevel");
    ticks(25);
    ASSERT_EQ(menu().table, nullptr);
    EXPECT_EQ(listenersOf(&menu(), *mainScreen), Names{});

    // Slide to page 2 and back, so the page at rest is one the slide built.
    ASSERT_EQ(menu().SNOS, 1);
    tap("nav_right");
    ticks(12);
    tap("nav_left");
    ticks(12);
    auto select = menu().select;
    auto page = menu()._levels;
    ASSERT_TRUE(select && page);
    EXPECT_EQ(listenersOf(&menu(), *select).size(), 11u);   // its ten buttons and its frame handler
    EXPECT_EQ(listenersOf(&menu(), *page).size(), 8u);

    tap("returnmain");
    ticks(25);
    ASSERT_EQ(menu().select, nullptr);
    ASSERT_TRUE(menu().table);
    EXPECT_EQ(listenersOf(&menu(), *select), Names{});
    EXPECT_EQ(listenersOf(&menu(), *page), Names{});

    // Leaving the main screen for a level takes the document off the menu as well.
    standInAt(12);
    mainScreen = menu().table;
    ticks(12);
    tap("startgame");
    ASSERT_TRUE(ticksUntilEvent(AllEvents::VYBOR_UROVNIA, 20));
    EXPECT_EQ(listenersOf(&menu(), *mainScreen), Names{});
    EXPECT_FALSE(menu().hasListenerOf(&game()));
}

// The menu object may go before the clips it built (a layer or a test still holds them): it takes every
// listener it set on them along, a fade counter as well as the buttons of a screen at rest.
TEST_F(ListenerTeardownTest, AMenuGoneBeforeItsClipsLeavesNothingOnThem)
{
    storedRichGame(12);
    start();
    ticks(3);
    auto mainScreen = menu().table;
    const void* owner = &menu();
    ASSERT_EQ(listenersOf(owner, *mainScreen), Names{"MovieClip"});   // the unnamed screen clip: the fade counter
    document_->_MainMenu.reset();
    EXPECT_EQ(listenersOf(owner, *mainScreen), Names{});

    resetWorld();
    start();
    ticks(12);
    tap("selectlevel");
    ticks(25);
    auto select = menu().select;
    auto page = menu()._levels;
    owner = &menu();
    ASSERT_EQ(listenersOf(owner, *select).size(), 11u);
    ASSERT_EQ(listenersOf(owner, *page).size(), 8u);
    document_->_MainMenu.reset();
    EXPECT_EQ(listenersOf(owner, *select), Names{});
    EXPECT_EQ(listenersOf(owner, *page), Names{});
}

TEST_F(ListenerTeardownTest, ALevelItsOverlayAndItsIntermissionLeaveNothingBehind)
{
    // Position 40 offers every button of the shared panel; position 8 without the currency opens the gate.
    struct Case {
        int position;
        bool throughGate;
    };
    for (const Case c : {Case{40, false}, Case{8, true}, Case{5, false}}) {
        SCOPED_TRACE(c.position);
        resetWorld();
        storedGame(c.position);
        standInAt(c.position);
        play(c.position);
        pastOpeningFade();
        auto levelObject = document_->_LEVEL;
        auto overlayClip = overlay().menu;
        EXPECT_EQ(listenersOf(&overlay(), *overlayClip), (Names{"sound", "returnmain", "hint"}));
        EXPECT_TRUE(levelObject->hasListenerOf(&game()));

        level().dispatchEvent(AllEvents(AllEvents::WIN));
        auto panel = intermission().table;
        ASSERT_TRUE(panel);
        if (c.throughGate) {
            tapIntermission("between_fly.next");
            ticks(13);
            ASSERT_TRUE(intermission().GNORPARS_MENU);
            EXPECT_EQ(listenersOf(&intermission(), *panel), (Names{"mainmenu", "minigames"}));
            tapIntermission("between_fly_unlock.mainmenu");
        } else {
            EXPECT_FALSE(listenersOf(&intermission(), *panel).empty());
            tapIntermission("between_fly.mainmenu");
        }
        ASSERT_TRUE(ticksUntilEvent(AllEvents::RESTART_LEVEL, 40));
        ASSERT_TRUE(document_->_main_BOO_for_submit);

        EXPECT_EQ(listenersOf(&overlay(), *overlayClip), Names{});
        EXPECT_EQ(listenersOf(&intermission(), *panel), Names{});
        EXPECT_FALSE(levelObject->hasListenerOf(&game()));
        EXPECT_FALSE(overlay().hasListenerOf(&game()));
        EXPECT_FALSE(intermission().hasListenerOf(&game()));
        EXPECT_FALSE(game().hasListenerOf(&game()));   // the level's time counter
    }
}

TEST_F(ListenerTeardownTest, TheResetDialogAndTheMiniGamesScreenLeaveNothingBehind)
{
    withMiniGames();
    start();
    ticks(12);
    tap("selectlevel");
    ticks(25);
    tap("clear");
    auto dialog = document_->NAGA;
    ASSERT_TRUE(dialog);
    ticks(10);
    EXPECT_EQ(listenersOf(&game(), *dialog), (Names{"but_yes2", "but_no"}));
    tap("but_no");
    for (int i = 0; i < 40 && document_->NAGA; ++i) ticks(1);
    ASSERT_EQ(document_->NAGA, nullptr);
    EXPECT_EQ(listenersOf(&game(), *dialog), Names{});
    EXPECT_FALSE(game().hasListenerOf(&game()));   // the dialog's closing counter

    tap("minigames");
    ASSERT_TRUE(ticksUntilEvent(AllEvents::MINI_GAME_VYBRAN, 40));
    auto screen = miniGames_.lock();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->hasListenerOf(&game()));
    screen->leave();
    EXPECT_FALSE(screen->hasListenerOf(&game()));
}

}  // namespace
}  // namespace shell_test
