/*
 * Shows the panel that follows a level and turns its buttons into events dispatched on itself.
 * vosstanovleniePROMEZ picks the clip from the outcome and CURRENT_LEVEL and attaches the button
 * rows that go with it; LEVEL_SCORE can fill in the scores once that clip exists. A press on next
 * either sends NEXT_LEVEL or swaps the panel for the gate, with GNORPARS_MENU marking that state
 * for clickMain. destroy() detaches the buttons and drops the clip, and belongs before another
 * panel is built.
 */
#include "shell/PromezMenu.h"

#include "core/AllEvents.h"
#include "core/ListenerTable.h"
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"

#include <string>

using platform::MouseEvent;
using PC = PhisicConstants;

namespace {

// The panel's buttons, under the outcome's clip. Every outcome offers the shared pair; the others come with
// the outcome that shows them.
enum Step { kShared, kNext, kComplete, kRating, kGate };
constexpr ListenerRow<PromezMenu> kButtons[] = {
    {"between_fly.next", MouseEvent::MOUSE_DOWN, &PromezMenu::clickNext, kNext},
    {"between_fly.startgame", MouseEvent::MOUSE_DOWN, &PromezMenu::clickSTARTNEWGAME, kComplete},
    {"crosspromo", MouseEvent::MOUSE_DOWN, &PromezMenu::crossPromo, kComplete},
    {"between_fly.mainmenu", MouseEvent::MOUSE_DOWN, &PromezMenu::clickMain, kShared},
    {"between_fly.restart", MouseEvent::MOUSE_DOWN, &PromezMenu::clickRestart, kShared},
    {"between_fly.but_rate", MouseEvent::MOUSE_DOWN, &PromezMenu::clickRating, kRating},
    // The gate panel, on the frames after position 8, 16, 24 or 32 whose gate is not paid.
    {"between_fly_unlock.mainmenu", MouseEvent::MOUSE_DOWN, &PromezMenu::clickMain, kGate},
    {"between_fly_unlock.minigames", MouseEvent::MOUSE_DOWN, &PromezMenu::clickMINIGAMES, kGate},
};

} // namespace

PromezMenu::PromezMenu(std::shared_ptr<platform::DisplayObjectContainer> parent, bool win)
    : _parent(std::move(parent))
{
    vosstanovleniePROMEZ(win);
}

PromezMenu::~PromezMenu() = default;

platform::MovieClip& PromezMenu::fly() const { return platform::deref(table, "table").clip("between_fly"); }

platform::MovieClip& PromezMenu::unlock() const
{
    return platform::deref(table, "table").clip("between_fly_unlock");
}

// A win up to position 39 gets the next button, 40 gets the completion clip, and a later one gets
// neither; a failure uses the same clip at every position.
void PromezMenu::vosstanovleniePROMEZ(bool win)
{
    _WIN = win;
    GNORPARS_MENU = false;
    if (win) {
        Zvuki::PLAY_PROMO(promo::level_win);
        if (PC::CURRENT_LEVEL <= 39) {
            table = platform::createClip("between_win");
            listeners::on(kButtons, *table, this, kNext);
        } else if (PC::CURRENT_LEVEL == 40) {
            table = platform::createClip("between_complete");
            table->clip("crosspromo").clip("market_sel").gotoAndStop(1);
            listeners::on(kButtons, *table, this, kComplete);
            _last = true;
        } else {
            table = platform::createClip("between_win_extra");
        }
    } else {
        Zvuki::PLAY_PROMO(promo::level_fail);
        table = platform::createClip("between_fail");
    }
    listeners::on(kButtons, *table, this, kShared);

    _VIS = true;
    platform::deref(_parent, "_parent").addChild(table);
    table->gotoAndPlay(1);

    // Wins from position 40 on also get the rating button; 40 stops between_fly on frame 2, 41 on
    // frame 1.
    if (win && PC::CURRENT_LEVEL >= 40) {
        _superLevels = true;
        listeners::on(kButtons, *table, this, kRating);
        fly().gotoAndStop(PC::CURRENT_LEVEL == 40 ? 2 : 1);
    }
}

void PromezMenu::LEVEL_SCORE()
{
    // The gain appears only while FIRST_SCORE is set, as +120 for a LEVEL_SCORE of 120; otherwise
    // the field is blanked. The total is written either way.
    fly().textField("levelscore").text = PC::FIRST_SCORE ? "+" + std::to_string(PC::LEVEL_SCORE) : "";
    fly().textField("totalscore").text = std::to_string(PC::SUM_SCORES);
    MyInterface::SubCenterScore(PC::SUM_SCORES);
}

