// Window events as the runtime sees them: touches in stage units, no hover moves, focus as
// ACTIVATE/DEACTIVATE, and presses that a shown ad or leaderboard takes for itself.
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/DesktopInput.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::sdl;

namespace {

// Every test starts from a fresh runtime with one zone on the stage. What the stage hears is
// appended to `log`, so a test checks kind, order and position of events by comparing one string.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: the zone and the listeners below belong to this runtime's stage, and
        // the runtime is shared by all tests in the program.
        Runtime::reset();
        zone = std::make_shared<Sprite>();
        zone->name = "zone";
        zone->x = 100;
        zone->y = 100;
        // The look starts at the zone's own origin, so with x = y = 100 it covers stage x 100 to
        // 300 and y 100 to 200. Presses at (120,120) and (150,150) land on it.
        zone->look = {true, {0, 0, 200, 100}, 0x00FF00, "zone"};
        zone->mouseEnabled = true;
        Runtime::get().stage().addChild(zone);
        // Mouse events are logged with their stage position cut to whole units, other events by
        // name alone.
        auto record = [this](Event& e) {
            std::string entry = e.type;
            if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
                entry += "(" + std::to_string(static_cast<int>(m->stageX)) + "," +
                         std::to_string(static_cast<int>(m->stageY)) + ")";
            }
            log += entry + " ";
        };
        auto& stage = Runtime::get().stage();
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP,
                                 Event::ACTIVATE, Event::DEACTIVATE}) {
            // Tag 0 keeps this recorder's key apart from the tag 1 key that the hand test
            // registers for the same fixture.
            stage.addEventListener(type, ListenerKey::tagged(this, 0), record);
        }
    }

    // `which` is the mouse button here and goes into SDL's `button` field; SDL's own `which`
    // field, the device, stays 0.
    static SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // The button state in the motion event stays 0, so a drag can be told from a hover only by the
    // press handled before it.
    static SDL_Event motion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::shared_ptr<Sprite> zone;
    // Each entry ends with a space, so the expected strings do too.
    std::string log;
    // Nothing is shown on top of the game, so no press is taken away from it.
    Overlays none;
    // A window of 512 x 384 points (a HiDPI window's pixels may be twice that; mouse events are in points).
    Viewport half = Viewport::fit(512, 384, 1024, 768, StageScaleMode::EXACT_FIT);
};

// The half-size viewport has a scale of 0.5, so window points are doubled: a press at (60,60) is
// logged as (120,120), a move to (70,65) as (140,130).
TEST_F(DesktopInputTest, ADragIsATouchInStageUnitsAndHoverIsDropped)
{
    DesktopInput input(Runtime::get());
    input.handle(motion(10, 10), half, none);                        // hover: dropped
    input.handle(button(SDL_MOUSEBUTTONDOWN, 60, 60), half, none);
    input.handle(motion(70, 65), half, none);
    input.handle(button(SDL_MOUSEBUTTONUP, 80, 70), half, none);
    input.handle(motion(90, 90), half, none);                        // hover again
    EXPECT_EQ(log, "mouseDown(120,120) mouseMove(140,130) mouseUp(160,140) ");
}

// A right press starts no touch. The motion after it is therefore still a hover, and the left
// release has no press to end.
TEST_F(DesktopInputTest, OtherButtonsAndStrayReleasesAreIgnored)
{
    DesktopInput input(Runtime::get());
    input.handle(button(SDL_MOUSEBUTTONDOWN, 60, 60, SDL_BUTTON_RIGHT), half, none);
    input.handle(motion(70, 65), half, none);
    input.handle(button(SDL_MOUSEBUTTONUP, 80, 70), half, none);     // no press went to the game
    EXPECT_EQ(log, "");
}

// Only changes count: the game already runs when the first focus arrives, and a second loss in a
// row adds no second deactivate.
TEST_F(DesktopInputTest, FocusChangesAreDeactivateAndActivateButNotAtLaunch)
{
    DesktopInput input(Runtime::get());
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), half, none);   // the window's first focus
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), half, none);
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), half, none);
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), half, none);
    EXPECT_EQ(log, "deactivate activate ");
}

