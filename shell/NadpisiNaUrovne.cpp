/*
 * Shows the control clip over a running level, filled from the PhisicConstants values, and turns
 * its presses into events. Building the clip starts an opening fade, counted down by renderOut;
 * startClosingFade later puts up a closing one, counted down by renderZatem, whose end sends the
 * event that moves the game on. Both fades share _fade_int and _fades, so just one of the two
 * frame handlers may be attached at a time.
 */
#include "shell/NadpisiNaUrovne.h"

#include "core/AllEvents.h"
#include "core/ListenerTable.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"

#include <string>

using platform::Event;
using platform::MouseEvent;
using PC = PhisicConstants;

namespace {

// The overlay's clip: its buttons, and the frame handlers of the opening and the closing fade.
enum Step { kButtons, kOpening, kClosing };
constexpr ListenerRow<NadpisiNaUrovne> kOverlay[] = {
    {nullptr, Event::ENTER_FRAME, &NadpisiNaUrovne::renderOut, kOpening},
    {nullptr, Event::ENTER_FRAME, &NadpisiNaUrovne::renderZatem, kClosing},
    {"sound", MouseEvent::MOUSE_DOWN, &NadpisiNaUrovne::changeSound, kButtons},
    {"returnmain", MouseEvent::MOUSE_DOWN, &NadpisiNaUrovne::clickMenu, kButtons},
    {"hint", MouseEvent::MOUSE_DOWN, &NadpisiNaUrovne::clickHint, kButtons},
};

} // namespace

NadpisiNaUrovne::NadpisiNaUrovne(std::shared_ptr<platform::DisplayObjectContainer> parent)
    : _parent(std::move(parent))
{
    VOSSTANOVLENIE_MENU();
}

NadpisiNaUrovne::~NadpisiNaUrovne()
{
    if (menu) {
        listeners::offStep(kOverlay, *menu, this, kOpening);
        listeners::offStep(kOverlay, *menu, this, kClosing);
    }
}

// Adds a new clip without removing an earlier one, so a rebuild needs destroy() first.
void NadpisiNaUrovne::VOSSTANOVLENIE_MENU()
{
    menu = platform::createClip("menu_game");
    platform::deref(_parent, "_parent").addChild(menu);
    SMENA_KADRA();
    NASTROJKI();
    auto& sound = menu->clip("sound");
    sound.buttonMode = true;
    menu->clip("lvl_show").textField("level").text = std::to_string(PC::CURRENT_LEVEL);
    HINTS_KADR();

    // Added after the menu clip, so the fade lies over it.
    _fades = platform::createClip("fade_out");
    _parent->addChild(_fades);
    _fade_int = PC::FADES_TIME;
    listeners::on(kOverlay, *menu, this, kOpening);
    // The buttons are attached while the fade still runs: the sound switch works at once, the
    // other two check fadeRunning() themselves.
    listeners::on(kOverlay, *menu, this, kButtons);
    menu->textField("medals").text = std::to_string(PC::KEYS_SUMMA) + "/10";
}

void NadpisiNaUrovne::SMENA_KADRA() { platform::deref(menu, "menu").gotoAndStop(2); }

// Frame 1 shows a stock of 1 to 100, frame 2 an empty one, and frame 3 anything above 100, where
// no number is written.
void NadpisiNaUrovne::HINTS_KADR()
{
    auto& hint = platform::deref(menu, "menu").clip("hint");
    if (PC::HINTS_INT <= 100) {
        hint.gotoAndStop(PC::HINTS_INT != 0 ? 1 : 2);
        const std::string stock = std::to_string(PC::HINTS_INT);
        hint.textField("h_left").text = stock;
        hint.textField("h_left2").text = stock;
    } else {
        hint.gotoAndStop(3);
    }
}

void NadpisiNaUrovne::NASTROJKI() { platform::deref(menu, "menu").clip("sound").gotoAndStop(PC::SOUND ? 1 : 2); }

void NadpisiNaUrovne::CHANGE_KEYS_SUMMA()
{
    platform::deref(menu, "menu").textField("medals").text = std::to_string(PC::KEYS_SUMMA) + "/10";
}

void NadpisiNaUrovne::renderOut(Event&)
{
    // The decrement comes before the test, so a start value of N lasts N frames; clearing _fades
    // then frees the hint and menu buttons.
    if (--_fade_int == 0) {
        _parent->removeChild(platform::deref(_fades, "_fades"));
        _fades = nullptr;
        listeners::offStep(kOverlay, *menu, this, kOpening);
    }
}

void NadpisiNaUrovne::clickHint(MouseEvent&)
{
    if (fadeRunning()) return;
    if (PC::HINTS_INT > 0 && !PC::HINTS_BOO) {
        // A stock of 100 or more is not spent. With 1 left it drops to 0, and HINTS_KADR() then
        // switches to frame 2.
        if (PC::HINTS_INT < 100) --PC::HINTS_INT;
        HINTS_KADR();
        PC::HINTS_BOO = true;
        dispatchEvent(AllEvents(AllEvents::START_HINT));
        Zvuki::PLAY(ui::hint1);
    }
}

void NadpisiNaUrovne::changeSound(MouseEvent&)
{
    PC::SOUND = !PC::SOUND;
    NASTROJKI();
    Zvuki::CHANGE_SOUND();
}

void NadpisiNaUrovne::clickMenu(MouseEvent&)
{
    if (fadeRunning()) return;
    // Set before the dispatch, so the handler can already read it.
    PC::GOTOMAIN = true;
    dispatchEvent(AllEvents(AllEvents::GO_TO_MENU));
    Zvuki::PLAY(ui::click);
}

void NadpisiNaUrovne::ZATEM_IN_PROMEZ() { startClosingFade(CLOSING_FADE); }

void NadpisiNaUrovne::ZATEM_TO_MINI() { startClosingFade(CLOSING_FADE_TO_MINI); }

void NadpisiNaUrovne::startClosingFade(int code)
{
    _fade_int = code;
    // A closing fade may only be asked for once the opening one has ended (the buttons that lead here
    // ignore presses until then); an opening fade still on screen is replaced, not counted twice.
    if (_fades) {
        if (_fades->parent()) _fades->parent()->removeChild(*_fades);
        listeners::offStep(kOverlay, platform::deref(menu, "menu"), this, kOpening);
    }
    _fades = platform::createClip("fade_in");
    platform::deref(_parent, "_parent").addChild(_fades);
    listeners::on(kOverlay, platform::deref(menu, "menu"), this, kClosing);
}

void NadpisiNaUrovne::renderZatem(Event&)
{
    // The tests use the value from before the decrement: 15 is read down to 1 and 1015 down to
    // 1001, fifteen frames either way.
    const int v = _fade_int;
    _fade_int = v - 1;
    if (v == 1 || v == 1001) {
        _parent->removeChild(platform::deref(_fades, "_fades"));
        _fades = nullptr;
        // Without this a countdown that ended on 1001 would keep running towards 1.
        listeners::offStep(kOverlay, *menu, this, kClosing);
        // Last: the document object tears this overlay's clips down inside its handler.
        dispatchEvent(AllEvents(v == 1 ? AllEvents::RESTART_LEVEL : AllEvents::MINI_GAME_VYBRAN));
    }
}

void NadpisiNaUrovne::destroy()
{
    if (_fades) {
        _parent->removeChild(*_fades);
        _fades = nullptr;
    }
    auto& m = platform::deref(menu, "menu");
    listeners::off(kOverlay, m, this);
    _parent->removeChild(m);
}
