#include "levels/Level15.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <string>

using platform::Event;
using platform::MouseEvent;

Level15::Level15(platform::DisplayObjectContainer* container)
    : _velocity(30)
    , NAPR(1)
{
    buildScene(container, "lvl15");
    // The scene is silent until play is pressed: the video brings its own music.
    Zvuki::STOP_MUSIC();
    armZone("z_butplay", &Level15::clickPlay);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level15::render1);
}

void Level15::clickPlay(MouseEvent&)
{
    disarmZone("z_butplay", &Level15::clickPlay);
    sprite().gotoAndStop(2);
    Zvuki::CHANGE_FON_MUSIC(35);
    Zvuki::GAME_DOP_CH(6);
    sprite()("timeline").gotoAndStop(2);
    otchet = 100;
    sprite()("timeline").textField("time").text = "01";
    armZone("z_her", &Level15::clickHER);
    sprite().addEventListener(MouseEvent::MOUSE_MOVE, this, &Level15::moving);
    sprite().addEventListener(MouseEvent::MOUSE_UP, this, &Level15::upping);
    _startX = sprite()("her").x;
    armZone("z_slon1", &Level15::click1);
    armZone("z_slon2", &Level15::click2);
    HINTS_FUNCITON(-1, 1, 2);
}

void Level15::clickHER(MouseEvent& e)
{
    _snos = e.stageX - sprite()("her").x;
    _move = true;
}

// The presenter follows the finger sideways only; past 300 px either way she is swiped out for good.
void Level15::moving(MouseEvent& e)
{
    if (!_move) return;
    auto& her = sprite()("her");
    her.x = e.stageX - _snos;
    if (her.x > _startX + 300 || her.x < _startX - 300) {
        NAPR = her.x > _startX + 300 ? 1 : -1;
        sprite().removeEventListener(MouseEvent::MOUSE_MOVE, this, &Level15::moving);
        sprite().removeEventListener(MouseEvent::MOUSE_UP, this, &Level15::upping);
        disarmZone("z_her", &Level15::clickHER);
        SOST = 1;
        HINTS_FUNCITON(-1, 2, 2);
        r1 = 100;
        Zvuki::PLAY_PROMO(105);
        Zvuki::STOP_GAME_DOP_CH();
    }
}

// A short press puts her back and toggles her between talking (voice loop on) and silent.
void Level15::upping(MouseEvent&)
{
    if (!_move) return;
    _move = false;
    auto& her = sprite()("her");
    her.x = _startX;
    if (her.currentFrame() == 1) {
        her.gotoAndStop(2);
        Zvuki::STOP_GAME_DOP_CH();
    } else {
        her.gotoAndStop(1);
        Zvuki::GAME_DOP_CH(6);
    }
}

void Level15::click1(MouseEvent&)
{
    if (SOST == 0) {
        sprite()("slon1").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(106);
        return;
    }
    SOST = SOST + 1;
    sprite()("slon1").gotoAndPlay(12);
    Zvuki::PLAY_PROMO(107);
    if (SOST == 2) {
        disarmZone("z_slon1", &Level15::click1);
        HINTS_FUNCITON(-1, 3, 2);
    } else {
        WINNING();
        HINTS_FUNCITON(-1, -1, 3);
    }
}

// As click1, except that a first counted tap here leaves the hint on the swipe's step.
void Level15::click2(MouseEvent&)
{
    if (SOST == 0) {
        sprite()("slon2").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(373);
        return;
    }
    SOST = SOST + 1;
    sprite()("slon2").gotoAndPlay(12);
    Zvuki::PLAY_PROMO(108);
    if (SOST == 2) {
        disarmZone("z_slon2", &Level15::click2);
    } else {
        WINNING();
        HINTS_FUNCITON(-1, -1, 3);
    }
}

void Level15::WINNING()
{
    otchet = 2000;
}

void Level15::render1(Event&)
{
    if (otchet >= 1) {
        ++otchet;
        // The video clock ticks once a second while the video runs; the winning sequence lies above it.
        if (otchet < 1000 && otchet >= 150 && otchet % 50 == 0) {
            if (otchet == 700) Zvuki::PLAY_PROMO(110);
            const int second = otchet / 50;
            sprite()("timeline").gotoAndStop(second);
            const std::string shown = std::to_string(second - 1);
            sprite()("timeline").textField("time").text = otchet <= 500 ? "0" + shown : shown;
        }
        switch (otchet) {
        case 950:
            DEL_LIS();
            sprite().gotoAndStop(2 * SOST + 1);
            if (SOST == 0) sprite()("her").visible = false;
            Zvuki::STOP_GAME_DOP_CH();
            Zvuki::STOP_MUSIC();
            otchet = 3000;
            HINTS_FUNCITON(-1, -1, 3);
            break;
        case 2100:
            sprite()("pers_final").gotoAndPlay(2);
            Zvuki::PLAY_PROMO(109);
            break;
        case 2170:
            sprite().removeEventListener(Event::ENTER_FRAME, this, &Level15::render1);
            dispatchEvent(AllEvents(AllEvents::WIN));
            break;
        case 3040:
            sprite().removeEventListener(Event::ENTER_FRAME, this, &Level15::render1);
            dispatchEvent(AllEvents(AllEvents::LOOSE));
            break;
        }
    }

    // The presenter's slide runs on its own, whatever the sequence does: 50 steps towards the swipe's side.
    if (r1 > 0) {
        r1 = r1 + 1;
        auto& her = sprite()("her");
        her.x = her.x + _velocity * NAPR;
        if (r1 == 150) r1 = 0;
    }
}

void Level15::DEL_LIS()
{
    disarmZone("z_butplay", &Level15::clickPlay);
    disarmZone("z_her", &Level15::clickHER);
    sprite().removeEventListener(MouseEvent::MOUSE_MOVE, this, &Level15::moving);
    sprite().removeEventListener(MouseEvent::MOUSE_UP, this, &Level15::upping);
    disarmZone("z_slon1", &Level15::click1);
    disarmZone("z_slon2", &Level15::click2);
}

void Level15::cleanUpBeforeRemoving()
{
    DEL_LIS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level15::render1);
    detachScene();
    Zvuki::STOP_GAME_DOP_CH();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(lvl15, 1, 2, 3);
GNORP_STOP_SYMBOL(timeline_445, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19);
GNORP_STOP_SYMBOL(hint_all15_449, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
GNORP_STOP_SYMBOL(pers_436, 1, 2);
GNORP_STOP_SYMBOL(slon_1_428, 1, 11, 80);
GNORP_STOP_SYMBOL(slon_2_432, 1, 11, 81);
GNORP_STOP_SYMBOL(pers_smeh_m_441, 1, 9);
GNORP_STOP_SYMBOL(pers_smeh_442, 50);
GNORP_STOP_SYMBOL(fadeoutzoo_447, 13);
GNORP_STOP_SYMBOL(fadeoutzoo2_448, 12);

GNORP_LEVEL_CLASS(Level15, 15);