// Returns 0 when no gate follows position p. Position 8 gives index 0 and 32 gives index 3; 12
// fails the remainder test, 0 gives index -1, and an index past the end of OPEN_LEVELS_COST also
// counts as no gate.
int PromezMenu::gatePrice(int p)
{
    const int gate = p / 8 - 1;
    if (p % 8 != 0 || gate < 0 || gate >= static_cast<int>(PC::OPEN_LEVELS_COST.size())) return 0;
    return PC::OPEN_LEVELS_COST[static_cast<std::size_t>(gate)];
}

void PromezMenu::clickNext(MouseEvent&)
{
    const int price = gatePrice(PC::CURRENT_LEVEL);
    // Holding exactly the price is enough. With 30 held against a price of 50, NEXT_LEVEL is not
    // sent and the panel reads 30/50; nothing is deducted here.
    if (price > 0 && PC::GNORPARS < price) {
        DEL_LISTENEEEERRS();
        table->gotoAndPlay(31);
        Zvuki::PLAY(ui::gui_locked);
        // Has to follow DEL_LISTENEEEERRS(), which clears this flag.
        GNORPARS_MENU = true;
        listeners::on(kButtons, *table, this, kGate);
        auto& panel = unlock();
        const std::string held = std::to_string(PC::GNORPARS) + "/" + std::to_string(price);
        panel.textField("gnorptounlock").text = std::to_string(price);
        panel.textField("totalgnorpars").text = held;
        panel.textField("totalgnorpars2").text = held;
        return;
    }
    dispatchEvent(AllEvents(AllEvents::NEXT_LEVEL));
    if (PC::ZVUK_KLIKA) Zvuki::PLAY(ui::click);
}

void PromezMenu::clickRestart(MouseEvent&)
{
    dispatchEvent(AllEvents(AllEvents::RESTART_LEVEL));
    if (PC::ZVUK_KLIKA) Zvuki::PLAY(ui::click);
}

void PromezMenu::clickMain(MouseEvent&)
{
    // The handler has to leave this panel standing until it returns: destroy() clears
    // GNORPARS_MENU, which is read next to decide whether the position advances.
    dispatchEvent(AllEvents(AllEvents::GO_TO_MENU));
    // Leaving the gate panel passes the gate: the level select opens on the position after it.
    if (GNORPARS_MENU) ++PC::CURRENT_LEVEL;
    if (PC::ZVUK_KLIKA) Zvuki::PLAY(ui::click);
}

void PromezMenu::clickMINIGAMES(MouseEvent&)
{
    // This button is attached only with the gate panel, so no flag is checked: from 8 the position
    // is already 9 when the handler runs.
    ++PC::CURRENT_LEVEL;
    if (PC::ZVUK_KLIKA) Zvuki::PLAY(ui::click);
    dispatchEvent(AllEvents(AllEvents::MINI_GAME_VYBRAN));
}

void PromezMenu::clickSTARTNEWGAME(MouseEvent&) { dispatchEvent(AllEvents(AllEvents::START_NEW_AFTER_END)); }

void PromezMenu::crossPromo(MouseEvent&)
{
    Zvuki::PLAY(ui::click);
    // Set ahead of the save event, so its handler sees the new value.
    PC::BOO_CROSS = true;
    // Saved before the store page opens: leaving for it may end the app.
    dispatchEvent(AllEvents(AllEvents::SAVING_FUNCTION));
    PC::CROSSPROMO_LINK();
}

void PromezMenu::clickRating(MouseEvent&)
{
    Zvuki::PLAY(ui::click);
    MyInterface::goCom();
}

// Takes off the whole table, whichever steps were attached, so it serves both the swap to the gate
// panel and destroy().
void PromezMenu::DEL_LISTENEEEERRS()
{
    GNORPARS_MENU = false;
    listeners::off(kButtons, platform::deref(table, "table"), this);
}

void PromezMenu::destroy()
{
    // Works on table, so it has to run before the pointer is dropped.
    DEL_LISTENEEEERRS();
    _parent->removeChild(platform::deref(table, "table"));
    table = nullptr;
    _VIS = false;
    _last = false;
    _superLevels = false;
}
