#include "minigames/MiniGames.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "minigames/Mini1.h"
#include "minigames/Mini2.h"
#include "minigames/Mini3.h"
#include "minigames/Mini4.h"
#include "platform/PicturesAhead.h"
#include "shell/Captions.h"
#include "shell/MiniGamesRegistry.h"

#include <string>

using platform::Event;
using platform::MouseEvent;
using PC = PhisicConstants;

namespace {
constexpr int kClick = promo::click;
constexpr const char* kButtons[] = {"mg1", "mg2", "mg3", "mg4"};
constexpr int kBack = 0;          // the back button: from the opening until it is tapped
constexpr int kMenuAnswers = 1;   // the game buttons: while the menu shows and no game is open
constexpr int kFrames = 2;        // the frame handler: the opening, the leaving fade, a closed game's animation
constexpr int kCloseReport = 0;   // the open game's close report, unwired at the close
constexpr int kPayouts = 1;       // the open game's payout reports, unwired when it is destroyed
} // namespace

const ListenerRow<MiniGames> MiniGames::kScreen[6] = {
    {"levelsreturn", MouseEvent::MOUSE_DOWN, &MiniGames::returnMain, kBack},
    {kButtons[0], MouseEvent::MOUSE_DOWN, &MiniGames::click1, kMenuAnswers},
    {kButtons[1], MouseEvent::MOUSE_DOWN, &MiniGames::click1, kMenuAnswers},
    {kButtons[2], MouseEvent::MOUSE_DOWN, &MiniGames::click1, kMenuAnswers},
    {kButtons[3], MouseEvent::MOUSE_DOWN, &MiniGames::click1, kMenuAnswers},
    {nullptr, Event::ENTER_FRAME, &MiniGames::render1, kFrames},
};

const ListenerRow<MiniGames> MiniGames::kGame[3] = {
    {nullptr, AllEvents::CLOSE_MINIGAME, &MiniGames::closeMiniGame, kCloseReport},
    {nullptr, AllEvents::SAVE_GNORPARES, &MiniGames::saveGNORPARS, kPayouts},
    {nullptr, AllEvents::CHANGE_GNORPARS, &MiniGames::changeGnorpars, kPayouts},
};

// The opening ends at 14, leaving at 514, the closing of a game at 1509.
MiniGames::MiniGames(platform::DisplayObjectContainer* container)
    : sequence_({
          {14,
           [this] {
               layer().removeChild(platform::deref(_fades, "_fades"));
               _fades = nullptr;
               listeners::offStep(kScreen, sprite(), this, kFrames);
               ADD_LISTENERS();
               otchet = 0;
           }},
          {514,
           [this] {
               if (PC::CURRENT_LEVEL == 0) PC::CURRENT_LEVEL = 1;
               listeners::offStep(kScreen, sprite(), this, kFrames);
               dispatchEvent(AllEvents(AllEvents::END_MINIGAME));
           }},
          {1509,
           [this] {
               dropGame();
               ADD_LISTENERS();
               Zvuki::STOP_MUSIC();
               showTotal();
               listeners::offStep(kScreen, sprite(), this, kFrames);
           }},
      })
{
    _sprite = platform::createClip("minigames_menu");
    if (!container) throw platform::NullReferenceError("null reference: container");
    container->addChild(_sprite);
    _sprite->gotoAndStop(2);
    Zvuki::STOP_MUSIC();
    _fades = platform::createClip("fade_out");
    container->addChild(_fades);
    otchet = 0;
    listeners::on(kScreen, *_sprite, this, kFrames);
    listeners::on(kScreen, *_sprite, this, kBack);
    showTotal();
    // A game's clip shows on the press of its button, so the four fields are made while the player chooses.
    for (const char* game : {"minigame1", "minigame2", "minigame3", "minigame4"}) platform::preparePictures(game);
}

MiniGames::~MiniGames()
{
    // Dropped without DESTROY: the clips leave the layer, taking the screen's listeners with them.
    for (auto* clip : {&_fades, &_sprite}) {
        if (*clip && (*clip)->parent()) {
            try {
                (*clip)->parent()->removeChild(**clip);
            } catch (const platform::ArgumentError&) {
            }
        }
    }
}

platform::DisplayObjectContainer& MiniGames::layer() const
{
    auto* parent = sprite().parent();
    if (!parent) throw platform::NullReferenceError("null reference: _sprite.parent");
    return *parent;
}

