#include "minigames/AllMini.h"

#include "core/Int32.h"
#include "core/AllEvents.h"
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::Event;
using platform::MouseEvent;
using PC = PhisicConstants;

namespace {
constexpr int kClick = promo::click;
constexpr int kWinSound = promo::mg_win;
constexpr int kFailSound = promo::mg_fail;
constexpr double kInterstitialDelayMs = 400;

// Steps of the base's table.
constexpr int kOpen = 0;
constexpr int kStartPanel = 1;
constexpr int kWonPanel = 2;
constexpr int kLostPanel = 3;
constexpr int kScoredPanel = 4;
constexpr int kSequence = 5;   // the start and replay sequences
constexpr int kWait = 6;       // the wait before a lost or poor round's buttons answer
} // namespace

const ListenerRow<AllMini> AllMini::kBase[11] = {
    {"mg.closebtn", MouseEvent::MOUSE_DOWN, &AllMini::clickClose, kOpen},
    {"mg.mgmenu.start_menu.mgstart", MouseEvent::MOUSE_DOWN, &AllMini::clickStart, kStartPanel},
    {"mg.mgmenu.start_menu.mgreturn", MouseEvent::MOUSE_DOWN, &AllMini::clickClose, kStartPanel},
    {"mg.mgmenu.fin_menu1.mgrestart", MouseEvent::MOUSE_DOWN, &AllMini::clickRestart, kWonPanel},
    {"mg.mgmenu.fin_menu1.mgreturn", MouseEvent::MOUSE_DOWN, &AllMini::clickClose, kWonPanel},
    {"mg.mgmenu.fin_menu2.mgrestart", MouseEvent::MOUSE_DOWN, &AllMini::clickRestart, kLostPanel},
    {"mg.mgmenu.fin_menu2.mgreturn", MouseEvent::MOUSE_DOWN, &AllMini::clickClose, kLostPanel},
    {"mg.mgmenu.fin_menu3.mgrestart", MouseEvent::MOUSE_DOWN, &AllMini::clickRestart, kScoredPanel},
    {"mg.mgmenu.fin_menu3.mgreturn", MouseEvent::MOUSE_DOWN, &AllMini::clickClose, kScoredPanel},
    {nullptr, Event::ENTER_FRAME, &AllMini::renderStart, kSequence},
    {nullptr, Event::ENTER_FRAME, &AllMini::renderFignia, kWait},
};

// The first round begins on the 15th frame after the start tap; a replay resets the field under the fade on
// the 10th frame after the replay tap and begins on the 21st.
AllMini::AllMini()
    : sequence_({
          {14, [this] { beginRound(&AllMini::REAL_START_MINIGAME, "loadad1"); }},
          {509,
           [this] {
               RESET_RESULTS();
               menu().gotoAndStop(11);
           }},
          {510, [this] { menu().clip("restartfade").gotoAndPlay(16); }},
          {520, [this] { beginRound(&AllMini::TRY_AGAIN_MINIGAME, "loadad--2"); }},
      })
{
}

AllMini::~AllMini()
{
    // A game dropped without destroy (its constructor failed halfway): its clip, and with it every listener
    // of the game on the clip and its children, leaves the display list, so nothing calls into a dead game.
    if (!_sprite) return;
    if (auto* parent = _sprite->parent()) {
        try {
            parent->removeChild(*_sprite);
        } catch (const platform::ArgumentError&) {
        }
    }
}

void AllMini::buildClip(platform::DisplayObjectContainer* container, std::string_view symbol)
{
    _sprite = platform::createClip(symbol);
    if (!container) throw platform::NullReferenceError("null reference: container");
    container->addChild(_sprite);
    _sprite->gotoAndPlay(2);
    listeners_ = listeners();
}

void AllMini::arm(int step)
{
    listeners::on(listeners_, sprite(), this, step);
}