// `handle` answers these events with an Action for its caller to carry out; the game gets nothing
// from them.
TEST_F(DesktopInputTest, WindowAndKeyEventsBecomeActions)
{
    DesktopInput input(Runtime::get());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.handle(quit, half, none), DesktopInput::Action::Quit);
    EXPECT_EQ(input.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), half, none), DesktopInput::Action::Resized);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    EXPECT_EQ(input.handle(key, half, none), DesktopInput::Action::ToggleFullscreen);
    key.key.keysym.sym = SDLK_F3;
    EXPECT_EQ(input.handle(key, half, none), DesktopInput::Action::ToggleZones);
    // A held key repeats its key-down event. Without this rule, holding F3 would flip the zones on
    // and off.
    key.key.repeat = 1;
    EXPECT_EQ(input.handle(key, half, none), DesktopInput::Action::None);
}

TEST_F(DesktopInputTest, AShownInterstitialTakesPressesAndItsButtonClosesIt)
{
    auto& runtime = Runtime::get();
    runtime.admob().cacheInterstitial();
    runtime.admob().showInterstitial();
    // Checked first, because with no interstitial shown the presses below would prove nothing
    // about it.
    ASSERT_TRUE(runtime.admob().state().interstitialShown);
    DesktopInput input(runtime);
    // At this size the scale is 1, so a rectangle in stage units can be used directly as mouse
    // coordinates.
    const Viewport full = Viewport::fit(1024, 768, 1024, 768, StageScaleMode::EXACT_FIT);

    // `Overlays::from` is called anew for each event, so a panel closed by one press is already
    // absent from the overlays passed with the next.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 150, 150), full, Overlays::from(runtime, {}));
    input.handle(button(SDL_MOUSEBUTTONUP, 150, 150), full, Overlays::from(runtime, {}));
    EXPECT_EQ(log, "");
    EXPECT_TRUE(runtime.admob().state().interstitialShown);

    const Rect close = Overlays::interstitialCloseRect();
    input.handle(button(SDL_MOUSEBUTTONDOWN, static_cast<int>(close.x + 5), static_cast<int>(close.y + 5)), full,
                 Overlays::from(runtime, {}));
    EXPECT_FALSE(runtime.admob().state().interstitialShown);
    EXPECT_EQ(log, "");   // the closing press is the panel's, not the game's

    // No release was sent for the closing press, and this press still reaches the game.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 150, 150), full, Overlays::from(runtime, {}));
    EXPECT_EQ(log, "mouseDown(150,150) ");
}

TEST_F(DesktopInputTest, TheLeaderboardClosesWithItsButton)
{
    auto& runtime = Runtime::get();
    runtime.gameCenter().leaderboardShown = true;
    DesktopInput input(runtime);
    const Viewport full = Viewport::fit(1024, 768, 1024, 768, StageScaleMode::EXACT_FIT);
    const Rect close = Overlays::leaderboardCloseRect();
    // This press falls on the panel beside its button, so it neither closes the panel nor reaches
    // the game.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 20, 20), full, Overlays::from(runtime, {}));
    EXPECT_TRUE(runtime.gameCenter().leaderboardShown);
    input.handle(button(SDL_MOUSEBUTTONDOWN, static_cast<int>(close.x + 1), static_cast<int>(close.y + 1)), full,
                 Overlays::from(runtime, {}));
    EXPECT_FALSE(runtime.gameCenter().leaderboardShown);
    EXPECT_EQ(log, "");
}

TEST_F(DesktopInputTest, ALinkLeavesTheGameUntilItsPanelIsClosed)
{
    auto& runtime = Runtime::get();
    DesktopInput input(runtime);
    const Viewport full = Viewport::fit(1024, 768, 1024, 768, StageScaleMode::EXACT_FIT);
    // The shown link is kept by the input, not by the runtime, so it is read again for each event;
    // a copy made once would still show a closed panel.
    auto overlays = [&] {
        Overlays o;
        o.link = input.link();
        return o;
    };
    auto press = [&](const Rect& r) {
        return input.handle(button(SDL_MOUSEBUTTONDOWN, static_cast<int>(r.x + 2), static_cast<int>(r.y + 2)), full,
                            overlays());
    };

    // The game is deactivated by the link itself, before the window loses its focus.
    input.showLink("https://example.org/store");
    EXPECT_EQ(log, "deactivate ");
    EXPECT_EQ(input.handle(button(SDL_MOUSEBUTTONDOWN, 150, 150), full, overlays()), DesktopInput::Action::None);
    EXPECT_EQ(press(Overlays::linkOpenRect()), DesktopInput::Action::OpenLink);
    // Focus moves to the browser and back: the player is still on the link's page.
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), full, overlays());
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), full, overlays());
    EXPECT_EQ(log, "deactivate ");
    // The window has its focus here, so closing the panel wakes the game at once.
    press(Overlays::linkCloseRect());
    EXPECT_EQ(input.link(), "");
    EXPECT_EQ(log, "deactivate activate ");
    input.handle(button(SDL_MOUSEBUTTONDOWN, 150, 150), full, overlays());
    EXPECT_EQ(log, "deactivate activate mouseDown(150,150) ");

    // Closed while the window has no focus, the game wakes when the focus comes back, once.
    log.clear();
    // Ends the press made above, so the second half begins with no button held; the clear after it
    // drops the logged release.
    input.handle(button(SDL_MOUSEBUTTONUP, 150, 150), full, overlays());
    log.clear();
    input.showLink("qvxr://app");
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), full, overlays());
    press(Overlays::linkCloseRect());
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), full, overlays());
    EXPECT_EQ(log, "deactivate activate ");
}