void MiniGames::showTotal()
{
    const std::string total = std::to_string(PC::GNORPARS);
    sprite().textField("totalgnorpars").text = total;
    sprite().textField("totalgnorpars2").text = total;
}

void MiniGames::render1(Event&)
{
    sequence_.reach(otchet++);
}

void MiniGames::ADD_LISTENERS() { listeners::on(kScreen, sprite(), this, kMenuAnswers); }

void MiniGames::DEL_LISTENERS() { listeners::offStep(kScreen, sprite(), this, kMenuAnswers); }

void MiniGames::click1(MouseEvent& e)
{
    for (int n = 1; n <= 4; ++n) {
        if (e.currentTarget == &sprite().clip(kButtons[n - 1])) {
            CLICK_START_MINIGAME(n);
            return;
        }
    }
}

void MiniGames::CLICK_START_MINIGAME(int n)
{
    DEL_LISTENERS();
    auto* container = &layer();
    switch (n) {
    case 1: _MINI = std::make_shared<Mini1>(container); break;
    case 2: _MINI = std::make_shared<Mini2>(container); break;
    case 3: _MINI = std::make_shared<Mini3>(container); break;
    default: _MINI = std::make_shared<Mini4>(container); break;
    }
    listeners::on(kGame, *_MINI, this, kCloseReport);
    listeners::on(kGame, *_MINI, this, kPayouts);
    Zvuki::PLAY_PROMO(kClick);
    sprite().clip("fade").gotoAndPlay(2);
    sprite().gotoAndStop(6);
}

void MiniGames::changeGnorpars(Event&) { showTotal(); }

void MiniGames::saveGNORPARS(Event&) { dispatchEvent(AllEvents(AllEvents::SAVING_FUNCTION)); }

// Only the close report is unwired here: the game's handlers run on through its closing animation, and a round
// they end meanwhile books its payout, which must still reach the total on screen and the store.
void MiniGames::closeMiniGame(Event&)
{
    listeners::offStep(kGame, platform::deref(_MINI, "_MINI"), this, kCloseReport);
    sprite().clip("fade").gotoAndPlay(11);
    sprite().gotoAndStop(2);
    otchet = 1500;
    listeners::on(kScreen, sprite(), this, kFrames);
    Zvuki::PLAY_PROMO(kClick);
}

void MiniGames::dropGame()
{
    auto game = std::move(_MINI);
    _MINI = nullptr;
    game->destroy();
    listeners::off(kGame, *game, this);
}

void MiniGames::returnMain(MouseEvent&)
{
    DEL_LISTENERS();
    listeners::offStep(kScreen, sprite(), this, kBack);
    Zvuki::PLAY_PROMO(kClick);
    auto& container = layer();
    if (_fades) {
        container.removeChild(*_fades);
        _fades = nullptr;
    }
    _fades = platform::createClip("fade_in");
    container.addChild(_fades);
    otchet = 500;
    listeners::on(kScreen, sprite(), this, kFrames);
}

void MiniGames::DESTROY()
{
    if (_fades) {
        layer().removeChild(*_fades);
        _fades = nullptr;
    }
    if (_MINI) dropGame();
    listeners::off(kScreen, sprite(), this);
    layer().removeChild(*_sprite);
    _sprite = nullptr;
}

GNORP_MINIGAMES_SCREEN(MiniGames);

// The screen's clips and the menu clip every game shares, with their panels and fades.
GNORP_STOP_SYMBOLS({
    // The screen: 2 the menu with its buttons, 6 the menu behind a running game.
    {"minigames_menu", {1, 2, 3, 4, 5, 6}},
    // The menu of a game: 1 the start panel; from 2 it goes away (11: no panel); from 12 the won panel (21),
    // from 32 the lost panel (41), from 52 the score panel (61).
    {"mgmenu_all_1175", {1, 11, 21, 31, 41, 51, 61, 71}},
    // The score panel: 1 something earned, 2 nothing.
    {"fin_menu3_1176", {1, 2}},
    // The replay fade: from 2 it covers the field (15), from 16 it uncovers it and comes back to rest at 1.
    {"restartfade_1189", {1, 15}},
    // The screen's own fade in front of the menu: from 2 it covers (10), from 11 it uncovers.
    {"minigames_fade_1269", {1, 10}},
});
[[maybe_unused]] static const bool miniGamesCaptions = registerLanguageCaptions({
    "_1playgame_txt_1188",
    "btn_main_back_mg_1178",
    "btn_main_restart_mg_1179",
    "notcollected_txt_1180",
    "well_done_text_1181",
    "youlose_text_1182",
});