void AllMini::disarm(int step)
{
    listeners::offStep(listeners_, sprite(), this, step);
}

void AllMini::DEL_LIS()
{
    listeners::off(listeners_, sprite(), this);
}

void AllMini::removeClip()
{
    auto* parent = sprite().parent();
    if (!parent) throw platform::NullReferenceError("null reference: _sprite.parent");
    parent->removeChild(*_sprite);
    _sprite = nullptr;
}

void AllMini::VYBOR_AND_START(int n)
{
    Zvuki::STOP_MUSIC();
    Zvuki::STOP_3();
    DIFFICULTY = PC::M_ARRAY_LEVEL.at(static_cast<std::size_t>(n)) + 1;
    NUMBER_OF_MINIGAME = n;
    listeners::on(kBase, sprite(), this, kOpen);
    ADD_DIF_LIS();
}

void AllMini::ADD_DIF_LIS() { listeners::on(kBase, sprite(), this, kStartPanel); }

// Every panel button, the close button excepted.
void AllMini::DEL_DIF_LIS()
{
    for (int step : {kStartPanel, kWonPanel, kLostPanel, kScoredPanel}) listeners::offStep(kBase, sprite(), this, step);
}

void AllMini::clickStart(MouseEvent&)
{
    DEL_DIF_LIS();
    Zvuki::PLAY_PROMO(kClick);
    menu().gotoAndPlay(2);
    i1 = 0;
    listeners::on(kBase, sprite(), this, kSequence);
}

// The checkpoints name the value before the frame's step.
void AllMini::renderStart(Event&)
{
    sequence_.reach(i1++);
}

// The end of the start or the replay sequence: the frame handler stops, the game's round hook runs, then the
// banner is shown and an interstitial cached.
void AllMini::beginRound(void (AllMini::*roundHook)(), const char* traceLine)
{
    listeners::offStep(kBase, sprite(), this, kSequence);
    (this->*roundHook)();
    platform::trace(traceLine);
    MyInterface::showAdmobFull(0);
}

void AllMini::clickRestart(MouseEvent&)
{
    DEL_DIF_LIS();
    Zvuki::PLAY_PROMO(kClick);
    menu().clip("restartfade").gotoAndPlay(2);
    i1 = 500;
    listeners::on(kBase, sprite(), this, kSequence);
}

void AllMini::showEarned(platform::MovieClip& panel, const std::string& text)
{
    panel.textField("moneyearned").text = text;
    panel.textField("moneyearned2").text = text;
}

// The earnings go into the total, then into the game's own earnings with the difficulty step and the save
// request.
void AllMini::pay(platform::MovieClip& panel)
{
    showEarned(panel, "+" + std::to_string(GNORPARS));
    PC::GNORPARS = addCapped(PC::GNORPARS, GNORPARS);
    dispatchEvent(AllEvents(AllEvents::CHANGE_GNORPARS));
    CHANGE_OPENED_LEVEL_STATUS();
}

void AllMini::FINISH_MINIGAME(int k)
{
    fig_sost = k;
    if (k == WON) {
        menu().gotoAndPlay(12);
        auto& panel = menu().clip("fin_menu1");
        pay(panel);
        panel.textField("moneytotal").text = std::to_string(PC::GNORPARS);
        listeners::on(kBase, sprite(), this, kWonPanel);
        Zvuki::PLAY_PROMO(kWinSound);
    } else if (k == LOST) {
        Zvuki::PLAY_PROMO(kFailSound);
        menu().gotoAndPlay(32);
        menu().clip("fin_menu2").textField("moneytotal").text = std::to_string(PC::GNORPARS);
        START_ADS();
    } else if (k == SCORED) {
        menu().gotoAndPlay(52);
        auto& panel = menu().clip("fin_menu3");
        if (GNORPARS < 1) {
            Zvuki::PLAY_PROMO(kFailSound);
            panel.gotoAndStop(2);
            showEarned(panel, "");
            START_ADS();
        } else {
            panel.gotoAndStop(1);
            pay(panel);
            TEST_ADS_ALLOWED();
        }
        panel.textField("moneytotal").text = std::to_string(PC::GNORPARS);
    }
    // Whatever the round's end, also once the game has been closed: the call touches no game state.
    platform::setTimeout([] { MyInterface::showAdmobFull(1); }, kInterstitialDelayMs);
}