// The hand shows over what answers a press: a listener on the object pressed or on a control around it that
// acts in this state, or button mode. A scene's background listens for presses anywhere; that alone shows no
// hand.
TEST_F(DesktopInputTest, TheHandShowsOverControlsThatAnswerNotOverTheSceneThatListensEverywhere)
{
    DesktopInput input(Runtime::get());
    auto& stage = Runtime::get().stage();
    // The fixture's zone lies where `zoneLive` goes, so it is taken away and only the objects
    // built here are tested.
    stage.removeChild(zone);
    const auto press = ListenerKey::tagged(this, 1);
    // The handlers do nothing, since `overControl` asks whether a press would be answered, not
    // what the answer does.
    auto ignore = [](Event&) {};
    // The sprites keep their position at 0 and carry their place in the look, so even the nested
    // caption is given in stage units.
    auto rect = [](Rect r, bool mouse) {
        auto s = std::make_shared<Sprite>();
        s->look = {true, r, 0x808080, ""};
        s->mouseEnabled = mouse;
        return s;
    };
    auto layer = std::make_shared<Sprite>();   // no look: spans the stage through its scene
    auto scene = rect({0, 0, 1024, 768}, true);
    scene->addEventListener(MouseEvent::MOUSE_UP, press, ignore);
    auto zoneLive = rect({100, 100, 100, 100}, true);
    zoneLive->addEventListener(MouseEvent::MOUSE_DOWN, press, ignore);
    auto prop = rect({300, 100, 100, 100}, true);   // takes presses; only the scene hears them
    // From here on `button` is this sprite and hides the fixture's helper that builds events.
    auto button = rect({500, 100, 200, 100}, true);
    button->addEventListener(MouseEvent::MOUSE_DOWN, press, ignore);
    auto caption = rect({520, 120, 100, 40}, true);   // pressed itself, answered by the button around it
    button->addChild(caption);
    auto flagged = rect({100, 300, 100, 100}, true);
    flagged->buttonMode = true;
    bool open = false;
    auto gated = rect({300, 300, 100, 100}, true);   // its press acts only while `open`
    // The condition holds `open` by reference, so changing the variable later changes the answer
    // without registering again.
    gated->addEventListener(MouseEvent::MOUSE_DOWN, press, ignore, [&open] { return open; });
    stage.addChild(layer);
    layer->addChild(scene);
    for (const auto& s : {zoneLive, prop, button, flagged, gated}) scene->addChild(s);

    const struct {
        double x, y;
        bool hand;
        const char* what;
    } cases[] = {
        {150, 150, true, "a zone with its own listener"},
        {350, 150, false, "a prop only the scene listens on"},
        {900, 600, false, "the scene's background"},
        {650, 180, true, "a button"},
        {540, 130, true, "a caption inside a button"},
        {150, 350, true, "an object in button mode"},
        {350, 350, false, "a control whose press does nothing in this state"},
    };
    // The caption covers x 520 to 620 and y 120 to 160, so (540,130) hits it while (650,180) hits
    // the bare button around it.
    for (const auto& c : cases) EXPECT_EQ(input.overControl(c.x, c.y), c.hand) << c.what;
    open = true;
    EXPECT_TRUE(input.overControl(350, 350)) << "the same control once its press acts";
    // Removal needs the same type and key that were used to add the listener.
    zoneLive->removeEventListener(MouseEvent::MOUSE_DOWN, press);
    EXPECT_FALSE(input.overControl(150, 150)) << "a zone that no longer answers";
}

} // namespace