void AllMini::TEST_ADS_ALLOWED()
{
    if (NUMBER_FOR_ADS > 4) {
        Zvuki::PLAY_PROMO(kWinSound);
        ADD_FIG_LISTENERS();
    } else {
        Zvuki::PLAY_PROMO(kFailSound);
        START_ADS();
    }
}

// Shared by the four games over the whole run: every second lost or poor round waits 30 frames before its
// buttons answer.
void AllMini::START_ADS()
{
    PC::ADS_CHEREDOVANIE = !PC::ADS_CHEREDOVANIE;
    if (!PC::ADS_CHEREDOVANIE) {
        ADD_FIG_LISTENERS();
    } else {
        fig_int = 0;
        listeners::on(kBase, sprite(), this, kWait);
    }
}

void AllMini::renderFignia(Event&)
{
    const int v = fig_int++;
    if (v == 29) {
        listeners::offStep(kBase, sprite(), this, kWait);
        ADD_FIG_LISTENERS();
        platform::trace("fullads");
    }
}

void AllMini::ADD_FIG_LISTENERS()
{
    if (fig_sost != LOST && fig_sost != SCORED) return;
    listeners::on(kBase, sprite(), this, fig_sost == LOST ? kLostPanel : kScoredPanel);
}

// At most one step per booking: a payout that passes two thresholds steps once, the next booking again.
void AllMini::CHANGE_OPENED_LEVEL_STATUS()
{
    const auto n = static_cast<std::size_t>(NUMBER_OF_MINIGAME);
    PC::M_ARRAY_SCORE.at(n) = addCapped(PC::M_ARRAY_SCORE.at(n), GNORPARS);
    const int l = PC::M_ARRAY_LEVEL.at(n);
    if (l <= 2 && PC::M_ARRAY_SCORE[n] >= PC::OPEN_LEVELS_COST[static_cast<std::size_t>(l)]) {
        PC::M_ARRAY_LEVEL[n] = l + 1;
        DIFFICULTY = l + 2;
    }
    dispatchEvent(AllEvents(AllEvents::SAVE_GNORPARES));
}

void AllMini::CHANGE_SCORE(int n)
{
    mg().textField("scoretxt").text = std::to_string(n);
}

void AllMini::showTutorial()
{
    mg().clip("tutor").gotoAndStop(PC::M_ARRAY_SCORE.at(static_cast<std::size_t>(NUMBER_OF_MINIGAME)) == 0 ? 2 : 1);
}

std::size_t AllMini::randomIndex(std::size_t n)
{
    const double k = static_cast<double>(n);
    return static_cast<std::size_t>(std::floor(std::min(platform::Math::random() * k, k - 1)));
}

void AllMini::clickClose(MouseEvent&)
{
    DEL_OBJIE_LISTENERS();
    sprite().gotoAndPlay(11);
    dispatchEvent(AllEvents(AllEvents::CLOSE_MINIGAME));
    MyInterface::hideAdmob(1);
}

void AllMini::DEL_OBJIE_LISTENERS()
{
    listeners::off(kBase, sprite(), this);
}

// Every listener of the base and of the game's table off, then the game's own teardown, then what every game
// ends with: the game's loop channel silent and the clip off the display list.
void AllMini::destroy()
{
    DEL_OBJIE_LISTENERS();
    DEL_LIS();
    cleanUpBeforeRemoving();
    Zvuki::STOP_GAME_DOP_CH();
    removeClip();
}
